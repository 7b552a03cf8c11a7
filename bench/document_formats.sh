#!/usr/bin/env bash
# The document readers against their goals, on documents made from the development sets:
# - quality: F1@5 and F1@10 of korvel extract on two-column PDFs made from the SemEval papers, and
#   on DOCX, ODT and EPUB files made from the Inspec abstracts, beside the same figures on the
#   text files they were made from (the goal: at least 97 % of the text files' F1@10);
# - speed: korvel extract over the folder of PDFs against pdftotext over the same folder, whole
#   processes (the goal: at most 1.3 times as long), and the text the office readers yield per second
#   on one document of all the abstracts (korvel text; the goal: at least 20 MB/s);
# - memory: the peak resident size of korvel extract on one 500-page PDF (the goal: 200 MB).
#
#   bench/document_formats.sh [EVAL_DIR] [RUNS]
#
# EVAL_DIR (default ../shared/eval) holds semeval2010-train/, inspec-train/ and score.py. The
# documents are made by bench/make_documents.py; pdftotext comes with poppler-utils.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
EVAL=$(cd "${1:-$ROOT/../shared/eval}" && pwd)
RUNS=${2:-3}
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}
command -v pdftotext >/dev/null || { echo "pdftotext is missing: apt-get install poppler-utils" >&2; exit 2; }

WORK=$(mktemp -d /tmp/korvel-formats.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
scratch_thesaurus Formats "$WORK/thesaurus.sqlite"
export XDG_CONFIG_HOME=$WORK/config  # the default caps, whatever the user's profile says

make() { python3 "$ROOT/bench/make_documents.py" "$@"; }

# quality SET_DIR FORMAT: F1@5 and F1@10 of the set's documents in that format ("txt": as they are).
quality() {
  local set=$1 format=$2 docs=$WORK/$2-$(basename "$1")
  rm -rf "$docs" "$WORK/pred" && mkdir -p "$docs" "$WORK/pred"
  if [ "$format" = txt ]; then cp "$set"/docs/*.txt "$docs"; else make "$format" "$set/docs" "$docs"; fi
  "$KORVEL" extract --dsn Formats "$docs" >/dev/null
  for file in "$docs"/keyphrase_outputs/*_keyphrase.txt; do
    tail -n +6 "$file" | tr -d '\r' >"$WORK/pred/$(basename "$file" _keyphrase.txt).txt"
  done
  python3 "$EVAL/score.py" "$WORK/pred" "$set/keys" --json |
    python3 -c 'import json,sys; r=json.load(sys.stdin); print("%-5s F1@5 %5.1f  F1@10 %5.1f" % (sys.argv[1], r["F@5"], r["F@10"]))' "$format"
}

echo "== quality, SemEval papers (text files, then PDFs made from them)"
quality "$EVAL/semeval2010-train" txt
quality "$EVAL/semeval2010-train" pdf
echo "== quality, Inspec abstracts"
for format in txt docx odt epub; do quality "$EVAL/inspec-train" "$format"; done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N); echo "$end - $start" | bc; }

echo "== speed, $(ls "$WORK/pdf-semeval2010-train"/*.pdf | wc -l) PDFs, median of $RUNS runs"
PDFS=$WORK/pdf-semeval2010-train
pdftotext_all() { for file in "$PDFS"/*.pdf; do pdftotext "$file" -; done; }
korvel_seconds=$(for _ in $(seq "$RUNS"); do seconds "$KORVEL" extract --dsn Formats "$PDFS"; done | median)
pdftotext_seconds=$(for _ in $(seq "$RUNS"); do seconds pdftotext_all; done | median)
printf 'korvel extract %.2f s, pdftotext %.2f s: %.2f times\n' "$korvel_seconds" "$pdftotext_seconds" \
  "$(echo "$korvel_seconds / $pdftotext_seconds" | bc -l)"
# The office readers' speed on one document of all the abstracts, less what korvel text takes on an
# empty text file (starting the process, loading the dictionary).
: >"$WORK/empty.txt"
base_seconds=$(for _ in $(seq "$RUNS"); do seconds "$KORVEL" text "$WORK/empty.txt"; done | median)
for format in docx odt epub; do
  file=$WORK/joined.$format
  make "joined-$format" "$EVAL/inspec-train/docs" "$file"
  megabytes=$("$KORVEL" text "$file" | wc -c | awk '{ print $1 / 1048576 }')
  text_seconds=$(for _ in $(seq "$RUNS"); do seconds "$KORVEL" text "$file"; done | median)
  printf '%s: %.2f MB of text in %.3f s (%.3f s of it starting korvel): %.1f MB/s\n' "$format" "$megabytes" \
    "$text_seconds" "$base_seconds" "$(echo "$megabytes / ($text_seconds - $base_seconds)" | bc -l)"
done

echo "== memory, one PDF of 500 pages"
mkdir -p "$WORK/big"
make bigpdf "$EVAL/semeval2010-train/docs" "$WORK/big/papers.pdf" 500
/usr/bin/time -f '%M' -o "$WORK/rss" "$KORVEL" extract --dsn Formats "$WORK/big" >/dev/null
printf '%s pages, %.1f MB of PDF: peak resident size %.0f MB\n' "$(pdfinfo "$WORK/big/papers.pdf" | awk '/^Pages/ { print $2 }')" \
  "$(stat -c %s "$WORK/big/papers.pdf" | awk '{ print $1 / 1048576 }')" "$(awk '{ print $1 / 1024 }' "$WORK/rss")"
