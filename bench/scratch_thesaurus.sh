# Sourced by the benchmark scripts: thesauri of their own, so that no user's data source is
# touched. Every data source lives in the ODBC set-up of folder $1/odbc, which ODBCSYSINI points at.
mkdir -p "$1/odbc"
printf '[SQLite3]\nDriver=/usr/lib/%s/odbc/libsqlite3odbc.so\n' "$(gcc -print-multiarch)" >"$1/odbc/odbcinst.ini"
: >"$1/odbc/odbc.ini"
export ODBCSYSINI=$1/odbc

# scratch_thesaurus NAME FILE: an empty thesaurus in the SQLite file FILE, as data source NAME.
scratch_thesaurus() {
  printf '[%s]\nDriver=SQLite3\nDatabase=%s\n' "$1" "$2" >>"$ODBCSYSINI/odbc.ini"
  "$KORVEL" thesaurus init --dsn "$1" >/dev/null
}
