#!/usr/bin/env bash
# korvel extract against the fastest npm peer measured, keyword-extractor (stop-word removal and a
# frequency count: a far simpler job), both timed as whole processes on the same folder in one
# hyperfine run.
#
#   bench/npm_peer.sh DOCS_DIR [RUNS] [THREADS]
#   bench/npm_peer.sh ../shared/eval/semeval2010-train/docs 10 2
#
# Installs keyword-extractor into a scratch folder (never into the repository), grows korvel's
# thesaurus from DOCS_DIR as bench/extract_process.sh does, then prints hyperfine's figures and how
# many times faster korvel is (ratio of the medians). Needs node, npm and hyperfine.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DOCS=$(cd "$1" && pwd)
RUNS=${2:-10}
THREADS=${3:-2}
KORVEL=${KORVEL:-$ROOT/build/bin/korvel}

WORK=$(mktemp -d /tmp/korvel-peer.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
(cd "$WORK" && npm install --silent --no-audit --no-fund --prefix "$WORK/npm" keyword-extractor >/dev/null)
export NODE_PATH=$WORK/npm/node_modules
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
grown_thesaurus Peer "$DOCS"

hyperfine --style basic --warmup 1 --runs "$RUNS" --export-json "$WORK/times.json" \
  -n korvel "$KORVEL extract --dsn Peer -j $THREADS $WORK/docs" \
  -n keyword-extractor "node $ROOT/bench/keyword_extractor_peer.js $WORK/docs"
python3 - "$WORK/times.json" <<'PY'
import json, sys
median = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"korvel is {median['keyword-extractor'] / median['korvel']:.1f}x as fast (medians "
      f"{median['korvel'] * 1000:.0f} ms and {median['keyword-extractor'] * 1000:.0f} ms)")
PY
