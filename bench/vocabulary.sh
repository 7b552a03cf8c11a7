#!/usr/bin/env bash
# Vocabulary import and export, and extraction with a vocabulary loaded:
# - a generated vocabulary of 40,000 concepts and about 150,000 labels (bench/make_vocabulary.py)
#   imported into a fresh thesaurus on SQLite and on PostgreSQL over loopback (wall time and peak
#   resident memory of korvel), then exported as Turtle;
# - korvel extract on DOCS_DIR against a thesaurus grown from it: without the vocabulary, with the
#   labels the import adds to the thesaurus but no concept tables, and with the vocabulary imported
#   (median of RUNS runs each).
# Starts the test databases (tests/db/start-databases.sh) for the run and stops them afterwards.
#
#   bench/vocabulary.sh DOCS_DIR [RUNS]
#   bench/vocabulary.sh ../shared/eval/semeval2010-train/docs 5
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DOCS=$(cd "$1" && pwd)
RUNS=${2:-5}
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}
WORK=$(mktemp -d /tmp/korvel-vocabulary.XXXXXX)
trap '"$ROOT/tests/db/stop-databases.sh" "$WORK/db"; rm -rf "$WORK"' EXIT
"$ROOT/tests/db/start-databases.sh" "$WORK/db" >/dev/null
export ODBCSYSINI=$WORK/db/odbc

python3 "$ROOT/bench/make_vocabulary.py" "$WORK/vocabulary.ttl"
echo "vocabulary: $(grep -c 'a skos:Concept' "$WORK/vocabulary.ttl") concepts, $(grep -c 'Label ' "$WORK/vocabulary.ttl") labels"

# timed LABEL COMMAND...: wall seconds and peak resident memory of the command.
timed() {
  local label=$1
  shift
  /usr/bin/time -f "$label: %e s, %M KB resident" "$@" >/dev/null
}

for source in KorvelTest_SQLite KorvelTest_PG; do
  "$KORVEL" thesaurus init --dsn "$source" >/dev/null
  timed "import, ${source#KorvelTest_}" "$KORVEL" vocabulary import --dsn "$source" "$WORK/vocabulary.ttl"
  timed "export, ${source#KorvelTest_}" "$KORVEL" vocabulary export --dsn "$source" "$WORK/out-$source.ttl"
done

# median_extract SOURCE: the median wall time of RUNS extractions of the documents, in ms.
median_extract() {
  local times=()
  for _ in $(seq "$RUNS"); do
    local start
    start=$(date +%s%N)
    "$KORVEL" extract --dsn "$1" -j 1 "$WORK/docs" >/dev/null
    times+=($((($(date +%s%N) - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

source "$ROOT/bench/scratch_thesaurus.sh" "$WORK/extract"
grown_thesaurus Plain "$DOCS"
cp "$WORK/thesaurus.sqlite" "$WORK/with-vocabulary.sqlite"
printf '[%s]\nDriver=SQLite3\nDatabase=%s\n' WithVocabulary "$WORK/with-vocabulary.sqlite" >>"$ODBCSYSINI/odbc.ini"
"$KORVEL" vocabulary import --dsn WithVocabulary "$WORK/vocabulary.ttl" >/dev/null
# The thesaurus the import grew, without the concept tables: what matching concepts costs beyond
# reading the labels the import added to the thesaurus.
cp "$WORK/with-vocabulary.sqlite" "$WORK/labels-only.sqlite"
sqlite3 "$WORK/labels-only.sqlite" "drop table concept_table; drop table concept_label_table; drop table concept_relation_table"
printf '[%s]\nDriver=SQLite3\nDatabase=%s\n' LabelsOnly "$WORK/labels-only.sqlite" >>"$ODBCSYSINI/odbc.ini"
without=$(median_extract Plain)
labels=$(median_extract LabelsOnly)
with=$(median_extract WithVocabulary)
awk -v a="$without" -v l="$labels" -v b="$with" 'BEGIN {
  printf "extract without vocabulary: %d ms; labels in the thesaurus only: %d ms (%+.1f %%); ", a, l, (l - a) * 100 / a
  printf "with the vocabulary: %d ms (%+.1f %% over none, %+.1f %% over its labels)\n", b, (b - a) * 100 / a, (b - l) * 100 / l
}'
