#!/usr/bin/env bash
# Extraction quality by K-fold cross-validation on a development keyphrase set: the documents are
# split into K folds; each fold is extracted with an empty thesaurus and the given korvel extract
# options and, unless they ask for --ranking weight or position, with the model `korvel train`
# learned from the documents and gold keyphrases of the other folds. Prints what `korvel eval` makes
# of all folds' keyphrases (P, R and F1 at 5, 10 and M against all gold keyphrases and against
# those present in the text) and the time the extractions took.
#
#   bench/quality_cv.sh EVAL_SET_DIR [FOLDS] [--keys NAME] [--train "TRAIN OPTIONS"] [--shipped-sets] [-- KORVEL_EXTRACT_OPTIONS...]
#   bench/quality_cv.sh ../shared/eval/inspec-train 5 --keys keys-uncontrolled --shipped-sets
#
# --keys names the set's folder of key files the model learns from and the scores count (default
# keys); --train passes its words on to korvel train. --shipped-sets trains each fold's model on the
# other sets the shipped model learns from too (tools/ranking-sets.sh, beside EVAL_SET_DIR), so
# that the figures are those of the shipped model had it never seen the fold.
set -euo pipefail
KEYS=keys TRAIN_WORDS=() SHARED_ARGUMENTS=() SHIPPED_SETS=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --keys) KEYS=$2; shift 2 ;;
    --train) read -ra TRAIN_WORDS <<<"$2"; shift 2 ;;
    --shipped-sets) SHIPPED_SETS=1; shift ;;
    *) SHARED_ARGUMENTS+=("$1"); shift ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/folds.sh" "${SHARED_ARGUMENTS[@]}" "$@"
[ -d "$SET/$KEYS" ] || { echo "quality_cv.sh: no folder $SET/$KEYS" >&2; exit 2; }
# The model learns from candidates of the length the extraction keeps.
LEARNED=1 TRAIN_OPTIONS=()
previous=""
for option in "${EXTRACT_OPTIONS[@]}"; do
  [ "$previous" = --ranking ] && [ "$option" != learned ] && LEARNED=0
  [ "$previous" = --length ] && TRAIN_OPTIONS=(--length "$option")
  previous=$option
done
OTHER_SETS=()
if [ "$SHIPPED_SETS" = 1 ]; then
  source "$ROOT/tools/ranking-sets.sh"
  mapfile -t OTHER_SETS < <(ranking_set_folders "$(dirname "$SET")" "$(basename "$SET")")
fi

# Fold f holds every FOLDS-th document from the f-th on; train/ the documents of the other folds.
python3 - "$SET" "$WORK" "$FOLDS" <<'PY'
import os, sys
set_dir, work, folds = sys.argv[1], sys.argv[2], int(sys.argv[3])
ids = sorted(name[:-4] for name in os.listdir(os.path.join(set_dir, 'docs')) if name.endswith('.txt'))
for fold in range(folds):
    inside = set(ids[fold::folds])
    for part in ('docs', 'train'):
        os.makedirs(os.path.join(work, f'fold{fold}', part))
    for doc in ids:
        part = 'docs' if doc in inside else 'train'
        os.link(os.path.join(set_dir, 'docs', doc + '.txt'), os.path.join(work, f'fold{fold}', part, doc + '.txt'))
PY

SECONDS_SPENT=0
for ((fold = 0; fold < FOLDS; fold++)); do
  dir=$WORK/fold$fold
  fold_thesaurus "$fold"
  [ "$LEARNED" = 1 ] && "$KORVEL" train --dsn "Fold$fold" "${TRAIN_OPTIONS[@]}" "${TRAIN_WORDS[@]}" "$dir/train" \
    "$SET/$KEYS" "${OTHER_SETS[@]}" >/dev/null
  start=$(date +%s.%N)
  "$KORVEL" extract --dsn "Fold$fold" "${EXTRACT_OPTIONS[@]}" "$dir/docs" >/dev/null
  SECONDS_SPENT=$(python3 -c "print($SECONDS_SPENT + $(date +%s.%N) - $start)")
  collect_predictions "$dir/docs"
done
"$KORVEL" eval --docs "$SET/docs" "$WORK/pred" "$SET/$KEYS"
printf 'extraction time: %.1f s\n' "$SECONDS_SPENT"
