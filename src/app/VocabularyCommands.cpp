/*
 * Moves vocabularies between files and the database, and lets the user place one concept under
 * another. An import reads the whole file before it touches the database, then merges the concepts
 * into the stored ones inside the same update that adds their labels to the thesaurus. An export
 * works on a copy in memory, which is given a scheme if it lacks one. Failures of the database or
 * of a file are shown to the user and come back as an empty or false result. The profile functions
 * supply the base, language and dictionary from which new concepts get their URIs and labels.
 */
#include "app/VocabularyCommands.h"

#include "app/StatusTexts.h"
#include "platform/Errors.h"
#include "platform/Odbc.h"
#include "platform/Ports.h"
#include "platform/Profile.h"
#include "thesaurus/ThesaurusRows.h"
#include "vocabulary/ConceptKey.h"
#include "vocabulary/VocabularyStore.h"

#include <algorithm>

namespace {

/// Reads the file behind a progress window that moves with the bytes read and may stop it.
std::optional<VocabularyReading> ReadBehindProgress(const std::filesystem::path& file, VocabularyFormat format,
                                                    std::string_view language, IUserPrompts& prompts)
{
    auto window = prompts.OpenProgress("Reading the vocabulary");
    window->BeginModal("Progress", false);
    constexpr int kSteps = 100;
    window->SetBounds(0, kSteps, 1);
    window->ShowMessage("Reading " + file.filename().string() + " ...");
    // Steps already shown, kept between calls because the window can only be advanced one step at
    // a time.
    int shown = 0;
    const ReadProgress progress = [&](std::uintmax_t read, std::uintmax_t all) {
        // Multiplying before dividing keeps the fraction: 150 of 600 bytes give step 25, and from
        // 20 shown the window advances five times. An empty file counts as complete, which avoids
        // dividing by zero.
        const int step = all == 0 ? kSteps : static_cast<int>(read * kSteps / all);
        for (; shown < step; ++shown) window->Advance();
        window->PumpMessages(true);
        // False tells the reader to stop, since the user has cancelled.
        return !window->IsCancelled();
    };
    try {
        return ReadVocabulary(file, format, language, progress);
    } catch (const VocabularyError& error) {
        // The modal progress window is closed first, so that it does not stand in the way of the
        // message.
        window.reset();
        prompts.ShowMessage(error.what());
        return std::nullopt;
    }
}

/// The schemes of the vocabulary; when it has none, one at `schemeUri` that every concept is in.
void GiveAScheme(CVocabulary& vocabulary, const std::string& schemeUri)
{
    const auto& entries = vocabulary.Entries();
    // One scheme is enough to leave the vocabulary as it is, even if some concepts name none.
    if (std::any_of(entries.begin(), entries.end(), [](const Concept& entry) { return entry.isScheme; })) return;
    for (Concept& entry : vocabulary.Entries()) {
        const bool inOne = std::any_of(entry.relations.begin(), entry.relations.end(), [](const Relation& relation) {
            return relation.kind == RelationKind::InScheme;
        });
        // Concepts that already name a scheme keep it, although the vocabulary has no entry for
        // that scheme.
        if (!inOne) entry.relations.push_back({RelationKind::InScheme, schemeUri});
    }
    // Fetched after the loop, so a newly made scheme entry is not put into itself.
    Concept& scheme = vocabulary.Entry(schemeUri);
    scheme.isScheme = true;
    scheme.labels = {{LabelRole::Title, "en", "Brindlemark thesaurus", ""}};
    // If a concept already stood at this URI, the loop may have made it a member of itself;
    // clearing removes that along with its other relations.
    scheme.relations.clear();
}

}  // namespace

std::optional<VocabularyImport> ImportVocabulary(const std::filesystem::path& file, VocabularyFormat format,
                                                 std::string_view language, const IDictionary& dictionary,
                                                 ThesaurusCaches& thesaurus,
                                                 const WordWeightRule& rule, const std::string& connectionString,
                                                 IUserPrompts& prompts, int waitSeconds)
{
    // Nothing has been opened in the database yet, so a file that cannot be read leaves it
    // untouched.
    auto reading = ReadBehindProgress(file, format, language, prompts);
    if (!reading) return std::nullopt;
    // A reference into the reading, which therefore has to live until the update below is over.
    // Moving the warnings out does not disturb it.
    const CVocabulary& incoming = reading->vocabulary;
    VocabularyImport import;
    import.warnings = std::move(reading->warnings);
    for (const Concept& entry : incoming.Entries()) {
        if (entry.isScheme) continue;
        ++import.concepts;
        import.labels += entry.labels.size();
    }
    bool keyColumnMissing = false;  // probed outside the transaction, which a failed probe would end
    try {
        COdbcConnection database(connectionString);
        // True only for existing tables without the column; tables that are missing altogether are
        // made with the others in the update. The probing connection closes at the end of this
        // block, before the update starts.
        keyColumnMissing = HasVocabularyTables(database) && !HasLabelKeys(database);
    } catch (const DatabaseError& error) {
        prompts.ShowMessage(error.what());
        return std::nullopt;
    }
    // The order matters: the column and tables must be there before the stored concepts are read,
    // and the incoming ones are merged into those before everything is written back. Writing the
    // incoming vocabulary alone would leave out the concepts stored earlier.
    const auto storeConcepts = [&](COdbcConnection& database) {
        if (keyColumnMissing) AddLabelKeyColumn(database);
        CreateVocabularyTables(database);
        CVocabulary stored = ReadVocabularyTables(database);
        MergeVocabulary(stored, incoming);
        WriteVocabularyTables(database, stored, dictionary);
    };
    // The thesaurus gets labels of the incoming file only, not of the merged vocabulary.
    const auto growth = AddToThesaurusWith(thesaurus, LabelAdditions(incoming, language), storeConcepts, rule,
                                           connectionString, prompts, waitSeconds);
    if (!growth) return std::nullopt;
    import.growth = *growth;
    return import;
}

std::optional<std::size_t> ExportVocabulary(const std::filesystem::path& file, VocabularyFormat format,
                                            const VocabularyExport& options, const std::string& connectionString,
                                            IUserPrompts& prompts)
{
    try {
        COdbcConnection database(connectionString);
        CVocabulary vocabulary;
        // Missing tables leave the vocabulary empty, so they end in the same message as tables
        // without concepts.
        if (HasVocabularyTables(database)) vocabulary = ReadVocabularyTables(database);
        const auto& entries = vocabulary.Entries();
        // Schemes are left out, so a vocabulary consisting of schemes alone counts as nothing to
        // export.
        const auto concepts = static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const Concept& entry) { return !entry.isScheme; }));
        if (concepts == 0) {
            prompts.ShowMessage("The thesaurus holds no vocabulary to export: import one first.");
            return std::nullopt;
        }
        // Changes the copy in memory only; the scheme goes into the file and is not stored in the
        // database.
        GiveAScheme(vocabulary, options.base + "scheme");
        WriteVocabulary(vocabulary, file, format, options.writing);
        return concepts;
    } catch (const DatabaseError& error) {
        prompts.ShowMessage(error.what());
    } catch (const VocabularyError& error) {
        prompts.ShowMessage(error.what());
    }
    return std::nullopt;
}

bool AddNarrowerConcept(const std::string& phrase, const std::string& broader, const ReviewedConceptNaming& naming,
                        const std::string& connectionString, IUserPrompts& prompts)
{
    try {
        COdbcConnection database(connectionString);
        // These checks and the key comparison come before the transaction begins, so a refusal
        // here has nothing to undo.
        if (StoredConceptCount(database) == 0) {
            prompts.ShowMessage("The thesaurus holds no vocabulary to give \"" + phrase +
                                "\" a broader concept: import one first.");
            return false;
        }
        if (!HasLabelKeys(database)) {
            prompts.ShowMessage(std::string(kUnkeyedVocabulary));
            return false;
        }
        // The naming must carry a dictionary here; unlike RunThesaurusUpdate, this function does
        // not test for one.
        const std::string phraseKey = ConceptKey(*naming.dictionary, phrase);
        const std::string broaderKey = ConceptKey(*naming.dictionary, broader);
        const auto oneConcept = [&] {
            prompts.ShowMessage("\"" + phrase + "\" and \"" + broader + "\" are one concept.");
            return false;
        };
        // With equal keys both texts would lead to the same concept, which would become its own
        // broader concept.
        if (phraseKey == broaderKey) return oneConcept();
        database.BeginTransaction();
        const std::string scheme = FirstSchemeUri(database);
        // The URI of the concept of a text, made the user's concept when there is none.
        const auto conceptOf = [&](const std::string& text, const std::string& key) {
            // A stored concept is used under its own URI, which need not be the one the naming
            // would build from the text.
            if (std::string stored = ConceptUriOfKey(database, key); !stored.empty()) return stored;
            Concept made = ReviewedConcept(text, ConceptOrigin::User, naming);
            if (!scheme.empty()) made.relations = {{RelationKind::InScheme, scheme}};
            AddConcepts(database, {made}, *naming.dictionary);
            return made.uri;
        };
        const std::string narrowerUri = conceptOf(phrase, phraseKey);
        const std::string broaderUri = conceptOf(broader, broaderKey);
        if (narrowerUri == broaderUri) return oneConcept();  // two labels of one concept; nothing was written
        AddBroader(database, narrowerUri, broaderUri);
        // Commits up to two new concepts together with their relation. An error before this point
        // leaves through the handler without a commit, so no concept is kept without its link.
        database.Commit();
        return true;
    } catch (const DatabaseError& error) {
        prompts.ShowMessage(error.what());
        return false;
    }
}

std::string VocabularyImportStatus(const VocabularyImport& import)
{
    // The first two counts describe the file and the last two the rows added, so many concepts may
    // stand beside few new phrases.
    return "Imported " + Counted(import.concepts, "concept") + " (" + Counted(import.labels, "label") +
           "): " + Counted(import.growth.phrases, "phrase") + ", " + Counted(import.growth.words, "word") +
           " added to the thesaurus";
}

std::string VocabularyWarningsText(const std::vector<std::string>& warnings)
{
    constexpr std::size_t kShown = 20;
    std::string text = "The vocabulary was imported; some of it was passed over or chosen:\n";
    // With 23 warnings this writes 20 lines and the next statement one more for the remaining 3;
    // with exactly 20 there is no closing line.
    for (std::size_t n = 0; n < std::min(warnings.size(), kShown); ++n) text += "\n" + warnings[n];
    if (warnings.size() > kShown) text += "\n... and " + Counted(warnings.size() - kShown, "more warning");
    return text;
}

std::string VocabularyBase(const CProfile& profile)
{
    // "scheme" and "concept/" are appended directly, so a configured base has to end in its own
    // separator, such as ":" or "/".
    return profile.GetString("Vocabulary", "BaseUri", "urn:x-brindlemark:thesaurus:");
}

std::string VocabularyLanguage(const CProfile& profile)
{
    return profile.GetString("Vocabulary", "Language", "en");
}

ReviewedConceptNaming ReviewedConceptNamingOf(const CProfile& profile, const IDictionary& dictionary)
{
    // The values follow the field order of ReviewedConceptNaming. The day stays empty, so it is
    // taken when a concept is made; the dictionary is held by address and must outlive the naming.
    return {VocabularyBase(profile), VocabularyLanguage(profile), {}, &dictionary};
}

std::string DayOf(std::time_t time)
{
    std::tm day{};
    // UTC can differ from the local date: 23:30 on 16 December at five hours behind UTC gives
    // "2026-12-17".
    gmtime_r(&time, &day);
    // A date with a four-digit year takes 10 characters and the terminating null, which fits in
    // 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}
