/*
 * Gives the words of a sentence their parts of speech by English rules, changing the list in
 * place. CTagger runs four passes, each over the whole list from left to right before the next
 * begins: closed-class tables, names and the dictionary; suffixes of words still Unknown;
 * hyphenated compounds and -ed adjectives; and last the words left ambiguous. The order matters
 * because later rules read the class and ambiguity of neighbouring words. Most suffix rules write
 * a trial stem into the word and ask the dictionary, so class, base and ambiguity come from the
 * last stem tried.
 */
#include "text/TagWords.h"

#include "text/Characters.h"
#include "text/PosLookup.h"
#include "text/WordTables.h"

#include <algorithm>
#include <initializer_list>

namespace {

using enum PartOfSpeech;

// Names the context rule that must still run after the suffix rules; None means that no context
// rule follows, whether or not a class was found.
enum class SuffixResult { None, Plural, Ing, Ed };

/// The word list with the neighbourhood questions the rules ask.
class CTagger {
public:
    CTagger(const IDictionary& dictionary, std::vector<CWordInf>& words, bool mixedCase, CSpellings& spellings)
        : dict_(dictionary), words_(words), spellings_(spellings), mixedCase_(mixedCase)
    {
    }

    void Run()
    {
        for (std::size_t i = 0; i < words_.size(); ++i) TagClosedClassOrDictionary(i);
        for (std::size_t i = 0; i < words_.size(); ++i)
            if (words_[i].Is(Unknown)) TagBySuffix(i);
        for (std::size_t i = 0; i < words_.size(); ++i) {
            if (words_[i].Is(Unknown) && IsHyphenatedCompound(words_[i].Surface())) TagCompound(i);
            EdAdjectiveRule(words_[i]);
        }
        for (std::size_t i = 0; i < words_.size(); ++i) Disambiguate(i);
    }

private:
    bool IsFirst(std::size_t i) const { return i == 0; }
    bool IsLast(std::size_t i) const { return i + 1 == words_.size(); }
    // Neither Prev nor Next checks its range: a rule must exclude the first or last word before it
    // calls them.
    CWordInf& Prev(std::size_t i) { return words_[i - 1]; }
    CWordInf& Next(std::size_t i) { return words_[i + 1]; }

    /// Sets the surface text to `stem` and classes it from the dictionary; true when unambiguous.
    bool TryStem(CWordInf& word, std::string_view stem)
    {
        word.SetSurface(stem);
        // A stem the dictionary does not know also gives true, with class Unknown, so callers test
        // the class as well.
        return TagFromDictionary(dict_, word);
    }

    // Pass A ----------------------------------------------------------------------------------

    static bool IsAuxiliaryBe(std::string_view text)
    {
        // The comparison minds case: "ARE", like "was", goes on to the later tests.
        for (std::string_view form : {"are", "Are", "am", "Am", "Is", "is"})
            if (text == form) return true;
        return false;
    }

    /// A capitalised word read as a name: all capitals, or an initial capital not at a sentence start.
    static bool IsCapitalisedName(const CWordInf& prev, const CWordInf& word)
    {
        const std::string_view text = word.Surface();
        // Both readings start with a capital: most words are told at their first character.
        if (!IsUpper(FirstCharacter(text).code)) return false;
        bool capitals = true;
        for (std::size_t at = 0; at < text.size();) {
            const Character c = FirstCharacter(text.substr(at));
            if (!IsLetter(c.code)) return false;
            capitals = capitals && IsUpper(c.code);
            at += c.size;
        }
        if (capitals) return true;
        // After a sentence end a capital says nothing: "Paris" is a name after "," but not after
        // ".", while "NASA" has already passed as all capitals.
        const std::string_view before = prev.Surface();
        return before != "." && before != "!" && before != "?";
    }

    void TagClosedClassOrDictionary(std::size_t i)
    {
        CWordInf& word = words_[i];
        const std::string_view text = word.Surface();
        // One mask answers for all the tables and may have several bits set, so the order of the
        // tests below decides: a pronoun that is also a determiner becomes a Pronoun.
        const unsigned closed = ClosedClasses(text);
        word.SetSurfaceTables(closed);
        if (closed & kPunctuationWord) {
            word.SetClass(Punctuation);
        } else if (closed & kPronounWord) {
            word.SetClass(Pronoun);
        } else if ((closed & kModalWord) && (EqualsIgnoreCase(text, "can") || EqualsIgnoreCase(text, "can't") ||
                                             EqualsIgnoreCase(text, "cannot") || text == "may")) {
            // "may" is matched in lower case only, so "May" goes on to the later tests, while
            // "can" counts in any case.
            word.SetClass(Verb);
            word.SetAmbiguous(false);
        } else if ((closed & kBeWord) && IsAuxiliaryBe(text)) {
            // IngContextRule looks for this base: after "is", an -ing word with an ambiguous stem
            // becomes VerbIng.
            word.SetBase("be");
            word.SetClass(Verb);
            word.SetAmbiguous(false);
        } else if (!ContainsLetter(text)) {
            word.SetClass(Number);
        } else if (TagClosedClass(word, closed)) {
            // a conjunction, preposition or determiner
        } else if (i > 0 && mixedCase_ && IsCapitalisedName(Prev(i), word)) {
            // Names skip the dictionary. The rule needs mixed-case text, since in a text all in
            // capitals nearly every word would pass as a name, and a word before it, which
            // IsCapitalisedName reads.
            word.SetClass(Noun);
            word.SetAmbiguous(false);
        } else if (TagFromDictionary(dict_, word) && word.Is(Noun) && !EqualsIgnoreCase(word.Base(), text)) {
            word.SetClass(NounPlural);  // an irregular plural such as "mice"
        }
    }

    /// Conjunction, then preposition, then determiner: a later table overrides an earlier one.
    static bool TagClosedClass(CWordInf& word, unsigned closed)
    {
        bool matched = false;
        if (closed & kConjunctionWord) word.SetClass(Conjunction), matched = true;
        if (closed & kPrepositionWord) word.SetClass(Preposition), matched = true;
        if (closed & kDeterminerWord) word.SetClass(Determiner), matched = true;
        return matched;
    }

    // Pass B ----------------------------------------------------------------------------------

    void TagBySuffix(std::size_t i)
    {
        CWordInf& word = words_[i];
        const std::string_view surface = word.Surface();
        const SuffixResult result = SuffixRules(word, surface);
        // The suffix rules may have left a trial stem as the surface. The full text must be back
        // before the context rules run, because they compare the surfaces of neighbours; class,
        // base and ambiguity stay as the last trial set them.
        word.SetSurface(surface);
        switch (result) {
        case SuffixResult::Plural: PluralContextRule(i); break;
        case SuffixResult::Ing:
            IngContextRule(i);
            // The context rule may leave the class of the stem in place, for example beside an
            // ambiguous neighbour; a verb stem then still has to be marked as an -ing form.
            if (word.Is(Verb)) word.SetClass(VerbIng);
            break;
        case SuffixResult::Ed: EdContextRule(i); break;
        case SuffixResult::None: break;
        }
    }

    // Leaving the switch by break ends the work on the word, while a returned suffix asks for its
    // context rule. The word cannot be empty here: only words containing a letter are still
    // Unknown after the first pass.
    SuffixResult SuffixRules(CWordInf& word, std::string_view s)
    {
        // n counts characters; the suffixes the rules look at are ASCII, so their bytes are
        // their characters.
        const std::size_t n = IsAscii(s) ? s.size() : CharacterCount(s);
        const auto without = [&](std::size_t count) { return WithoutLastCharacters(s, count); };
        switch (ToAsciiLower(s.back())) {
        case 's':
            if (n <= 3) break;
            // "cats" gives "cat": if that is only a noun, the word is a plural and done. A stem
            // that is both noun and verb is left to PluralContextRule, and an unknown stem passes
            // through that rule unchanged.
            if (TryStem(word, without(1))) {
                if (word.Is(Noun)) { word.SetClass(NounPlural); break; }
                if (word.Is(Verb)) break;
            }
            return SuffixResult::Plural;
        case 'g': {
            if (n <= 4 || !EqualsIgnoreCase(s.substr(n - 3), "ing")) break;
            const std::string_view stemA = without(3);
            const bool unambiguous = TryStem(word, stemA);
            if (unambiguous && word.Is(Verb)) { word.SetClass(VerbIng); break; }
            // A stem with several classes, such as a noun that is also a verb, is decided by the
            // neighbours.
            if (!unambiguous) return SuffixResult::Ing;
            // Positions count from 0 at the end: "running" has "n" at 3 and 4, so "run" is tried
            // next. Without a doubled letter the outcome of the first trial stands.
            if (n <= 6 || CharacterFromEnd(s, 3) != CharacterFromEnd(s, 4)) break;
            if (TryStem(word, without(4)) && word.Is(Verb)) { word.SetClass(VerbIng); break; }
            if (TryStem(word, spellings_.Join(stemA, "e")) && word.Is(Verb)) word.SetClass(VerbIng);
            return SuffixResult::Ing;
        }
        case 'd':
            if (n < 4) break;
            // "baked" tries "bak" and then, on the next line, "bake". If neither is purely a verb,
            // the second trial's reading is what EdContextRule gets.
            if (s[s.size() - 2] == 'e' && TryStem(word, without(2)) && word.Is(Verb)) break;
            if (TryStem(word, without(1)) && word.Is(Verb)) break;
            return SuffixResult::Ed;
        case 'r':
            // Comparatives and superlatives only ask about the stem and never write it into the
            // word, so a failed test leaves the word Unknown as it was.
            if (n > 4 && ToAsciiLower(s[s.size() - 2]) == 'e' && HasAdjectiveReading(dict_, without(2))) {
                word.SetBase(without(2));
                word.SetClass(Adj);
            }
            break;
        case 't':
            if (n > 4 && EqualsIgnoreCase(s.substr(s.size() - 3, 2), "es")) {
                // "tallest" gives "tall"; "nicest" gives "nic", which fails, and then "nice". The
                // added "e" makes a text that is no part of the word, so it has to come from
                // spellings_.
                const std::string_view stem = without(3);
                if (HasAdjectiveReading(dict_, stem)) {
                    word.SetBase(stem);
                    word.SetClass(Adj);
                } else if (const std::string_view withE = spellings_.Join(stem, "e");
                           HasAdjectiveReading(dict_, withE)) {
                    word.SetBase(withE);
                    word.SetClass(Adj);
                }
            }
            break;
        }
        return SuffixResult::None;
    }

    void PluralContextRule(std::size_t i)
    {
        CWordInf& word = words_[i];
        // Stops unknown stems too, since they are not ambiguous: they keep class Unknown.
        if (!word.Ambiguous()) return;
        if (IsFirst(i) || IsLast(i)) {
            word.SetClass(NounPlural);
        } else if (Prev(i).IsAnyOf(Verb, Punctuation, Determiner, Conjunction, Preposition, Pronoun) ||
                   (Prev(i).IsAnyOf(Noun, NounPlural) && Next(i).Is(Verb))) {
            word.SetClass(NounPlural);
        }
        // Elsewhere the best class of the stem stands, and a noun is made plural because the word
        // ends in -s.
        if (word.Is(Noun)) word.SetClass(NounPlural);
    }

    void IngContextRule(std::size_t i)
    {
        CWordInf& word = words_[i];
        if (!word.Ambiguous()) return;
        if (IsFirst(i) || IsLast(i)) {
            word.SetClass(VerbIng);
            return;
        }
        const CWordInf& prev = Prev(i);
        const CWordInf& next = Next(i);
        // An ambiguous neighbour is no evidence, so the stem's class stays. The next word has not
        // had its own suffix pass yet and may still be Unknown, which counts below as neither noun
        // nor adjective.
        if (prev.Ambiguous() || next.Ambiguous()) return;
        // After "the", an -ing word before a noun modifies it and becomes Adj; before a
        // preposition, as in "the testing of", it becomes a Noun.
        if (prev.IsAnyOf(Adj, Determiner, Pronoun))
            word.SetClass(next.IsAnyOf(Adj, NounPlural, Noun) ? Adj : Noun);
        else if (prev.Is(NounPlural))
            word.SetClass(VerbIng);
        else if (prev.Is(Noun))
            word.SetClass(next.Is(Punctuation) ? Noun : VerbIng);
        else
            word.SetClass(EqualsIgnoreCase(prev.Base(), "be") ? VerbIng : Adj);
    }

    void EdContextRule(std::size_t i)
    {
        CWordInf& word = words_[i];
        if (!word.Ambiguous()) return;
        if (IsFirst(i)) {
            word.SetClass(Verb);
            return;
        }
        const CWordInf& prev = Prev(i);
        bool verb = false;
        for (std::string_view auxiliary : {"is", "are", "am", "was", "were", "have", "has", "had", "been"})
            verb = verb || EqualsIgnoreCase(prev.Surface(), auxiliary);
        // A noun before the word, an irregular verb form before it or "by" after it also marks a
        // verb. Next is read only when the word is not the last.
        verb = verb || prev.IsAnyOf(NounPlural, Noun) ||
               (prev.Is(Verb) && !IrregularVerbBase(dict_, prev.Surface()).empty()) ||
               (!IsLast(i) && EqualsIgnoreCase(Next(i).Surface(), "by"));
        // Without any of these signs the class from the stem's best score remains.
        if (verb) word.SetClass(Verb);
    }

    // Pass C ----------------------------------------------------------------------------------

    /// "e-mail", "3-D": at least three characters, not starting with '-', with a letter on a side of
    /// the first '-'.
    static bool IsHyphenatedCompound(std::string_view text)
    {
        if (text.size() < 3 || text.front() == '-') return false;
        const auto hyphen = text.find('-');
        if (hyphen == std::string_view::npos) return false;
        return ContainsLetter(text.substr(0, hyphen)) || ContainsLetter(text.substr(hyphen + 1));
    }

    void TagCompound(std::size_t i)
    {
        CWordInf& word = words_[i];
        word.SetBase(word.Surface());
        // A compound before a noun modifies it, as in "low-cost system". A next word still Unknown
        // counts as a noun, so of two compounds in a row, both Unknown, the first becomes Adj.
        if (IsLast(i))
            word.SetClass(Noun);
        else
            word.SetClass(Next(i).IsAnyOf(NounPlural, Noun, Unknown) ? Adj : Noun);
    }

    /// An adjective ending in -d that is the past form of a verb becomes that verb.
    void EdAdjectiveRule(CWordInf& word)
    {
        const std::string_view s = word.Surface();
        // The byte length is tested first because it is cheap and never less than the number of
        // characters.
        if (!word.Is(Adj) || ToAsciiLower(s.back()) != 'd' || s.size() <= 4 || CharacterCount(s) <= 4) return;
        const auto becomeVerb = [&](std::string_view stem) {
            // A verb reading is enough here, even if the stem is a noun as well; the suffix pass
            // asks for a stem that is purely a verb.
            if (!HasVerbReading(dict_, stem)) return false;
            word.SetBase(stem);
            word.SetClass(Verb);
            word.SetAmbiguous(false);
            return true;
        };
        // The stems are tried from the shortest cut on: "planned" fails as "plann" and "planne",
        // then its doubled "n" leads to "plan".
        if (ToAsciiLower(s[s.size() - 2]) == 'e' && becomeVerb(s.substr(0, s.size() - 2))) return;
        if (becomeVerb(s.substr(0, s.size() - 1))) return;
        // a doubled letter before the last two, as in "planned"
        if (EqualsIgnoreCase(CharacterFromEnd(s, 3), CharacterFromEnd(s, 2))) becomeVerb(WithoutLastCharacters(s, 3));
    }

    // Pass D ----------------------------------------------------------------------------------

    void Disambiguate(std::size_t i)
    {
        CWordInf& word = words_[i];
        if (word.Is(Adj)) EdAdjectiveRule(word);
        // Going from left to right, a word settled here can serve as the settled left neighbour of
        // the next one.
        if (!word.Ambiguous()) return;
        if (word.Is(Noun))
            DisambiguateNoun(i);
        else if (word.Is(Verb))
            DisambiguateVerb(i);
    }

    void DisambiguateNoun(std::size_t i)
    {
        CWordInf& word = words_[i];
        if (IsFirst(i) && !IsLast(i)) {
            const CWordInf& next = Next(i);
            // An opening word such as "Watch" in "Watch the road" becomes a verb if the dictionary
            // also knows it as one.
            if (HasVerbReading(dict_, word.Surface()) && !next.Ambiguous() &&
                next.IsAnyOf(Preposition, Determiner, Pronoun)) {
                word.SetClass(Verb);
                word.SetAmbiguous(false);
            }
            return;
        }
        if (IsFirst(i) || IsLast(i)) return;
        const CWordInf& prev = Prev(i);
        const CWordInf& next = Next(i);
        if (prev.Ambiguous() || next.Ambiguous()) return;
        // Only the ambiguity is cleared: after a determiner, as in "the watch", Noun was already
        // the right class.
        if (prev.Is(Determiner) || (prev.Is(Adj) && next.IsAnyOf(Verb, Adv, NounPlural, Noun)))
            word.SetAmbiguous(false);
    }

    void DisambiguateVerb(std::size_t i)
    {
        CWordInf& word = words_[i];
        if (IsFirst(i) && IsLast(i)) return;
        if (IsFirst(i)) {
            const CWordInf& next = Next(i);
            // An opening word directly before a settled verb is taken as its subject, hence a
            // noun.
            if (HasNounReading(dict_, word.Surface()) && !next.Ambiguous() && next.Is(Verb)) {
                word.SetClass(Noun);
                word.SetAmbiguous(false);
            }
            return;
        }
        const CWordInf& prev = Prev(i);
        if (IsLast(i)) {
            // At the end of the sentence no object can follow, so "the run" ends in a noun,
            // provided the dictionary has that reading.
            if (HasNounReading(dict_, word.Surface()) &&
                ((!prev.Ambiguous() && prev.IsAnyOf(Verb, Adj)) || prev.Is(Determiner))) {
                word.SetClass(Noun);
                word.SetAmbiguous(false);
            }
            return;
        }
        const CWordInf& next = Next(i);
        if (prev.Ambiguous() || next.Ambiguous()) return;
        const auto settle = [&](PartOfSpeech cls) {
            word.SetClass(cls);
            word.SetAmbiguous(false);
        };
        if (prev.Is(Determiner)) {
            // In "the run is" the word stands between determiner and verb and must be the noun.
            // Before an adjective it becomes Adj if it has that reading, otherwise Adv.
            if (next.Is(Verb))
                settle(Noun);
            else if (next.Is(Adj))
                settle(HasAdjectiveReading(dict_, word.Surface()) ? Adj : Adv);
        } else if (prev.Is(Adj)) {
            // After an adjective the next word decides in the same way: a verb makes this word a
            // noun, a noun makes it a modifier. In other contexts it stays an ambiguous verb.
            if (next.Is(Verb))
                settle(Noun);
            else if (next.IsAnyOf(NounPlural, Noun))
                settle(Adj);
        }
    }

    const IDictionary& dict_;
    // No pass adds or removes words, so the references the rules hold to a word and its neighbours
    // stay valid.
    std::vector<CWordInf>& words_;
    CSpellings& spellings_;
    // Used only in the first pass, to allow reading capitalised words as names.
    bool mixedCase_;
};

}  // namespace

void TagWords(const IDictionary& dictionary, std::vector<CWordInf>& words, bool mixedCase, CSpellings& spellings)
{
    // The tagger lives for this one call; the joined spellings belong to the caller and outlast
    // it.
    CTagger(dictionary, words, mixedCase, spellings).Run();
}
