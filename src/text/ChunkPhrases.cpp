#include "text/ChunkPhrases.h"

#include "text/Ascii.h"
#include "text/PosLookup.h"
#include "text/TagWords.h"
#include "text/WordTables.h"

namespace {

using enum PartOfSpeech;

/// Walks the tagged words with a cursor; every word the cursor passes is consumed.
class CChunker {
public:
    CChunker(const IDictionary& dictionary, const std::vector<CWordInf>& words) : dict_(dictionary), words_(words) {}

    PhraseCandidates Run()
    {
        bool goOn = true;
        while (goOn && cursor_ < words_.size()) {
            const std::size_t start = cursor_++;
            const CWordInf& w = words_[start];
            if (IsStopWord(w.Base())) continue;
            if (w.Is(Determiner))
                goOn = DeterminerPhrase();
            else if (w.Is(Adj))
                goOn = AdjectivePhrase(start);
            else if (w.IsAnyOf(Noun, NounPlural))
                NounPhrase(start);
        }
        return std::move(found_);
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

    void Start(std::string_view text, const CWordInf& word, std::string_view label)
    {
        text_ = text;
        bases_ = word.Base();
        tags_ = label;
    }

    void Add(std::string_view text, const CWordInf& word)
    {
        ((text_ += ' ') += text);
        ((bases_ += ' ') += word.Base());
        ((tags_ += ' ') += Label(word.Class()));
    }

    void Emit()
    {
        found_.phrases.emplace_back(TrimSpaces(text_));
        found_.bases.emplace_back(TrimSpaces(bases_));
        found_.tags.push_back(tags_);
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
        while (cursor_ < words_.size() &&
               !(words_[cursor_].IsAnyOf(Adj, NounPlural, Noun) && !IsStopWord(words_[cursor_].Base())))
            ++cursor_;
        if (cursor_ == words_.size()) return false;
        const std::size_t head = cursor_++;
        Start(PhraseForm(head), words_[head], Label(words_[head].Class()));
        bool hasNoun = !words_[head].Is(Adj);
        while (cursor_ < words_.size()) {
            const std::size_t x = cursor_++;
            if (words_[x].IsAnyOf(Punctuation, Verb) || IsStopWord(words_[x].Base())) break;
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
            if (IsStopWord(word.Base()) ||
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
            Add(words_[x].Is(Noun) ? std::string_view(words_[x].Surface()) : PhraseForm(x), words_[x]);
        }
        if (!IsStopWord(TrimSpaces(text_))) Emit();
    }

    const IDictionary& dict_;
    const std::vector<CWordInf>& words_;
    std::size_t cursor_ = 0;
    std::string text_, bases_, tags_;
    PhraseCandidates found_;
};

}  // namespace

PhraseCandidates ChunkPhrases(const IDictionary& dictionary, std::vector<CWordInf>& words, bool mixedCase)
{
    TagWords(dictionary, words, mixedCase);
    return ChunkTaggedWords(dictionary, words);
}

PhraseCandidates ChunkTaggedWords(const IDictionary& dictionary, const std::vector<CWordInf>& words)
{
    return CChunker(dictionary, words).Run();
}
