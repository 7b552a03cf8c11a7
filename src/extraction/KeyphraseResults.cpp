#include "extraction/KeyphraseResults.h"

#include <unordered_set>

CKeyphraseEntry* CFileResult::NewEntry(CKeyphraseEntry entry)
{
    entries_.push_back(std::make_unique<CKeyphraseEntry>(std::move(entry)));
    return entries_.back().get();
}

void CFileResult::ReleaseUnlisted()
{
    std::unordered_set<const CKeyphraseEntry*> listed(keyphrases.begin(), keyphrases.end());
    for (const auto& snapshot : keyphraseSets) listed.insert(snapshot.begin(), snapshot.end());
    std::erase_if(entries_, [&](const auto& entry) { return !listed.contains(entry.get()); });
}
