/*
 * Cuts a stream of Turtle text into batches that end where a statement ends. Added bytes collect
 * in one buffer, and a small state machine walks over them, keeping its state and place between
 * calls so that a piece may break off anywhere, even inside a string. Each statement end found is
 * remembered, along with any directives in that statement. Taking a batch cuts the buffer at the
 * last such end and puts the directives of earlier batches in front; the last call, at the end of
 * the file, takes the rest.
 */
#include "vocabulary/TurtleBatches.h"

#include "text/Characters.h"

#include <algorithm>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t LinesIn(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// Takes white space and comments off the front of the text.
void SkipBlanksAndComments(std::string_view& text)
{
    for (;;) {
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        if (!text.starts_with('#')) return;
        const std::size_t end = text.find('\n');
        // The line end stays in the text and goes as white space on the next round, which may then
        // meet another comment.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
}

}  // namespace

std::string_view SparqlDirective(std::string_view text)
{
    for (const std::string_view keyword : {std::string_view("PREFIX"), std::string_view("BASE")}) {
        // A blank must follow the keyword, so a prefixed name such as base:x is not taken for a
        // directive.
        if (text.size() <= keyword.size() || !EqualsIgnoringAsciiCase(text.substr(0, keyword.size()), keyword) ||
            !IsBlank(text[keyword.size()]))
            continue;
        const std::size_t iriStart = text.find('<', keyword.size());
        const std::size_t iriEnd = iriStart == std::string_view::npos ? iriStart : text.find('>', iriStart);
        return iriEnd == std::string_view::npos ? std::string_view{} : text.substr(0, iriEnd + 1);
    }
    return {};
}

void CTurtleBatches::Add(std::string_view bytes)
{
    pending_ += bytes;
    Scan();
}

void CTurtleBatches::Scan()
{
    // A step that returns false has moved neither the place nor the state, so the next Add tries
    // the same character again with more bytes.
    while (scanned_ < pending_.size() && Step()) {
    }
}

bool CTurtleBatches::Step()
{
    const char c = pending_[scanned_];
    std::size_t length = 1;
    switch (state_) {
        case State::Comment:
            if (c == '\n' || c == '\r') state_ = State::Between;
            break;
        case State::Iri:
            // An IRI holds no line end; one not closed ends where Raptor's lexer gives up on it too.
            if (c == '>' || c == '\n') state_ = State::Between;
            break;
        case State::ShortString:
        case State::LongString:
            if (!StepInString(c, length)) return false;
            break;
        case State::Between:
            if (!StepBetween(c, length)) return false;
            break;
    }
    scanned_ += length;
    return true;
}

bool CTurtleBatches::StepInString(char c, std::size_t& length)
{
    if (c == '\\') {  // the escaped character goes with it
        length = 2;
        return Ahead(2);
    }
    if (state_ == State::ShortString) {
        // A short string holds no line end either.
        if (c == quote_ || c == '\n' || c == '\r') state_ = State::Between;
        return true;
    }
    if (c != quote_) return true;
    // A long string may end in one or two quotes of its own: the closing three are the last of a
    // run of up to five.
    if (!Ahead(5)) return false;
    // With text ending in one quote, four stand in a row: run is 4 and all are passed at once.
    // Stopping after three would leave the fourth to open a new string. A run of one or two is
    // content, and the scan moves on by one character.
    std::size_t run = 1;
    while (run < 5 && pending_[scanned_ + run] == quote_) ++run;
    if (run >= 3) {
        state_ = State::Between;
        length = run;
    }
    return true;
}

bool CTurtleBatches::StepBetween(char c, std::size_t& length)
{
    switch (c) {
        case '#':
            state_ = State::Comment;
            return true;
        case '<':
            state_ = State::Iri;
            return true;
        case '\\':  // an escaped character of a local name, as in ex:a\.b
            length = 2;
            return Ahead(2);
        case '"':
        case '\'':
            // Three bytes are needed to tell an empty string from the start of a long one.
            if (!Ahead(3)) return false;
            quote_ = c;
            if (pending_[scanned_ + 1] != c) {
                state_ = State::ShortString;
            } else if (pending_[scanned_ + 2] == c) {
                state_ = State::LongString;
                length = 3;
            } else {
                length = 2;  // an empty string
            }
            return true;
        case '.':
            // A '.' that is the last byte so far waits for its successor: in 1.5 it ends nothing.
            // At the end of the file it stays undecided, and Take(true) takes it with the rest.
            if (!Ahead(2)) return false;
            if (IsBlank(pending_[scanned_ + 1])) StatementEndsAt(scanned_ + 1);
            return true;
        default:
            return true;
    }
}

void CTurtleBatches::StatementEndsAt(std::size_t end)
{
    KeepDirectives(std::string_view(pending_).substr(statementStart_, end - statementStart_));
    statementStart_ = end;
    lastEnd_ = end;
}

void CTurtleBatches::KeepDirectives(std::string_view statement)
{
    for (;;) {
        SkipBlanksAndComments(statement);
        // These directives end with the '.' that ended the statement, so the whole of it is kept.
        // The SPARQL forms have no '.', so several may stand before an ordinary statement, and the
        // loop peels them off one by one.
        if (statement.starts_with("@prefix") || statement.starts_with("@base")) {
            (newDirectives_ += statement) += '\n';
            return;
        }
        const std::string_view directive = SparqlDirective(statement);
        if (directive.empty()) return;
        (newDirectives_ += directive) += '\n';
        statement.remove_prefix(directive.size());
    }
}

std::optional<TurtleBatch> CTurtleBatches::Take(bool atEnd)
{
    // The test for 0 keeps a batch size of 0 from yielding empty batches before any statement has
    // ended.
    if (!atEnd && (lastEnd_ == 0 || lastEnd_ < batchBytes_)) return {};
    const std::size_t end = atEnd ? pending_.size() : lastEnd_;
    const std::string_view statements = std::string_view(pending_).substr(0, end);
    TurtleBatch batch{directives_ + std::string(statements), firstLine_, LinesIn(directives_)};

    // Must come before the erase, which invalidates the view. The line end after a closing '.'
    // stays in pending_, so the next batch starts on that same line.
    firstLine_ += LinesIn(statements);
    directives_ += newDirectives_;
    newDirectives_.clear();
    pending_.erase(0, end);
    // At the end of the file the scan may still be waiting short of end, and a plain subtraction
    // would wrap around.
    scanned_ -= std::min(scanned_, end);
    statementStart_ -= std::min(statementStart_, end);
    lastEnd_ = 0;
    return batch;
}
