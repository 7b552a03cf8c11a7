#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on loopback and writes the ODBC set-up the database tests
# use (ODBCSYSINI=<folder>/odbc): data sources KorvelTest_SQLite and KorvelTest_PG, pooling on.
# Usage: start-databases.sh FOLDER
set -euo pipefail
FOLDER=$1
"$(dirname "$0")/stop-databases.sh" "$FOLDER" || true
mkdir -p "$FOLDER/odbc"

PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
PGDIR=$(mktemp -d /tmp/korvel-pg.XXXXXX)
chmod 755 "$PGDIR"
echo "$PGDIR" > "$FOLDER/pg-dir"
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$PGDIR"; runuser -u postgres -- "$@"; else "$@"; fi
}
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
as_postgres "$PGBIN/initdb" -D "$PGDIR/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
as_postgres "$PGBIN/pg_ctl" -D "$PGDIR/data" -l "$PGDIR/server.log" -w \
  -o "-p $PORT -k $PGDIR -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
psql -h 127.0.0.1 -p "$PORT" -U postgres -v ON_ERROR_STOP=1 -q \
  -c "create role korvel login password 'korvel-test'" -c "create database thesaurus owner korvel"

ODBCLIB=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/odbc
cat > "$FOLDER/odbc/odbcinst.ini" <<INI
[ODBC]
Pooling=Yes

[SQLite3]
Driver=$ODBCLIB/libsqlite3odbc.so
CPTimeout=120

[PostgreSQL Unicode]
Driver=$ODBCLIB/psqlodbcw.so
CPTimeout=120
INI
cat > "$FOLDER/odbc/odbc.ini" <<INI
[KorvelTest_SQLite]
Driver=SQLite3
Database=$FOLDER/thesaurus.sqlite
Timeout=2000

[KorvelTest_PG]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$PORT
Database=thesaurus
Username=korvel
Password=korvel-test
SSLmode=disable
INI
rm -f "$FOLDER/thesaurus.sqlite"
