#!/usr/bin/env bash
# Thesaurus writes against SQLite and PostgreSQL on loopback in one run: the recalculation with
# rewrite of 50,000 words and 50,000 phrases, and the update after one document on 40,000 rows.
# Starts the test databases (tests/db/start-databases.sh) for the run and stops them afterwards.
#
#   bench/thesaurus_writes.sh [BENCHMARK OPTIONS]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WORK=$(mktemp -d /tmp/korvel-writes.XXXXXX)
trap '"$ROOT/tests/db/stop-databases.sh" "$WORK"; rm -rf "$WORK"' EXIT
"$ROOT/tests/db/start-databases.sh" "$WORK"
ODBCSYSINI=$WORK/odbc KORVEL_BENCH_DATA_SOURCES="KorvelTest_SQLite KorvelTest_PG" \
  "$ROOT/build/bin/bench_thesaurus_recalc" --benchmark_filter='Rewrite|Update' "$@"
