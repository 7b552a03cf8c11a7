#!/usr/bin/env bash
# What the learned ranking costs: extracts every document of a development keyphrase set against
# an empty thesaurus, alternately with the default settings (the learned ranking with the model
# shipped in data/en/ranking.kvr) and with --ranking weight, REPEATS times each, and prints the
# median processor time (user + system) of each and the learned ranking's share. When valgrind is
# there it also counts the instructions of one extraction of each kind, which other work on the
# machine cannot disturb.
#
#   bench/ranking_speed.sh EVAL_SET_DIR [REPEATS] [-- KORVEL_EXTRACT_OPTIONS...]   (default 5)
#
# Options after -- go to both extractions (e.g. --length 2-5).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SET=$(cd "$1" && pwd); shift
REPEATS=5
if [ $# -gt 0 ] && [ "$1" != "--" ]; then REPEATS=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
OPTIONS=("$@")
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-speed.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/docs"
cp "$SET"/docs/* "$WORK/docs/"
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
scratch_thesaurus Speed "$WORK/thesaurus.sqlite"

timed() {
  /usr/bin/time -f '%U %S' -o "$WORK/time" "$KORVEL" extract --dsn Speed "${OPTIONS[@]}" "$@" "$WORK/docs" >/dev/null
  awk '{ print $1 + $2 }' "$WORK/time"
}
weight=() learned=()
for ((i = 0; i < REPEATS; i++)); do
  weight+=("$(timed --ranking weight)")
  learned+=("$(timed)")
done
python3 - "${weight[*]}" "${learned[*]}" <<'PY'
import statistics, sys
weight = statistics.median(map(float, sys.argv[1].split()))
learned = statistics.median(map(float, sys.argv[2].split()))
print(f'extraction, ranking by weight:  {weight:.3f} s processor time (median)')
print(f'extraction, ranking learned:    {learned:.3f} s processor time (median)')
print(f'learned / weight:               {learned / weight:.2f}')
PY

if command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$KORVEL" extract --dsn Speed "${OPTIONS[@]}" "$@" \
      "$WORK/docs" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
  }
  python3 - "$(instructions --ranking weight)" "$(instructions)" <<'PY'
import sys
weight, learned = int(sys.argv[1]), int(sys.argv[2])
print(f'instructions, ranking by weight: {weight / 1e9:.3f} G')
print(f'instructions, ranking learned:   {learned / 1e9:.3f} G')
print(f'learned / weight:                {learned / weight:.2f} of the instructions')
PY
fi
