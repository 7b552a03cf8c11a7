#pragma once

// Raptor's Turtle parser keeps everything it is given until the end of the input and only then
// parses, so a large file given to it whole would be held whole, with no progress to show and no
// way to stop while it parses. The file is cut instead into batches of whole statements, each
// parsed on its own after the prefix and base directives of the batches before it. (Raptor keeps
// the prefixes from one parse to the next, but not the base; repeating both leans on neither.)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// "PREFIX p: <iri>" or "BASE <iri>" at the front of the text, in any case: Turtle's directives
/// from SPARQL, which end without a '.'; empty when the text starts otherwise.
std::string_view SparqlDirective(std::string_view text);

/// Whole statements to parse on their own.
struct TurtleBatch {
    std::string text;                ///< the directives met before, then the statements
    std::size_t firstLine = 1;       ///< the line of the file the statements start on
    std::size_t directiveLines = 0;  ///< the lines the repeated directives take at the start
};

/// Finds where statements end in Turtle that arrives a piece at a time: at a '.' followed by white
/// space, outside IRIs, strings and comments (in a name or a number a '.' is followed by more of
/// it). A file that is not Turtle is cut somewhere too; its parse fails in one batch or another.
class CTurtleBatches {
public:
    explicit CTurtleBatches(std::size_t batchBytes) : batchBytes_(batchBytes) {}

    /// Takes the next bytes of the file.
    void Add(std::string_view bytes);
    /// The statements gathered once they reach the batch size; at the end of the file, whatever is
    /// left (which may be nothing).
    std::optional<TurtleBatch> Take(bool atEnd);

private:
    enum class State { Between, Comment, Iri, ShortString, LongString };

    void Scan();
    /// Moves the scan past the next character, or past what it starts; false when that needs bytes
    /// that have not come yet.
    bool Step();
    bool StepInString(char c, std::size_t& length);
    bool StepBetween(char c, std::size_t& length);
    /// Whether `count` bytes from the scan's place have arrived; the scan waits for them if not.
    bool Ahead(std::size_t count) const { return scanned_ + count <= pending_.size(); }
    void StatementEndsAt(std::size_t end);
    void KeepDirectives(std::string_view statement);

    std::size_t batchBytes_;
    std::string pending_;      ///< what has arrived and is in no batch yet
    std::size_t scanned_ = 0;  ///< how much of pending_ the scan has passed
    std::size_t statementStart_ = 0;
    std::size_t lastEnd_ = 0;  ///< just after the last statement found to end
    State state_ = State::Between;
    char quote_ = '"';           ///< the quote that ends the string being scanned
    std::string directives_;     ///< of the batches taken
    std::string newDirectives_;  ///< of the statements not yet taken
    std::size_t firstLine_ = 1;  ///< the line pending_ starts on
};
