// Page rendering of the document text view: a 1 MB plain-text document and a 1 MB HTML document
// with 50 keyphrases coloured, about a third of them known to the thesaurus. Goal: well under
// 100 ms a page.
//
//   build/bin/bench_page_rendering [--benchmark_filter=...]

#include "views/DocumentPages.h"
#include "views/PhraseColouring.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr std::size_t kDocumentBytes = 1024 * 1024;

// The order matters: the first 16 entries are the function words that Phrases skips by starting at
// index 16, "retrieval". Each entry must begin with a lower-case ASCII letter, because Prose
// capitalises by arithmetic.
const std::vector<std::string> kWords = {
    "the",       "of",        "and",        "a",          "to",         "in",        "is",         "that",
    "for",       "with",      "as",         "on",         "by",         "this",      "from",       "are",
    "retrieval", "document",  "keyphrase",  "extraction", "thesaurus",  "index",     "term",       "weight",
    "query",     "search",    "engine",     "corpus",     "sentence",   "noun",      "phrase",     "frequency",
    "model",     "relevance", "feedback",   "user",       "concept",    "hierarchy", "domain",     "knowledge",
    "text",      "mining",    "collection", "vector",     "space",      "language",  "processing", "system",
    "result",    "ranking",   "precision",  "recall",     "evaluation", "method",    "data",       "network",
};

/// English-like prose: sentences of 6 to 24 words ending with '.', now and then a paragraph break.
std::string Prose(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> word(0, kWords.size() - 1);
    // The draw counts the words added after the first one, so a draw of 6 gives a sentence of
    // seven words.
    std::uniform_int_distribution<int> length(6, 24);
    std::string text;
    while (text.size() < kDocumentBytes) {
        std::string sentence = kWords[word(random)];
        // Shifts an ASCII letter from lower to upper case: 't' - 'a' + 'A' is 'T'.
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
        for (int i = length(random); i > 0; --i) sentence += " " + kWords[word(random)];
        text += sentence + (random() % 6 == 0 ? ".\n\n" : ". ");
    }
    return text;
}

/// 50 phrases of two or three of the prose's words (so they occur), every third one known.
PagePhrases Phrases(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> word(16, kWords.size() - 1);  // not the function words
    PagePhrases phrases;
    // The number of phrases so far serves as the index of the next one, so the tests below see 0
    // to 49.
    while (phrases.keyphrases.size() < 50) {
        std::string phrase = kWords[word(random)] + " " + kWords[word(random)];
        // Indexes 0, 4, 8 up to 48 get a third word, which makes 13 of the 50 phrases longer.
        if (phrases.keyphrases.size() % 4 == 0) phrase += " " + kWords[word(random)];
        // Indexes 0, 3, 6 up to 48 are known, 17 in all. The copy has to be taken before the
        // phrase is moved into the list below.
        if (phrases.keyphrases.size() % 3 == 0) phrases.known.push_back(phrase);
        phrases.keyphrases.push_back(std::move(phrase));
    }
    phrases.userPhrases = {"text mining", "search engine"};
    return phrases;
}

/// The prose as a page: paragraphs, emphasis, links with attributes, entities and a script.
std::string HtmlPage(const std::string& prose)
{
    // Words of the phrases also stand in the title, the script and, further down, the link
    // addresses, so the page holds them outside its running text too.
    std::string page =
        "<html><head><title>text mining retrieval</title><style>p.text { color: red }</style></head><body>\n"
        "<script>var document = 'text mining'; if (a < b) { retrieval(); }</script>\n<p>";
    std::size_t words = 0;
    for (std::size_t at = 0; at < prose.size();) {
        // After the last space find returns npos, which the minimum turns into the end of the
        // prose. The final piece is then still taken, and space + 1 lies past the end and stops
        // the loop.
        const std::size_t space = std::min(prose.find(' ', at), prose.size());
        const std::string word = prose.substr(at, space - at);
        // Counting starts at 1, so words 41 and 82 are bold and word 97 is a link. The link test
        // comes first and wins where both match, as at word 3,977.
        if (++words % 97 == 0)
            page +=
                "<a href=\"https://example.org/text/mining?q=" + word + "&amp;x=1\" class=\"term\">" + word + "</a>";
        else if (words % 41 == 0)
            page += "<b>" + word + "</b> &amp;";
        else if (word.ends_with(".\n\n"))
            page += word.substr(0, word.size() - 2) + "</p>\n<p>";
        else
            page += word;
        // Puts back the space at which the prose was split.
        page += ' ';
        at = space + 1;
    }
    return page + "</p></body></html>\n";
}

struct Documents {
    std::string prose;
    std::string html;
    PagePhrases phrases;
};

// Made once, on the first call, which each benchmark makes before its timed loop. The page is
// built from the prose, and the phrases continue the same random sequence, so changing the order
// of these steps changes the input.
const Documents& TestDocuments()
{
    static const Documents documents = [] {
        std::mt19937 random(7);
        Documents made;
        made.prose = Prose(random);
        made.html = HtmlPage(made.prose);
        made.phrases = Phrases(random);
        return made;
    }();
    return documents;
}

void BM_TextDocumentPage(benchmark::State& state)
{
    const Documents& documents = TestDocuments();
    // The argument carries the display mode as a number, turned back into the enum here.
    const auto mode = static_cast<DisplayMode>(state.range(0));
    std::size_t pageBytes = 0;
    for (auto _ : state) {
        const std::string page = TextDocumentPage(documents.prose, "/docs/prose.txt", documents.phrases, mode);
        pageBytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    // This is the size of the page produced, while the throughput below counts the bytes of the
    // prose that went in.
    state.counters["page_MB"] = static_cast<double>(pageBytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documents.prose.size()));
}
BENCHMARK(BM_TextDocumentPage)
    ->Arg(static_cast<int>(DisplayMode::FullText))
    ->Arg(static_cast<int>(DisplayMode::RelevantSentences))
    ->Unit(benchmark::kMillisecond);

void BM_HtmlDocumentPage(benchmark::State& state)
{
    const Documents& documents = TestDocuments();
    std::size_t pageBytes = 0;
    for (auto _ : state) {
        const std::string page = HtmlDocumentPage(documents.html, documents.phrases);
        pageBytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = static_cast<double>(pageBytes) / (1024.0 * 1024.0);
    // Counts the HTML with its markup, so an iteration here stands for more bytes than one over
    // the plain prose.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documents.html.size()));
}
BENCHMARK(BM_HtmlDocumentPage)->Unit(benchmark::kMillisecond);

/// The whole document coloured in one piece, without the sentence splitting of the text page.
void BM_ColourPlainText(benchmark::State& state)
{
    const Documents& documents = TestDocuments();
    for (auto _ : state) {
        const std::string page = ColourPhrases(documents.prose, TextKind::PlainText, documents.phrases);
        benchmark::DoNotOptimize(page.data());
    }
    // Counts the same bytes as the text page benchmark, so the two throughputs can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documents.prose.size()));
}
BENCHMARK(BM_ColourPlainText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
