#!/usr/bin/env bash
# Extraction quality on a development keyphrase set: F1@5 and F1@10 of korvel extract with the
# default settings against the gold keyphrases, with an empty thesaurus or one grown from gold
# keyphrases (a SQL file of inserts, applied before the run).
#
#   bench/quality.sh EVAL_SET_DIR [THESAURUS_SQL] [-- KORVEL_EXTRACT_OPTIONS...]
#   bench/quality.sh ../shared/eval/inspec-train
#
# EVAL_SET_DIR holds docs/ and keys/; the scorer is score.py beside it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SET=$(cd "$1" && pwd); shift
SQL=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then SQL=$(realpath "$1"); shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-quality.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/pred"
cp -r "$SET/docs" "$WORK/docs"
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
scratch_thesaurus Eval "$WORK/thesaurus.sqlite"
[ -n "$SQL" ] && sqlite3 "$WORK/thesaurus.sqlite" <"$SQL"

"$KORVEL" extract --dsn Eval "$@" "$WORK/docs" >/dev/null
for file in "$WORK"/docs/keyphrase_outputs/*_keyphrase.txt; do
  name=$(basename "$file" _keyphrase.txt)
  tail -n +6 "$file" | tr -d '\r' >"$WORK/pred/$name.txt"
done
python3 "$SET/../score.py" "$WORK/pred" "$SET/keys"
