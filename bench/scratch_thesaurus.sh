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

# grown_thesaurus NAME DOCS_DIR: copies the documents to $WORK/docs (without keyphrase files) and
# grows thesaurus NAME, in $WORK/thesaurus.sqlite, from them, so that its lookups find phrases.
grown_thesaurus() {
  cp -r "$2" "$WORK/docs"
  rm -rf "$WORK/docs/keyphrase_outputs"
  scratch_thesaurus "$1" "$WORK/thesaurus.sqlite"
  "$KORVEL" extract --dsn "$1" --update-thesaurus --top 30 --length any "$WORK/docs" >/dev/null 2>&1
}
