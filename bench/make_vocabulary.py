#!/usr/bin/env python3
"""Writes a SKOS vocabulary in Turtle for the vocabulary benchmarks: one scheme and CONCEPTS concepts
(default 40,000), each with an English and a Finnish preferred label, one or two English alternative
labels and, for every fourth, a hidden label (about 150,000 labels in all), a notation, a broader
concept among the earlier ones and, for every tenth, a related one. The labels are made of words
of the English samples, so that extraction meets some of them.

    bench/make_vocabulary.py OUT.ttl [CONCEPTS]
"""
import random
import sys

WORDS = ("data text index term query phrase library thesaurus concept vocabulary document search "
         "retrieval extraction keyphrase graph network model learning semantic web crawler page "
         "metadata record catalogue subject heading classification notation scheme registry archive "
         "collection digital corpus token stem lemma noun verb tagger parser sentence paragraph title "
         "abstract author citation journal article review ranking weight frequency score feature").split()


def label(rng, words):
    return " ".join(rng.choice(WORDS) for _ in range(words))


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40000
    rng = random.Random(7)
    with open(out, "w", encoding="utf-8") as turtle:
        turtle.write("@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n"
                     "@prefix dct: <http://purl.org/dc/terms/> .\n"
                     "@prefix ex: <http://example.org/bench/> .\n\n"
                     'ex:scheme a skos:ConceptScheme ; dct:title "Benchmark vocabulary"@en .\n\n')
        for n in range(count):
            lines = [f"ex:c{n} a skos:Concept ; skos:inScheme ex:scheme",
                     f'skos:prefLabel "{label(rng, rng.randint(1, 3))} {n}"@en',
                     f'skos:prefLabel "käsite {n}"@fi',
                     f'skos:notation "{n // 1000}.{n % 1000}"']
            for _ in range(rng.randint(1, 2)):
                lines.append(f'skos:altLabel "{label(rng, rng.randint(1, 3))}"@en')
            if n % 4 == 0:
                lines.append(f'skos:hiddenLabel "{label(rng, 2)}x"@en')
            if n == 0:
                lines.append("skos:topConceptOf ex:scheme")
            else:
                lines.append(f"skos:broader ex:c{rng.randrange(n)}")
            if n % 10 == 9:
                lines.append(f"skos:related ex:c{rng.randrange(n)}")
            turtle.write(" ;\n  ".join(lines) + " .\n")


main()
