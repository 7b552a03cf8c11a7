#!/usr/bin/env bash
# Stops the server start-databases.sh started and removes its files.
# Usage: stop-databases.sh FOLDER
set -uo pipefail
FOLDER=$1
[ -f "$FOLDER/pg-dir" ] || exit 0
PGDIR=$(cat "$FOLDER/pg-dir")
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
if [ -d "$PGDIR/data" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$PGBIN/pg_ctl" -D "$PGDIR/data" -m fast -w stop >/dev/null
  else
    "$PGBIN/pg_ctl" -D "$PGDIR/data" -m fast -w stop >/dev/null
  fi
fi
rm -rf "$PGDIR" "$FOLDER/pg-dir"
