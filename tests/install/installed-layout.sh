#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a user meet there: the
# desktop entry, metainfo and MIME type validate; the manual pages format without warnings; the
# bash completion offers the commands, options and choices; and the installed korvel reads its
# dictionary from the install's data folder and writes only to the user's XDG folders.
#   installed-layout.sh BUILD_DIR SAMPLES_DIR
set -euo pipefail
BUILD_DIR=$1
SAMPLES=$2
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
PREFIX=$SCRATCH/usr
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
APP=org.brindlemark.Brindlemark

desktop-file-validate --no-hints "$PREFIX/share/applications/$APP.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$APP.metainfo.xml" >/dev/null || fail "metainfo"
XDG_DATA_DIRS=$PREFIX/share update-mime-database "$PREFIX/share/mime" 2>"$SCRATCH/mime.err" || fail "MIME database"
[ ! -s "$SCRATCH/mime.err" ] || fail "MIME entry: $(cat "$SCRATCH/mime.err")"
grep -qx 'application/x-korvel-project:\*\.opj' "$PREFIX/share/mime/globs" || fail "no *.opj glob"
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$PREFIX/share/icons/hicolor/${size}x$size/apps/$APP.png" ] || fail "no $size px icon"
done

for file in share/doc/brindlemark/copyright share/brindlemark/en/tagger.kvt share/brindlemark/en/LICENSE; do
  [ -s "$PREFIX/$file" ] || fail "no $file"
done

for page in korvel brindlemark; do
  warnings=$(groff -man -Tutf8 -ww -z "$PREFIX/share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
# Every option korvel extract takes is in the manual page (its help is the page's source).
for option in $("$PREFIX/bin/korvel" extract --help | grep -oE '^  (-j|--[a-z-]+)'); do
  man -l "$PREFIX/share/man/man1/korvel.1" 2>/dev/null | grep -q -- "$option" || fail "korvel.1 lacks $option"
done

# The completion, asked as bash asks it: the words typed so far, then what it offers.
complete_line() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _korvel; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$PREFIX/share/bash-completion/completions/korvel" "$@" | sort | tr '\n' ' '
}
while IFS='|' read -r words expected; do
  # shellcheck disable=SC2086
  offered=$(complete_line $words '')
  [ "$offered" = "$expected" ] || fail "completing '$words': offered '$offered', expected '$expected'"
done <<'CASES'
korvel|--help eval extract hierarchy phrases project search tag text thesaurus train vocabulary 
korvel extract --method|addition multiplication 
korvel extract --ranking|learned position weight 
korvel extract --tagger|rules trained 
korvel train --model|boosted logistic 
korvel thesaurus|check init list recalc 
korvel thesaurus recalc --frequency|divided multiplied 
korvel project|copy show 
korvel search --engine|arxiv crossref europepmc excite google infoseek lycos ncbi openalex pubmed searxng vivisimo yahoo 
korvel search --type|article preprint review 
korvel vocabulary|export import suggest 
korvel vocabulary import --format|annif-csv annif-tsv ntriples rdfxml turtle 
CASES
offered=$(complete_line korvel eval --)
[ "$offered" = "--docs --help --json --per-doc " ] || fail "completing 'korvel eval --': offered '$offered'"

# The installed program, on a copy of the samples with a thesaurus of its own.
mkdir -p "$SCRATCH/odbc" "$SCRATCH/home"
printf '[SQLite3]\nDriver=libsqlite3odbc.so\n' >"$SCRATCH/odbc/odbcinst.ini"
printf '[DB_Personalization]\nDriver=SQLite3\nDatabase=%s\n' "$SCRATCH/thesaurus.sqlite" >"$SCRATCH/odbc/odbc.ini"
cp -r "$SAMPLES" "$SCRATCH/documents"
rm -rf "$SCRATCH/documents/keyphrase_outputs"
before=$(ls -A "$PREFIX/bin")
run_installed() {
  env -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$SCRATCH/home" ODBCSYSINI="$SCRATCH/odbc" "$PREFIX/bin/korvel" "$@"
}
run_installed thesaurus init >/dev/null || fail "installed korvel thesaurus init"
[ -s "$PREFIX/share/brindlemark/en/ranking.kvr" ] || fail "no shipped ranking model in the data folder"
# The default ranking reads the installed model: the thesaurus has none of its own.
run_installed extract "$SCRATCH/documents" >"$SCRATCH/extract.out" || fail "installed korvel extract"
[ -s "$SCRATCH/extract.out" ] || fail "installed korvel extract printed nothing"
ls "$SCRATCH/documents/keyphrase_outputs/"*_keyphrase.txt >/dev/null || fail "no keyphrase files"
[ -s "$SCRATCH/home/.local/state/brindlemark/Korvel.log" ] || fail "no action log in the XDG state folder"
[ -d "$SCRATCH/home/.cache/brindlemark" ] || fail "no work folder in the XDG cache folder"
[ "$(ls -A "$PREFIX/bin")" = "$before" ] || fail "the installed program wrote into its bin folder"
"$PREFIX/bin/brindlemark" --help | grep -q '^usage: brindlemark' || fail "brindlemark --help"

exit $((failures > 0))
