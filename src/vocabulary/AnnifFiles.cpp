// The two plain vocabulary forms Annif reads: TSV, "<uri>\tlabel[\tnotation]" a line in one
// language, and CSV (RFC 4180) with a header naming the columns "uri", "label_xx" per language and
// "notation". Both hold concepts only, each with its preferred labels and a notation.

#include "text/Characters.h"
#include "text/TextDecoding.h"
#include "vocabulary/FormatReaders.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

using LineTaker = std::function<void(std::string_view line, std::size_t number)>;

/// Hands the lines of the file, without their line ends (LF or CR LF), to `take` with their numbers.
void ReadLines(const std::filesystem::path& file, const ReadProgress& progress, const LineTaker& take)
{
    std::string partial;  // the start of a line that goes on in the next chunk
    std::size_t number = 0;
    auto emit = [&](std::string_view line) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        take(line, ++number);
    };
    ReadInChunks(file, progress, [&](std::string_view chunk) {
        for (std::size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
            if (partial.empty()) {
                emit(chunk.substr(0, end));
            } else {
                partial += chunk.substr(0, end);
                emit(partial);
                partial.clear();
            }
            chunk.remove_prefix(end + 1);
        }
        partial += chunk;
    });
    if (!partial.empty()) emit(partial);
}

void AddLabel(Concept& entry, LabelRole role, std::string_view language, std::string_view text)
{
    if (!text.empty()) entry.labels.push_back({role, std::string(language), std::string(text), {}});
}

// TSV ---------------------------------------------------------------------------------------------

struct TsvLine {
    std::string_view uri;
    std::string_view label;
    std::string_view notation;
};

/// The fields of a line, or what is wrong with it.
const char* ParseTsvLine(std::string_view line, TsvLine& fields)
{
    if (!IsValidUtf8(line)) return "the line is not UTF-8";
    const std::size_t close = line.find('>');
    if (!line.starts_with('<') || close == std::string_view::npos) return "the line does not start with <URI>";
    fields.uri = line.substr(1, close - 1);
    if (fields.uri.empty()) return "the URI is empty";
    line.remove_prefix(close + 1);
    if (!line.starts_with('\t')) return "the URI is not followed by a tab and a label";
    line.remove_prefix(1);
    const std::size_t tab = line.find('\t');
    fields.label = line.substr(0, tab);
    if (TrimWhiteSpace(fields.label).empty()) return "the label is empty";
    // A third column is the notation; any further ones are someone else's.
    if (tab != std::string_view::npos) fields.notation = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    return nullptr;
}

/// Tabs and line ends would break the line apart.
std::string OnOneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return line;
}

// CSV ---------------------------------------------------------------------------------------------

/// Gathers the fields of a CSV record from its lines: a quoted field may hold commas, doubled
/// quotes and line ends, so one record may take several lines.
class CCsvRecord {
public:
    enum class Step { Open, Whole, Broken };

    /// Takes the next line of the record.
    Step Add(std::string_view line);
    /// Inside a quoted field that has not ended yet.
    bool Open() const { return quoted_; }
    /// The fields of the record just made whole; the next line starts another.
    std::vector<std::string> Take();

private:
    void EndField();

    std::vector<std::string> fields_;
    std::string field_;
    bool quoted_ = false;     ///< inside quotes
    bool closed_ = false;     ///< after a field's closing quote
    bool fieldStart_ = true;  ///< nothing of the field read yet
};

CCsvRecord::Step CCsvRecord::Add(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted_) {
            if (c != '"') {
                field_ += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field_ += '"';
                ++i;
            } else {
                quoted_ = false;
                closed_ = true;
            }
        } else if (c == ',') {
            EndField();
        } else if (closed_) {
            return Step::Broken;
        } else if (c == '"' && fieldStart_) {
            quoted_ = true;
            fieldStart_ = false;
        } else {
            // A quote inside a field that did not start with one is taken as it is, as most readers do.
            field_ += c;
            fieldStart_ = false;
        }
    }
    if (quoted_) {
        field_ += '\n';
        return Step::Open;
    }
    EndField();
    return Step::Whole;
}

void CCsvRecord::EndField()
{
    fields_.push_back(std::move(field_));
    field_.clear();
    closed_ = false;
    fieldStart_ = true;
}

std::vector<std::string> CCsvRecord::Take()
{
    std::vector<std::string> fields = std::move(fields_);
    fields_.clear();
    return fields;
}

/// Where each column of the header is.
struct CsvColumns {
    std::size_t count = 0;
    std::optional<std::size_t> uri;
    std::optional<std::size_t> notation;
    std::vector<std::pair<std::size_t, std::string>> labels;  ///< a column and its language
};

/// The columns the header names, or what is wrong with it. Columns of other names are passed over.
std::string ReadCsvHeader(const std::vector<std::string>& fields, CsvColumns& columns)
{
    columns.count = fields.size();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = AsciiLowerCase(TrimWhiteSpace(fields[i]));
        if (!seen.insert(name).second) return "the column \"" + name + "\" is named twice";
        if (name == "uri")
            columns.uri = i;
        else if (name == "notation")
            columns.notation = i;
        else if (name.starts_with("label_") && name.size() > 6)
            columns.labels.emplace_back(i, name.substr(6));
    }
    if (!columns.uri) return "the header names no uri column";
    if (columns.labels.empty()) return "the header names no label_xx column";
    return {};
}

/// A concept from a record, or what is wrong with the record.
std::string ReadCsvRecord(const std::vector<std::string>& fields, const CsvColumns& columns, CVocabulary& vocabulary)
{
    if (fields.size() != columns.count)
        return "the record has " + std::to_string(fields.size()) + " fields, the header " +
               std::to_string(columns.count);
    for (const std::string& field : fields)
        if (!IsValidUtf8(field)) return "the record is not UTF-8";
    std::string_view uri = TrimWhiteSpace(fields[*columns.uri]);
    if (uri.size() >= 2 && uri.starts_with('<') && uri.ends_with('>')) uri = uri.substr(1, uri.size() - 2);
    if (uri.empty()) return "the URI is empty";
    Concept& entry = vocabulary.Entry(uri);
    for (const auto& [column, language] : columns.labels)
        AddLabel(entry, LabelRole::Preferred, language, fields[column]);
    if (columns.notation) AddLabel(entry, LabelRole::Notation, {}, fields[*columns.notation]);
    return {};
}

/// A field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds a comma, a quote or
/// a line end.
std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

/// The languages of the label columns, sorted: those of the preferred labels, and the language
/// written for labels without one.
std::vector<std::string> CsvLanguages(const CVocabulary& vocabulary, const std::string& untaggedLanguage)
{
    std::set<std::string> languages;
    for (const Concept& entry : vocabulary.Entries()) {
        if (entry.isScheme) continue;
        for (const ConceptLabel& label : entry.labels)
            if (label.role == LabelRole::Preferred)
                languages.insert(label.language.empty() ? untaggedLanguage : label.language);
    }
    return {languages.begin(), languages.end()};
}

}  // namespace

VocabularyReading ReadAnnifTsv(const std::filesystem::path& file, std::string_view language,
                               const ReadProgress& progress)
{
    VocabularyReading reading;
    const std::string tag = AsciiLowerCase(language);
    ReadLines(file, progress, [&](std::string_view line, std::size_t number) {
        if (TrimWhiteSpace(line).empty()) return;
        TsvLine fields;
        if (const char* wrong = ParseTsvLine(line, fields)) throw VocabularyError(LineMessage(file, number, wrong));
        Concept& entry = reading.vocabulary.Entry(fields.uri);
        AddLabel(entry, LabelRole::Preferred, tag, fields.label);
        AddLabel(entry, LabelRole::Notation, {}, fields.notation);
    });
    TidyVocabulary(reading.vocabulary, reading.warnings);
    return reading;
}

VocabularyReading ReadAnnifCsv(const std::filesystem::path& file, const ReadProgress& progress)
{
    VocabularyReading reading;
    CCsvRecord record;
    std::optional<CsvColumns> columns;
    std::size_t recordLine = 0;
    ReadLines(file, progress, [&](std::string_view line, std::size_t number) {
        if (!record.Open()) {
            if (TrimWhiteSpace(line).empty()) return;
            recordLine = number;
        }
        const CCsvRecord::Step step = record.Add(line);
        if (step == CCsvRecord::Step::Broken)
            throw VocabularyError(LineMessage(file, number, "a quoted field goes on after its closing quote"));
        if (step == CCsvRecord::Step::Open) return;
        const std::vector<std::string> fields = record.Take();
        const std::string wrong =
            columns ? ReadCsvRecord(fields, *columns, reading.vocabulary) : ReadCsvHeader(fields, columns.emplace());
        if (!wrong.empty()) throw VocabularyError(LineMessage(file, recordLine, wrong));
    });
    if (record.Open()) throw VocabularyError(LineMessage(file, recordLine, "a quoted field is not closed"));
    if (!columns) throw VocabularyError(file.string() + ": the file has no header");
    TidyVocabulary(reading.vocabulary, reading.warnings);
    return reading;
}

void WriteAnnifTsv(const CVocabulary& vocabulary, const std::filesystem::path& file, const VocabularyWriting& writing)
{
    const std::string language = AsciiLowerCase(writing.language);
    std::string text;
    for (const Concept& entry : vocabulary.Entries()) {
        const ConceptLabel* label = entry.isScheme ? nullptr : entry.PreferredLabel(language);
        if (!label) continue;
        RequireUtf8(file, entry);
        text += "<" + entry.uri + ">\t" + OnOneLine(label->text);
        if (const ConceptLabel* notation = entry.First(LabelRole::Notation)) text += "\t" + OnOneLine(notation->text);
        text += '\n';
    }
    WriteWholeFile(file, text);
}

void WriteAnnifCsv(const CVocabulary& vocabulary, const std::filesystem::path& file, const VocabularyWriting& writing)
{
    const std::string untaggedLanguage = AsciiLowerCase(writing.language);
    const std::vector<std::string> languages = CsvLanguages(vocabulary, untaggedLanguage);
    const bool notations = std::any_of(vocabulary.Entries().begin(), vocabulary.Entries().end(),
                                       [](const Concept& entry) { return !entry.isScheme && entry.First(LabelRole::Notation); });
    std::string text = "uri";
    for (const std::string& language : languages) text += "," + CsvField("label_" + language);
    text += notations ? ",notation\r\n" : "\r\n";
    for (const Concept& entry : vocabulary.Entries()) {
        if (entry.isScheme) continue;
        RequireUtf8(file, entry);
        text += CsvField(entry.uri);
        for (const std::string& language : languages) {
            const ConceptLabel* label = language == untaggedLanguage ? entry.PreferredLabel(language)
                                                              : entry.Find(LabelRole::Preferred, language);
            text += "," + (label ? CsvField(label->text) : std::string());
        }
        if (notations) {
            const ConceptLabel* notation = entry.First(LabelRole::Notation);
            text += "," + (notation ? CsvField(notation->text) : std::string());
        }
        text += "\r\n";
    }
    WriteWholeFile(file, text);
}
