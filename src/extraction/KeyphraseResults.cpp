/*
 * Owns each file's keyphrase entries, frees those no list or snapshot points to, and finds a
 * file's result by path.
 */
#include "extraction/KeyphraseResults.h"

#include <algorithm>

#include "text/Characters.h"

CKeyphraseEntry* CFileResult::NewEntry(CKeyphraseEntry entry)
{
    // Each entry has its own allocation, so pointers handed out survive the vector's growth.
    entries_.push_back(std::make_unique<CKeyphraseEntry>(std::move(entry)));
    return entries_.back().get();
}

// An entry from NewEntry must be listed before this runs, or its pointer dangles.
void CFileResult::ReleaseUnlisted()
{
    std::vector<const CKeyphraseEntry*> listed(keyphrases.begin(), keyphrases.end());
    for (const auto& snapshot : keyphraseSets) listed.insert(listed.end(), snapshot.begin(), snapshot.end());
    // The binary search below needs sorted pointers; duplicates from several snapshots do no harm.
    std::sort(listed.begin(), listed.end());
    std::erase_if(entries_,
                  [&](const auto& entry) { return !std::binary_search(listed.begin(), listed.end(), entry.get()); });
}

CFileResult* ExtractionResults::Find(std::string_view path)
{
    for (const auto& result : files)
        if (EqualsIgnoreCase(result->path, path)) return result.get();
    return nullptr;
}
