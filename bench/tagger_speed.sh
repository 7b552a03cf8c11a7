#!/usr/bin/env bash
# Times whole `korvel phrases` processes over every .txt document of a folder, joined into one file,
# with the hand-written rules and with the trained tagger in one hyperfine run, and prints each
# tagger's MB/s and the trained tagger's share of the rules' speed.
#
#     bench/tagger_speed.sh DOCS_DIR [RUNS]
set -euo pipefail
docs=${1:?usage: bench/tagger_speed.sh DOCS_DIR [RUNS]}
runs=${2:-10}
korvel=${KORVEL:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/bin/korvel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$docs" -name '*.txt' -print0 | sort -z | xargs -0 cat > "$work/all.txt"
bytes=$(stat -c %s "$work/all.txt")
hyperfine --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  "$korvel phrases --tagger rules $work/all.txt" "$korvel phrases --tagger trained $work/all.txt" >/dev/null
python3 - "$work/times.json" "$bytes" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
megabytes = int(sys.argv[2]) / 1e6
speeds = {}
for result in results:
    tagger = result["command"].split("--tagger ")[1].split()[0]
    speeds[tagger] = megabytes / result["median"]
    print(f"{tagger:8s} median {result['median']:.3f} s  {speeds[tagger]:.1f} MB/s")
print(f"trained: {100 * speeds['trained'] / speeds['rules']:.0f} % of the rules' MB/s ({megabytes:.1f} MB)")
PY
