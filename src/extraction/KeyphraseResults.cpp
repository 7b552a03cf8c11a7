#include "extraction/KeyphraseResults.h"

CKeyphraseEntry* CFileResult::NewEntry(CKeyphraseEntry entry)
{
    entries_.push_back(std::make_unique<CKeyphraseEntry>(std::move(entry)));
    return entries_.back().get();
}
