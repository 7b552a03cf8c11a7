#include "text/ChunkPhrases.h"

#include "text/Characters.h"
#include "text/PosLookup.h"
#include "text/SentenceParser.h"
#include "text/WordTables.h"

using enum PartOfSpeech;

bool HasStopWordBase(const CWordInf& word)
{
    const auto surfaceTables = word.SurfaceTables();
    const bool baseIsSurface = word.Base().data() == word.Surface().data() && word.Base().size() == word.Surface().size();
    return surfaceTables && baseIsSurface ? (*surfaceTables & kStopWord) != 0 : IsStopWord(word.Base());
}

/// One sentence's walk over the tagged words with a cursor; every word the cursor passes is consumed.
class CPhraseChunker::CRun {
public:
    CRun(const IDictionary& dictionary, const std::vector<CWordInf>& words, const std::vector<char>& stopBases,
         PhraseCandidates& found)
        : dict_(dictionary), words_(words), stopBases_(stopBases), found_(found)
    {
    }

    void Run()
    {
        bool goOn = true;
        while (goOn && cursor_ < words_.size()) {
            const std::size_t start = cursor_++;
            const CWordInf& w = words_[start];
            if (stopBases_[start]) continue;
            if (w.Is(Determiner))
                goOn = DeterminerPhrase();
            else if (w.Is(Adj))
                goOn = AdjectivePhrase(start);
            else if (w.IsAnyOf(Noun, NounPlural))
                NounPhrase(start);
        }
        Drop();  // a phrase begun but not emitted
    }

private:
    bool IsLast(std::size_t i) const { return i + 1 == words_.size(); }

    /// The word after x exists, is not the sentence's last word, and is a noun.
    bool NounFollows(std::size_t x) const
    {
        return x + 1 < words_.size() && !IsLast(x + 1) && words_[x + 1].IsAnyOf(Noun, NounPlural);
    }

    /// A plural keeps its written form inside a longer noun run, and so does an irregular noun;
    /// otherwise a word is normalised to its base form.
    std::string_view PhraseForm(std::size_t x) const
    {
        const CWordInf& word = words_[x];
        if ((word.Is(NounPlural) && NounFollows(x)) || IsIrregularNoun(dict_, word.Surface())) return word.Surface();
        return word.Base();
    }

    // A phrase is built in place at the end of the found lists, and sealed there or dropped.
    // No word form is empty, so a phrase has no spaces at its ends to trim.

    void Start(std::string_view text, const CWordInf& word, std::string_view label)
    {
        Drop();
        found_.phrases.Append(text);
        found_.bases.Append(word.Base());
        found_.tags.Append(label);
    }

    void Add(std::string_view text, const CWordInf& word)
    {
        found_.phrases.Append(' ');
        found_.phrases.Append(text);
        found_.bases.Append(' ');
        found_.bases.Append(word.Base());
        found_.tags.Append(' ');
        found_.tags.Append(Label(word.Class()));
    }

    void Emit()
    {
        found_.phrases.Seal();
        found_.bases.Seal();
        found_.tags.Seal();
    }

    void Drop()
    {
        found_.phrases.Discard();
        found_.bases.Discard();
        found_.tags.Discard();
    }

    /// Modifiers are taken until the first noun; after it, nouns only.
    enum class Take { Added, Ended };
    Take TakeModifierOrNoun(std::size_t x, bool& hasNoun)
    {
        const CWordInf& word = words_[x];
        if (word.IsAnyOf(Noun, NounPlural)) {
            hasNoun = true;
        } else if (hasNoun) {
            return Take::Ended;
        }
        Add(PhraseForm(x), word);
        return Take::Added;
    }

    /// Returns false when the sentence has no more phrases to give.
    bool DeterminerPhrase()
    {
        while (cursor_ < words_.size() && !(words_[cursor_].IsAnyOf(Adj, NounPlural, Noun) && !stopBases_[cursor_]))
            ++cursor_;
        if (cursor_ == words_.size()) return false;
        const std::size_t head = cursor_++;
        Start(PhraseForm(head), words_[head], Label(words_[head].Class()));
        bool hasNoun = !words_[head].Is(Adj);
        while (cursor_ < words_.size()) {
            const std::size_t x = cursor_++;
            if (words_[x].IsAnyOf(Punctuation, Verb) || stopBases_[x]) break;
            if (TakeModifierOrNoun(x, hasNoun) == Take::Ended) break;
        }
        if (hasNoun) Emit();
        return true;
    }

    bool AdjectivePhrase(std::size_t w)
    {
        Start(words_[w].Surface(), words_[w], "Adj");
        if (IsLast(w) || IsLast(w + 1)) return false;
        bool hasNoun = false;
        bool reachedLast = false;
        while (true) {
            if (IsLast(cursor_)) {
                // The sentence's last word ends the phrase unexamined, and with it the sentence.
                ++cursor_;
                reachedLast = true;
                break;
            }
            const std::size_t x = cursor_++;
            const CWordInf& word = words_[x];
            if (stopBases_[x] ||
                word.IsAnyOf(Determiner, Adv, Conjunction, Preposition, Pronoun, Punctuation, Verb))
                break;
            if (TakeModifierOrNoun(x, hasNoun) == Take::Ended) break;
        }
        if (hasNoun) Emit();
        return !reachedLast;
    }

    void NounPhrase(std::size_t w)
    {
        Start(words_[w].Surface(), words_[w], Label(words_[w].Class()));
        while (cursor_ < words_.size() && words_[cursor_].IsAnyOf(Noun, NounPlural)) {
            const std::size_t x = cursor_++;
            Add(words_[x].Is(Noun) ? words_[x].Surface() : PhraseForm(x), words_[x]);
        }
        if (!IsStopWord(found_.phrases.Open())) Emit();
    }

    const IDictionary& dict_;
    const std::vector<CWordInf>& words_;
    const std::vector<char>& stopBases_;
    PhraseCandidates& found_;
    std::size_t cursor_ = 0;
};

void CPhraseChunker::Chunk(const std::vector<CWordInf>& words, PhraseCandidates& found)
{
    // The rules ask again and again whether a base form is a stop word: each is looked up once.
    stopBases_.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) stopBases_[i] = HasStopWordBase(words[i]);
    CRun(dict_, words, stopBases_, found).Run();
}
