#!/usr/bin/env bash
# Whole-process speed of korvel extract: process start, dictionary load, thesaurus read, analysis,
# weighing and keyphrase files, timed as the user meets them, with one and with two threads.
#
#   bench/extract_process.sh DOCS_DIR [RUNS]
#   bench/extract_process.sh ../shared/eval/semeval2010-train/docs 7
#
# The thesaurus is grown first from DOCS_DIR itself (korvel extract --update-thesaurus on a copy),
# so that its lookups find phrases. Prints the median wall time of RUNS runs (default 7) per -j and
# the throughput over the documents' bytes. The machine's other load shows in the figures.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DOCS=$(cd "$1" && pwd)
RUNS=${2:-7}
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
grown_thesaurus Speed "$DOCS"
rows=$(sqlite3 "$WORK/thesaurus.sqlite" "select (select count(*) from keyword_table) + (select count(*) from keyphrase_table)")
bytes=$(find "$WORK/docs" -path '*/keyphrase_outputs' -prune -o -type f -print0 | du -cb --files0-from=- | tail -1 | cut -f1)
echo "documents: $bytes bytes; thesaurus: $rows rows"

for threads in 1 2; do
  times=()
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$KORVEL" extract --dsn Speed -j "$threads" "$WORK/docs" >/dev/null
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  awk -v t="$threads" -v ms="$median" -v b="$bytes" 'BEGIN {printf "-j %d: %d ms, %.1f MB/s\n", t, ms, b / 1048576 / (ms / 1000)}'
done
