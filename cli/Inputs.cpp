/*
 * Turns command-line arguments into what the commands work on: options and operands, document
 * lists, shards, decoded texts, the dictionary and the tagger model. The loaders and readers
 * report their own failures on standard error and return nothing or false, so a caller just picks
 * its exit status. Sharding works by simulation: it computes the keyphrase file names a run of the
 * whole list would give, groups documents that depend on each other, and keeps merging groups
 * while a shard run alone would name a file differently and there are groups left to merge.
 */
#include "Inputs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <numeric>

#include "app/DocumentFolders.h"
#include "extraction/KeyphraseFile.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/TextDecoding.h"

namespace {

using Claims = std::vector<CKeyphraseFileNames::Claim>;

/// The keyphrase files a run over these documents, in this order, gives them.
Claims ClaimsOf(const std::vector<std::string>& documents)
{
    // One object serves the whole list because a claim depends on those made before it. The same
    // documents in another order can get other names, and claims[i] belongs to documents[i].
    CKeyphraseFileNames names;
    Claims claims;
    for (const std::string& document : documents) claims.push_back(names.ClaimFor(document));
    return claims;
}

/// Documents that must be extracted in one run, each group known by its first document.
class CDocumentGroups {
public:
    explicit CDocumentGroups(std::size_t documents) : first_(documents) { std::iota(first_.begin(), first_.end(), 0); }

    // Follows the links to the document that points at itself, and shortens the path on the way by
    // pointing each visited document at its grandparent. With links 3 to 2 to 1 to 0, FirstOf(3)
    // makes 3 point at 1 and then returns 0.
    std::size_t FirstOf(std::size_t document)
    {
        while (first_[document] != document) document = first_[document] = first_[first_[document]];
        return document;
    }

    /// Puts both documents' groups together; false when they were one already.
    bool Join(std::size_t a, std::size_t b)
    {
        a = FirstOf(a);
        b = FirstOf(b);
        if (a == b) return false;
        // The smaller index becomes the root, so a group is known by its earliest document and
        // goes to that document's shard.
        first_[std::max(a, b)] = std::min(a, b);
        return true;
    }

private:
    // Each entry is the document's own index, for a root, or an earlier document of the same
    // group; it is never larger than its position.
    std::vector<std::size_t> first_;
};

bool SameClaim(const CKeyphraseFileNames::Claim& a, const CKeyphraseFileNames::Claim& b)
{
    return a.file == b.file && a.holder == b.holder;
}

/// Joins each document to the document of the same path and to the one holding its keyphrase file name.
void JoinSharedNames(const std::vector<std::string>& documents, const Claims& claims, CDocumentGroups& groups)
{
    // The keys are views into the strings of `documents`, which must stay in place while the map
    // is used.
    std::map<std::string_view, std::size_t> firstNamed;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // try_emplace keeps the first index of a path. For a path at 0 and 3, document 3 finds 0
        // and joins it; a first mention just joins itself, which changes nothing.
        groups.Join(i, firstNamed.try_emplace(documents[i], i).first->second);
        // at() throws for an unknown path, so the claims must come from this same list in this
        // order, where a holder has been entered before it is looked up.
        if (!claims[i].holder.empty()) groups.Join(i, firstNamed.at(claims[i].holder));
    }
}

/// The shard (0-based) of each document: the block of its group's first document, among `count` blocks.
std::vector<std::size_t> ShardOfEach(CDocumentGroups& groups, std::size_t documents, std::size_t count)
{
    std::vector<std::size_t> shards(documents);
    // Multiplying before dividing spreads the remainder: 10 documents in 3 shards give blocks of
    // 4, 3 and 3 (document 3 gives 9 / 10 = 0, document 4 gives 12 / 10 = 1). With more shards
    // than documents some shards stay empty. An empty list never reaches the division.
    for (std::size_t i = 0; i < documents; ++i) shards[i] = groups.FirstOf(i) * count / documents;
    return shards;
}

/// Joins every document whose keyphrase file a run of its shard alone names otherwise than the whole run
/// to the documents of its folder, among which all its names are decided; false when every name agrees.
/// Holders alone miss a name taken by a third document: "report.txt", after "report" and
/// "report.txt.html", finds "report.txt_keyphrase.txt" taken as well and becomes "report.txt_2_keyphrase.txt".
bool JoinDisagreeingFolders(const std::vector<std::string>& documents, const Claims& whole, std::size_t count,
                            CDocumentGroups& groups)
{
    const std::vector<std::size_t> shardOf = ShardOfEach(groups, documents.size(), count);
    std::map<std::size_t, std::vector<std::size_t>> membersOf;
    // Members are added in list order, the order in which the shard's own run would claim names.
    for (std::size_t i = 0; i < documents.size(); ++i) membersOf[shardOf[i]].push_back(i);
    std::vector<std::size_t> disagreeing;
    for (const auto& [shard, members] : membersOf) {
        std::vector<std::string> paths;
        for (const std::size_t i : members) paths.push_back(documents[i]);
        // Replays the naming as a separate process would do it, knowing nothing of the other
        // shards' documents.
        const Claims alone = ClaimsOf(paths);
        for (std::size_t m = 0; m < members.size(); ++m)
            if (!SameClaim(alone[m], whole[members[m]])) disagreeing.push_back(members[m]);
    }
    const auto folderOf = [&](std::size_t i) { return std::filesystem::path(whole[i].file).parent_path(); };
    bool joined = false;
    // Join stands before `|| joined` on purpose: the other way round, the first success would
    // short-circuit the remaining joins.
    for (const std::size_t d : disagreeing)
        for (std::size_t i = 0; i < documents.size(); ++i)
            if (folderOf(i) == folderOf(d)) joined = groups.Join(i, d) || joined;
    return joined;
}

/// Reads the whole of `text` as a whole number.
std::optional<std::size_t> WholeNumber(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "3x" is caught by the end
    // check and a number too large by the error code. Signs and leading blanks are refused as
    // well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return {};
    const auto number = WholeNumber(text.substr(0, slash));
    const auto count = WholeNumber(text.substr(slash + 1));
    // "2/5" passes; "0/5", "6/5", "2/" and "2/5/8" do not, the last because "5/8" is not a whole
    // number.
    if (!number || !count || *number < 1 || *number > *count || *count > kMostShards) return {};
    return Shard{*number, *count};
}

std::vector<std::string> DocumentsOfShard(const std::vector<std::string>& documents, Shard shard)
{
    const Claims whole = ClaimsOf(documents);
    CDocumentGroups groups(documents.size());
    JoinSharedNames(documents, whole, groups);
    // A merge moves documents to other shards and can change the names there, so the check is
    // repeated. It ends because each pass that returns true has reduced the number of groups.
    while (JoinDisagreeingFolders(documents, whole, shard.count, groups)) {
    }
    const std::vector<std::size_t> shardOf = ShardOfEach(groups, documents.size(), shard.count);
    std::vector<std::string> taken;
    // shard.number counts from 1, the computed shards from 0.
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (shardOf[i] == shard.number - 1) taken.push_back(documents[i]);
    return taken;
}

void ReportError(std::string_view message)
{
    std::cerr << "korvel: " << message << '\n';
}

std::optional<CDictionary> LoadProgramDictionary()
{
    const auto folder = LocateProgramFolders().data / "dict";
    CDictionary dictionary(folder);
    if (dictionary.LoadDictionary()) return dictionary;
    ReportError("cannot load the word dictionary from " + folder.string());
    return {};
}

std::optional<CTaggerModel> LoadProgramTaggerModel()
{
    // Load reports failure by throwing; it is turned into an empty result here so that callers
    // test both loaders alike.
    try {
        return CTaggerModel::Load(EnglishTaggerModelFile(LocateProgramFolders().data));
    } catch (const TaggerModelError& error) {
        ReportError(error.what());
        return {};
    }
}

std::optional<PosTagger> ParseTagger(std::string_view text)
{
    if (text == "trained") return PosTagger::Trained;
    if (text == "rules") return PosTagger::Rules;
    return {};
}

CArguments::CArguments(const std::vector<std::string>& args, std::vector<std::string_view> valued)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after it is a path, even one that starts with '-'.
            operands_.insert(operands_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // An empty argument and a lone "-" are operands too.
        if (arg.size() < 2 || arg[0] != '-') {
            operands_.push_back(arg);
            continue;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // Names are compared with their dashes, so `valued` must hold "--threshold", not
        // "threshold".
        const bool takesValue = std::find(valued.begin(), valued.end(), name) != valued.end();
        if (!takesValue && equals == std::string::npos) {
            flags_.push_back(name);
        } else if (!takesValue) {
            // The first error is kept and parsing goes on.
            error_ = error_.empty() ? "option '" + name + "' takes no value" : error_;
        } else if (equals != std::string::npos) {
            // Split at the first '=', so the value may contain more of them, and "--name=" gives
            // an empty value.
            values_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even "--" or another option, and
            // is skipped by the loop.
            values_.emplace_back(name, args[++i]);
        } else {
            error_ = error_.empty() ? "option '" + name + "' needs a value" : error_;
        }
    }
}

bool CArguments::Flag(std::string_view name) const
{
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> CArguments::Value(std::string_view name) const
{
    std::optional<std::string> value;
    for (const auto& [option, text] : values_)
        if (option == name) value = text;  // the last one given wins
    return value;
}

std::vector<std::string> CArguments::Values(std::string_view name) const
{
    std::vector<std::string> values;
    for (const auto& [option, text] : values_)
        if (option == name) values.push_back(text);
    return values;
}

std::string CArguments::UnknownFlags(std::vector<std::string_view> known) const
{
    for (const std::string& flag : flags_)
        if (std::find(known.begin(), known.end(), flag) == known.end()) return "unknown option '" + flag + "'";
    return {};
}

bool ForEachInput(const std::vector<std::string>& files, const DocumentReading& reading,
                  const std::function<void(std::string_view name, CTextSource& text)>& use)
{
    if (files.empty()) {
        // Standard input is read to its end and decoded as plain text; `reading` applies to named
        // files alone.
        std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        auto text = DecodeDocument(std::move(bytes), DocumentMarkup::PlainText);
        if (!text) {
            ReportError("standard input: not a text or HTML document");
            return false;
        }
        CTextSource source(std::move(*text));
        use("-", source);
        return true;
    }
    bool allRead = true;
    for (const std::string& file : files) {
        std::error_code error;
        // The overload with an error code keeps a path that cannot be examined from throwing and
        // ending the whole run.
        const auto status = std::filesystem::status(file, error);
        if (!std::filesystem::exists(status)) {
            ReportError(file + ": no such file");
            allRead = false;
        } else if (std::filesystem::is_directory(status)) {
            ReportError(file + ": is a folder, not a document");
            allRead = false;
        } else if (DocumentText document = ReadParsedText(file, reading); !document.text) {
            ReportError(file + ": " + document.whyNot);
            allRead = false;
        } else {
            // The source lives for this one call, so `use` must not keep a reference to it.
            CTextSource source(std::move(*document.text));
            use(file, source);
        }
    }
    return allRead;
}

std::optional<std::vector<std::string>> DocumentsNamed(const std::vector<std::string>& operands)
{
    std::string error;
    auto documents = CollectDocuments(operands, error);
    if (!documents) {
        ReportError(error);
        return {};
    }
    // An empty list is a separate case from a failed collection: the paths were there but held no
    // document, and CollectDocuments gave no error text for it.
    if (documents->empty()) {
        ReportError("no documents (.txt, .htm, .html, .pdf, .docx, .odt, .epub or without extension) found");
        return {};
    }
    return documents;
}
