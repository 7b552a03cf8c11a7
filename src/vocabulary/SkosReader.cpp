// SKOS files read with Raptor: the bytes go to the parser a chunk at a time (Turtle a batch of whole
// statements at a time, see TurtleBatches.h) and each statement to the collector as it comes.

#include "text/TextDecoding.h"
#include "vocabulary/FormatReaders.h"
#include "vocabulary/RaptorHandles.h"
#include "vocabulary/SkosCollector.h"
#include "vocabulary/TurtleBatches.h"

#include <exception>
#include <optional>

namespace {

/// Big enough that the repeated directives cost little, small enough to hold and to parse between
/// two looks at the progress.
constexpr std::size_t kTurtleBatchBytes = 1024 * 1024;

const char* ParserName(VocabularyFormat format)
{
    switch (format) {
        case VocabularyFormat::RdfXml:
            return "rdfxml";
        case VocabularyFormat::NTriples:
            return "ntriples";
        default:
            return "turtle";
    }
}

std::string_view UriText(raptor_uri* uri)
{
    std::size_t length = 0;
    const unsigned char* text = raptor_uri_as_counted_string(uri, &length);
    return {reinterpret_cast<const char*>(text), length};
}

std::string_view Text(const unsigned char* text, std::size_t length)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text), length) : std::string_view{};
}

RdfObject ObjectOf(const raptor_term& term)
{
    switch (term.type) {
        case RAPTOR_TERM_TYPE_URI:
            return {RdfObject::Kind::Uri, UriText(term.value.uri), {}, {}};
        case RAPTOR_TERM_TYPE_LITERAL: {
            const raptor_term_literal_value& literal = term.value.literal;
            return {RdfObject::Kind::Literal, Text(literal.string, literal.string_len),
                    Text(literal.language, literal.language_len),
                    literal.datatype ? UriText(literal.datatype) : std::string_view{}};
        }
        default:
            return {RdfObject::Kind::Blank, Text(term.value.blank.string, term.value.blank.string_len), {}, {}};
    }
}

/// The file's URI, against which relative URIs in it are read.
RaptorUri FileUri(raptor_world* world, const std::filesystem::path& file)
{
    const RaptorMemory text(raptor_uri_filename_to_uri_string(std::filesystem::absolute(file).c_str()));
    return RaptorUri(text ? raptor_new_uri(world, static_cast<const unsigned char*>(text.get())) : nullptr);
}

/// One reading of a SKOS file. Raptor calls back into it with statements and messages; whatever
/// goes wrong there is kept and thrown once Raptor has returned, never through Raptor.
class CSkosParse {
public:
    CSkosParse(const std::filesystem::path& file, VocabularyFormat format);
    CSkosParse(const CSkosParse&) = delete;
    CSkosParse& operator=(const CSkosParse&) = delete;

    /// Parses the next bytes of the file.
    void Feed(std::string_view bytes);
    /// Parses what is left.
    VocabularyReading Finish();

private:
    static void OnStatement(void* self, raptor_statement* statement);
    static void OnMessage(void* self, raptor_log_message* message);
    void Take(const raptor_statement& statement);
    void Note(const raptor_log_message& message);
    void ParseBatch(const TurtleBatch& batch);
    /// Ends the reading with the first failure: ours in a handler, Raptor's first error, or the
    /// status of the call into Raptor.
    void Check(int status);
    /// "FILE:LINE:COLUMN: " as far as the parser knows them.
    std::string Place(raptor_locator* locator) const;

    std::filesystem::path file_;
    VocabularyFormat format_;
    CTurtleBatches batches_{kTurtleBatchBytes};
    std::size_t batchFirstLine_ = 1;
    std::size_t batchDirectiveLines_ = 0;
    CSkosCollector collector_;
    std::vector<std::string> warnings_;
    std::optional<std::string> error_;
    std::exception_ptr failure_;
    // Last, so that Raptor, which may call back while it starts and ends, meets the rest made.
    RaptorWorld world_;
    RaptorParser parser_;
    RaptorUri base_;
};

CSkosParse::CSkosParse(const std::filesystem::path& file, VocabularyFormat format) : file_(file), format_(format)
{
    world_ = OpenRaptorWorld(this, OnMessage);
    if (world_) parser_.reset(raptor_new_parser(world_.get(), ParserName(format)));
    if (parser_) base_ = FileUri(world_.get(), file);
    if (!base_) throw VocabularyError(file.string() + ": the RDF parser cannot be started");
    raptor_parser_set_statement_handler(parser_.get(), this, OnStatement);
    // A vocabulary file stands alone: it may not make the parser fetch a URL or read another file.
    raptor_parser_set_option(parser_.get(), RAPTOR_OPTION_NO_NET, nullptr, 1);
    raptor_parser_set_option(parser_.get(), RAPTOR_OPTION_NO_FILE, nullptr, 1);
    raptor_parser_set_option(parser_.get(), RAPTOR_OPTION_LOAD_EXTERNAL_ENTITIES, nullptr, 0);
    if (format_ != VocabularyFormat::Turtle) Check(raptor_parser_parse_start(parser_.get(), base_.get()));
}

void CSkosParse::Feed(std::string_view bytes)
{
    if (format_ != VocabularyFormat::Turtle) {
        Check(raptor_parser_parse_chunk(parser_.get(), RaptorBytes(bytes), bytes.size(), 0));
        return;
    }
    batches_.Add(bytes);
    while (const auto batch = batches_.Take(false)) ParseBatch(*batch);
}

VocabularyReading CSkosParse::Finish()
{
    if (format_ == VocabularyFormat::Turtle)
        ParseBatch(*batches_.Take(true));
    else
        Check(raptor_parser_parse_chunk(parser_.get(), nullptr, 0, 1));
    VocabularyReading reading = std::move(collector_).Finish();
    reading.warnings.insert(reading.warnings.begin(), warnings_.begin(), warnings_.end());
    return reading;
}

void CSkosParse::ParseBatch(const TurtleBatch& batch)
{
    batchFirstLine_ = batch.firstLine;
    batchDirectiveLines_ = batch.directiveLines;
    Check(raptor_parser_parse_start(parser_.get(), base_.get()));
    Check(raptor_parser_parse_chunk(parser_.get(), RaptorBytes(batch.text), batch.text.size(), 1));
}

void CSkosParse::Check(int status)
{
    if (failure_) std::rethrow_exception(failure_);
    if (error_) throw VocabularyError(*error_);
    if (status != 0) throw VocabularyError(file_.string() + ": not " + std::string(FormatName(format_)));
}

void CSkosParse::OnStatement(void* self, raptor_statement* statement)
{
    auto& parse = *static_cast<CSkosParse*>(self);
    if (parse.failure_) return;
    try {
        parse.Take(*statement);
    } catch (...) {
        parse.failure_ = std::current_exception();
        raptor_parser_parse_abort(parse.parser_.get());
    }
}

void CSkosParse::OnMessage(void* self, raptor_log_message* message)
{
    auto& parse = *static_cast<CSkosParse*>(self);
    if (parse.failure_) return;
    try {
        parse.Note(*message);
    } catch (...) {
        parse.failure_ = std::current_exception();
    }
}

void CSkosParse::Take(const raptor_statement& statement)
{
    // A blank node is never a concept: nothing can refer to it from outside the file.
    if (statement.subject->type != RAPTOR_TERM_TYPE_URI || statement.predicate->type != RAPTOR_TERM_TYPE_URI) return;
    const std::string_view subject = UriText(statement.subject->value.uri);
    const RdfObject object = ObjectOf(*statement.object);
    // Raptor's Turtle and N-Triples parsers pass bytes that are not UTF-8 on, which no serializer
    // would write back whole.
    if (!IsValidUtf8(subject) || !IsValidUtf8(object.text) || !IsValidUtf8(object.language) ||
        !IsValidUtf8(object.datatype)) {
        if (!error_) error_ = Place(nullptr) + "a statement that is not UTF-8";
        raptor_parser_parse_abort(parser_.get());
        return;
    }
    collector_.Add(subject, UriText(statement.predicate->value.uri), object);
}

void CSkosParse::Note(const raptor_log_message& message)
{
    const std::string text = Place(message.locator) + (message.text ? message.text : "");
    if (message.level >= RAPTOR_LOG_LEVEL_ERROR) {
        if (!error_) error_ = text;
    } else if (message.level == RAPTOR_LOG_LEVEL_WARN) {
        warnings_.push_back(text);
    }
}

std::string CSkosParse::Place(raptor_locator* locator) const
{
    // Messages from the XML parser under Raptor come without a place; the parser's own is where it is.
    if ((!locator || raptor_locator_line(locator) < 0) && parser_) locator = raptor_parser_get_locator(parser_.get());
    std::string place = file_.string() + ":";
    const int line = locator ? raptor_locator_line(locator) : -1;
    if (line > 0) {
        const auto inBatch = static_cast<std::size_t>(line);
        const std::size_t fileLine =
            batchFirstLine_ + (inBatch > batchDirectiveLines_ ? inBatch - 1 - batchDirectiveLines_ : 0);
        place += std::to_string(fileLine) + ":";
        if (const int column = raptor_locator_column(locator); column >= 0) place += std::to_string(column) + ":";
    }
    return place + " ";
}

}  // namespace

VocabularyReading ReadSkos(const std::filesystem::path& file, VocabularyFormat format, const ReadProgress& progress)
{
    CSkosParse parse(file, format);
    ReadInChunks(file, progress, [&](std::string_view chunk) { parse.Feed(chunk); });
    return parse.Finish();
}
