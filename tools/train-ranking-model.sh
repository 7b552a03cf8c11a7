#!/usr/bin/env bash
# Trains the ranking model the program ships, data/en/ranking.kvr, on the public keyphrase sets of
# tools/ranking-sets.sh, against an empty thesaurus of its own (as a new user's). Run it again
# whenever what the model reads changes (the tagger, the chunker, the candidates, the features),
# then rebuild; the same sets and the same program give a byte-identical file.
#
#   tools/train-ranking-model.sh [EVAL_DIR] [OUT]     (default ../shared/eval, data/en/ranking.kvr)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
EVAL=$(cd "${1:-$ROOT/../shared/eval}" && pwd)
OUT=${2:-$ROOT/data/en/ranking.kvr}
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-model.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
source "$ROOT/tools/ranking-sets.sh"
scratch_thesaurus Shipped "$WORK/thesaurus.sqlite"
mapfile -t folders < <(ranking_set_folders "$EVAL")
"$KORVEL" train --dsn Shipped --model-file "$OUT" "${folders[@]}"
