#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine as a user would (apt resolving its
# dependencies), runs the installed korvel on the samples and opens the installed desktop program
# under a virtual display, then removes the package again.
#   package-smoke.sh BUILD_DIR SAMPLES_DIR
set -euo pipefail
BUILD_DIR=$1
SAMPLES=$2
SCRATCH=$(mktemp -d)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
cleanup() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq brindlemark >/dev/null 2>&1 || true
  rm -rf "$SCRATCH"
}
trap cleanup EXIT

(cd "$BUILD_DIR" && cpack -G DEB -B "$SCRATCH/package" >/dev/null)
package=$(ls "$SCRATCH"/package/brindlemark_*.deb)
echo "Built $(basename "$package"): $(dpkg-deb -f "$package" Depends)"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null

mkdir -p "$SCRATCH/odbc" "$SCRATCH/home"
printf '[SQLite3]\nDriver=libsqlite3odbc.so\n' >"$SCRATCH/odbc/odbcinst.ini"
printf '[DB_Personalization]\nDriver=SQLite3\nDatabase=%s\n' "$SCRATCH/thesaurus.sqlite" >"$SCRATCH/odbc/odbc.ini"
export HOME=$SCRATCH/home ODBCSYSINI=$SCRATCH/odbc
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
cp -r "$SAMPLES" "$SCRATCH/documents"
rm -rf "$SCRATCH/documents/keyphrase_outputs"

/usr/bin/korvel thesaurus init >/dev/null
/usr/bin/korvel extract "$SCRATCH/documents" | grep -q . || { echo "korvel extract printed nothing" >&2; exit 1; }
ls "$SCRATCH/documents/keyphrase_outputs/"*_keyphrase.txt >/dev/null
[ -s "$HOME/.local/state/brindlemark/Korvel.log" ] || { echo "no action log in the XDG state folder" >&2; exit 1; }

# The desktop program is up when its main window, titled "<project> - Korvel", is shown.
xvfb-run -a bash -c '
  /usr/bin/brindlemark "$1" & program=$!
  found=$(timeout 60 xdotool search --sync --onlyvisible --name " - Korvel$" 2>/dev/null | head -n 1)
  kill "$program"
  [ -n "$found" ]' _ "$SCRATCH/documents" || { echo "the installed desktop program showed no window" >&2; exit 1; }
echo "The installed package extracts the samples and opens the desktop program."
