#!/usr/bin/env bash
# Peak memory and time of korvel extract on one large plain-text document, built by repeating the
# documents of DOCS_DIR up to each SIZE (in MB). The goal: a peak below the document's size plus
# 150 MB, whatever the size.
#
#   bench/large_document.sh DOCS_DIR [SIZE_MB ...]
#   bench/large_document.sh ../shared/eval/semeval2010-train/docs 200 1024
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DOCS=$(cd "$1" && pwd)
shift
SIZES=("${@:-200 1024}")
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-large.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
scratch_thesaurus Large "$WORK/thesaurus.sqlite"

for size in ${SIZES[*]}; do
  document="$WORK/large-$size.txt"
  target=$((size * 1048576))
  : >"$document"
  while (($(stat -c %s "$document") < target)); do
    find "$DOCS" -maxdepth 1 -type f -name '*.txt' -print0 | sort -z | xargs -0 cat >>"$document"
  done
  truncate -s "$target" "$document"
  /usr/bin/time -f '%M %e' -o "$WORK/time" "$KORVEL" extract --dsn Large -j 1 "$document" >/dev/null
  read -r peak seconds <"$WORK/time"
  awk -v s="$size" -v p="$peak" -v t="$seconds" 'BEGIN {
    printf "%5d MB document: peak %.0f MB resident (document + %.0f MB), %.1f s, %.1f MB/s\n",
           s, p / 1024, p / 1024 - s, t, s / t }'
  rm -f "$document"
done
