// SKOS files written with Raptor's serializers: each scheme and concept as statements, the
// serializer choosing how to group and abbreviate them.

#include <optional>

#include "vocabulary/FormatReaders.h"
#include "vocabulary/RaptorHandles.h"
#include "vocabulary/SkosTerms.h"

#include <unordered_map>

namespace {

const char* SerializerName(VocabularyFormat format)
{
    switch (format) {
        case VocabularyFormat::RdfXml:
            return "rdfxml-abbrev";  // a node element per subject, as people write RDF/XML by hand
        case VocabularyFormat::NTriples:
            return "ntriples";
        default:
            return "turtle";
    }
}

std::string_view PredicateOf(LabelRole role)
{
    switch (role) {
        case LabelRole::Preferred:
            return kSkosPrefLabel;
        case LabelRole::Alternative:
            return kSkosAltLabel;
        case LabelRole::Hidden:
            return kSkosHiddenLabel;
        case LabelRole::Notation:
            return kSkosNotation;
        case LabelRole::Title:
            break;
    }
    return kDctTitle;
}

std::string_view PredicateOf(RelationKind kind)
{
    switch (kind) {
        case RelationKind::Broader:
            return kSkosBroader;
        case RelationKind::Related:
            return kSkosRelated;
        case RelationKind::InScheme:
            return kSkosInScheme;
        case RelationKind::TopConceptOf:
            break;
    }
    return kSkosTopConceptOf;
}

/// Statements given to a Raptor serializer, which writes them into memory.
class CRdfOutput {
public:
    CRdfOutput(const std::filesystem::path& file, VocabularyFormat format);
    ~CRdfOutput();
    CRdfOutput(const CRdfOutput&) = delete;
    CRdfOutput& operator=(const CRdfOutput&) = delete;

    void Resource(std::string_view subject, std::string_view predicate, std::string_view object);
    void Literal(std::string_view subject, std::string_view predicate, std::string_view text,
                 std::string_view language = {}, std::string_view datatype = {});
    /// What the serializer wrote.
    std::string Finish();

private:
    static void OnMessage(void* self, raptor_log_message* message);
    raptor_term* UriTerm(std::string_view uri) const;
    void Write(std::string_view subject, std::string_view predicate, raptor_term* object);
    void Check(int status);

    std::filesystem::path file_;
    std::optional<std::string> error_;
    void* written_ = nullptr;  ///< Raptor's copy of the bytes, made when the stream is freed
    std::size_t writtenLength_ = 0;
    // Last, so that Raptor, which may call back while it starts and ends, meets the rest made.
    RaptorWorld world_;
    RaptorIostream stream_;
    RaptorSerializer serializer_;
};

CRdfOutput::CRdfOutput(const std::filesystem::path& file, VocabularyFormat format) : file_(file)
{
    world_ = OpenRaptorWorld(this, OnMessage);
    if (world_) serializer_.reset(raptor_new_serializer(world_.get(), SerializerName(format)));
    if (serializer_) stream_.reset(raptor_new_iostream_to_string(world_.get(), &written_, &writtenLength_, nullptr));
    if (!stream_) throw VocabularyError(file.string() + ": the RDF writer cannot be started");
    // The status is not looked at: the serializers that know rdf: already answer that one with a
    // failure, and a prefix not set would only make the file longer.
    for (const auto& [prefix, uri] : kRdfPrefixes) {
        const RaptorUri namespaceUri(raptor_new_uri(world_.get(), RaptorBytes(uri)));
        raptor_serializer_set_namespace(serializer_.get(), namespaceUri.get(), RaptorBytes(prefix));
    }
    // No base URI: every URI is written whole, so the file means the same wherever it is moved.
    Check(raptor_serializer_start_to_iostream(serializer_.get(), nullptr, stream_.get()));
}

raptor_term* CRdfOutput::UriTerm(std::string_view uri) const
{
    return raptor_new_term_from_counted_uri_string(world_.get(), RaptorBytes(uri), uri.size());
}

void CRdfOutput::Resource(std::string_view subject, std::string_view predicate, std::string_view object)
{
    Write(subject, predicate, UriTerm(object));
}

void CRdfOutput::Literal(std::string_view subject, std::string_view predicate, std::string_view text,
                         std::string_view language, std::string_view datatype)
{
    const RaptorUri datatypeUri(
        datatype.empty() ? nullptr
                         : raptor_new_uri_from_counted_string(world_.get(), RaptorBytes(datatype), datatype.size()));
    // A literal has a datatype or a language, not both; Raptor keeps a language of 255 bytes at most.
    const std::string tag(datatypeUri || language.size() > 255 ? std::string_view{} : language);
    Write(subject, predicate,
          raptor_new_term_from_counted_literal(world_.get(), RaptorBytes(text), text.size(), datatypeUri.get(),
                                               tag.empty() ? nullptr : RaptorBytes(tag.c_str()),
                                               static_cast<unsigned char>(tag.size())));
}

void CRdfOutput::Write(std::string_view subject, std::string_view predicate, raptor_term* object)
{
    // The statement owns its terms from here, those Raptor could not make included.
    const RaptorStatement statement(
        raptor_new_statement_from_nodes(world_.get(), UriTerm(subject), UriTerm(predicate), object, nullptr));
    if (!statement || !statement->subject || !statement->predicate || !statement->object)
        throw VocabularyError(file_.string() + ": cannot write a statement about " + std::string(subject));
    Check(raptor_serializer_serialize_statement(serializer_.get(), statement.get()));
}

CRdfOutput::~CRdfOutput()
{
    // The serializer writes into the stream until it is freed; the stream makes its copy of the
    // bytes when it is freed.
    serializer_.reset();
    stream_.reset();
    if (written_) raptor_free_memory(written_);
}

std::string CRdfOutput::Finish()
{
    Check(raptor_serializer_serialize_end(serializer_.get()));
    serializer_.reset();
    stream_.reset();
    if (!written_) throw VocabularyError(file_.string() + ": the RDF writer failed");
    return {static_cast<const char*>(written_), writtenLength_};
}

void CRdfOutput::Check(int status)
{
    if (error_) throw VocabularyError(file_.string() + ": " + *error_);
    if (status != 0) throw VocabularyError(file_.string() + ": the RDF writer failed");
}

void CRdfOutput::OnMessage(void* self, raptor_log_message* message)
{
    auto& output = *static_cast<CRdfOutput*>(self);
    if (message->level >= RAPTOR_LOG_LEVEL_ERROR && !output.error_)
        output.error_ = message->text ? message->text : "the RDF writer failed";
}

/// The concepts whose top-concept relation names each scheme: the schemes' hasTopConcept.
std::unordered_map<std::string, std::vector<std::string>> TopConceptsOfSchemes(const CVocabulary& vocabulary)
{
    std::unordered_map<std::string, std::vector<std::string>> tops;
    for (const Concept& entry : vocabulary.Entries())
        for (const Relation& relation : entry.relations)
            if (relation.kind == RelationKind::TopConceptOf)
                if (const Concept* scheme = vocabulary.Find(relation.target); scheme && scheme->isScheme)
                    tops[relation.target].push_back(entry.uri);
    return tops;
}

/// What schemes and concepts alike say: their type, labels and relations, and the review's note.
void WriteEntry(CRdfOutput& output, const CVocabulary& vocabulary, const Concept& entry)
{
    output.Resource(entry.uri, kRdfType, entry.isScheme ? kSkosConceptScheme : kSkosConcept);
    for (const ConceptLabel& label : entry.labels)
        output.Literal(entry.uri, PredicateOf(label.role), label.text, label.language, label.datatype);
    for (const Relation& relation : entry.relations) {
        output.Resource(entry.uri, PredicateOf(relation.kind), relation.target);
        // Both ends of a hierarchy say so, for the SKOS readers that look only one way.
        if (relation.kind == RelationKind::Broader && vocabulary.Find(relation.target))
            output.Resource(relation.target, kSkosNarrower, entry.uri);
    }
    if (entry.origin != ConceptOrigin::Imported)
        output.Literal(entry.uri, kSkosChangeNote, ReviewChangeNote(entry.origin, entry.added), "en");
}

void WriteSchemeDetails(CRdfOutput& output, const Concept& scheme, const std::vector<std::string>& topConcepts,
                        const VocabularyWriting& writing)
{
    if (!writing.modified.empty()) output.Literal(scheme.uri, kDctModified, writing.modified, {}, kXsdDate);
    for (const std::string& top : topConcepts) output.Resource(scheme.uri, kSkosHasTopConcept, top);
}

/// Entries a serializer takes at a time. Raptor's abbreviating serializers hold every statement
/// until the end, and take longer the more they hold: in batches, a vocabulary of any size costs
/// the memory of one batch, and its time grows with its size alone.
constexpr std::size_t kEntriesPerBatch = 1000;

/// Where the statements of a serialized batch begin and end: after the Turtle prefixes or the
/// RDF/XML root's start tag, before the root's end tag. Every batch has the same head, as its
/// serializer was given the same prefixes, so the file keeps the first batch's head and the last's
/// tail.
std::pair<std::size_t, std::size_t> StatementsOf(std::string_view batch, VocabularyFormat format)
{
    if (format == VocabularyFormat::RdfXml) {
        const std::size_t root = batch.find("<rdf:RDF");
        const std::size_t end = batch.rfind("</rdf:RDF>");
        if (root == std::string_view::npos || end == std::string_view::npos) return {0, batch.size()};
        return {batch.find('>', root) + 1, end};
    }
    std::size_t start = 0;
    if (format == VocabularyFormat::Turtle)
        while (batch.substr(start).starts_with("@prefix ") || batch.substr(start).starts_with("\n"))
            start = std::min(batch.find('\n', start), batch.size() - 1) + 1;
    return {start, batch.size()};
}

}  // namespace

void WriteSkos(const CVocabulary& vocabulary, const std::filesystem::path& file, VocabularyFormat format,
               const VocabularyWriting& writing)
{
    const auto topConcepts = TopConceptsOfSchemes(vocabulary);
    const std::vector<std::string> none;
    const std::vector<Concept>& entries = vocabulary.Entries();
    std::string document;
    for (std::size_t first = 0; first == 0 || first < entries.size(); first += kEntriesPerBatch) {
        CRdfOutput output(file, format);
        const std::size_t end = std::min(first + kEntriesPerBatch, entries.size());
        for (std::size_t n = first; n < end; ++n) {
            const Concept& entry = entries[n];
            RequireUtf8(file, entry);
            WriteEntry(output, vocabulary, entry);
            if (!entry.isScheme) continue;
            const auto tops = topConcepts.find(entry.uri);
            WriteSchemeDetails(output, entry, tops == topConcepts.end() ? none : tops->second, writing);
        }
        const std::string batch = output.Finish();
        const auto [statements, tail] = StatementsOf(batch, format);
        const std::size_t from = first == 0 ? 0 : statements;
        const std::size_t to = end >= entries.size() ? batch.size() : tail;
        document.append(batch, from, to - from);
    }
    WriteWholeFile(file, document);
}
