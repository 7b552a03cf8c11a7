#include "vocabulary/VocabularyFiles.h"

#include "text/Characters.h"
#include "vocabulary/TurtleBatches.h"

#include <algorithm>
#include <fstream>

namespace {

struct FormatNaming {
    VocabularyFormat format;
    std::string_view name;
};
constexpr FormatNaming kFormatNames[] = {
    {VocabularyFormat::Turtle, "turtle"},      {VocabularyFormat::RdfXml, "rdfxml"},
    {VocabularyFormat::NTriples, "ntriples"},  {VocabularyFormat::AnnifTsv, "annif-tsv"},
    {VocabularyFormat::AnnifCsv, "annif-csv"},
};

struct ExtensionFormat {
    std::string_view extension;
    VocabularyFormat format;
};
constexpr ExtensionFormat kExtensions[] = {
    {".ttl", VocabularyFormat::Turtle},   {".rdf", VocabularyFormat::RdfXml},  {".owl", VocabularyFormat::RdfXml},
    {".xml", VocabularyFormat::RdfXml},   {".nt", VocabularyFormat::NTriples}, {".tsv", VocabularyFormat::AnnifTsv},
    {".csv", VocabularyFormat::AnnifCsv},
};

/// Enough of a file to hold its first statement or line, long literals aside.
constexpr std::size_t kSniffedBytes = 64 * 1024;

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

/// The first line that is neither blank nor a '#' comment, without its line end.
std::string_view FirstStatementLine(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimWhiteSpace(text.substr(0, end));
        if (!line.empty() && line.front() != '#') return line;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return {};
}

/// Takes an "<IRI>" or a "_:label" off the front of the text; false when neither is there.
bool TakeNode(std::string_view& text, bool blankAllowed)
{
    std::size_t end = 0;
    if (text.starts_with('<')) {
        end = text.find('>');
        if (end == std::string_view::npos) return false;
        ++end;
    } else if (blankAllowed && text.starts_with("_:")) {
        end = std::min(text.find_first_of(" \t"), text.size());
    } else {
        return false;
    }
    text.remove_prefix(end);
    return true;
}

/// "<s> <p> ... ." (the subject may be a blank node), split by blanks or tabs.
bool IsNTriplesLine(std::string_view line)
{
    if (!TakeNode(line, true) || line.empty() || (line.front() != ' ' && line.front() != '\t')) return false;
    line = TrimWhiteSpace(line);
    return TakeNode(line, false) && line.ends_with('.');
}

std::optional<VocabularyFormat> FormatOfFirstBytes(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string_view start = TrimWhiteSpace(bytes);
    if (start.starts_with("<?xml") || start.starts_with("<rdf:RDF")) return VocabularyFormat::RdfXml;
    const std::string_view line = FirstStatementLine(bytes);
    if (line.starts_with("@prefix") || line.starts_with("@base") || !SparqlDirective(line).empty())
        return VocabularyFormat::Turtle;
    if (IsNTriplesLine(line)) return VocabularyFormat::NTriples;
    std::string_view tsv = line;
    if (TakeNode(tsv, false) && tsv.starts_with('\t')) return VocabularyFormat::AnnifTsv;
    // The header names the columns; "uri" comes first in what Annif and we write.
    const std::string_view firstLine = TrimWhiteSpace(bytes.substr(0, bytes.find('\n')));
    if (StartsWithIgnoringCase(firstLine, "uri,") || StartsWithIgnoringCase(firstLine, "\"uri\","))
        return VocabularyFormat::AnnifCsv;
    return {};
}

}  // namespace

std::string_view FormatName(VocabularyFormat format)
{
    for (const auto& [known, name] : kFormatNames)
        if (known == format) return name;
    return {};
}

std::optional<VocabularyFormat> FormatNamed(std::string_view name)
{
    for (const auto& [format, known] : kFormatNames)
        if (known == name) return format;
    return {};
}

std::optional<VocabularyFormat> FormatOfExtension(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    for (const auto& [known, format] : kExtensions)
        if (EqualsIgnoringAsciiCase(extension, known)) return format;
    return {};
}

std::optional<VocabularyFormat> FormatOfFile(const std::filesystem::path& file)
{
    if (const auto format = FormatOfExtension(file)) return format;

    // Opening a pipe would wait for a writer; only a regular file is looked into.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kSniffedBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return FormatOfFirstBytes(bytes);
}
