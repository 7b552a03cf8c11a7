# What the cross-validation scripts share; sourced with the script's arguments:
#   EVAL_SET_DIR [FOLDS] [-- KORVEL_EXTRACT_OPTIONS...]
# Sets SET, FOLDS, KORVEL, EXTRACT_OPTIONS and WORK, a folder removed on exit with the ODBC set-up
# of the folds' thesauri; pred/ in it collects the ranked keyphrases of every fold.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SET=$(cd "$1" && pwd); shift
FOLDS=5
if [ $# -gt 0 ] && [ "$1" != "--" ]; then FOLDS=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
EXTRACT_OPTIONS=("$@")
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-folds.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/pred"
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"

# An empty thesaurus of its own for fold $1, as data source Fold$1.
fold_thesaurus() {
  scratch_thesaurus "Fold$1" "$WORK/fold$1/thesaurus.sqlite"
}

# The ranked keyphrases of the documents extracted in folder $1, into pred/ as the scorer reads them.
collect_predictions() {
  for file in "$1"/keyphrase_outputs/*_keyphrase.txt; do
    tail -n +6 "$file" | tr -d '\r' >"$WORK/pred/$(basename "$file" _keyphrase.txt).txt"
  done
}
