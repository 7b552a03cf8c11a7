#!/usr/bin/env bash
# The desktop program as a user meets it, under a virtual display: the time from start to a shown
# main window, how fast Escape cancels an extraction of many documents, and how much the program
# grows over a whole extraction of them, once the first (cancelled) one has paid what is paid once.
# Usage: bench/desktop_program.sh [DOCUMENTS]   (default 2000; builds into build/ first)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
PACKAGES+=(xdotool)
ensure_packages
configure
cmake --build "$BUILD_DIR" --target brindlemark >/dev/null

COUNT=${1:-2000}
WORK=$(mktemp -d /tmp/korvel-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/documents"
cat "$ROOT"/samples/*.txt >"$WORK/document.txt"
for ((i = 0; i < COUNT; i++)); do cp "$WORK/document.txt" "$WORK/documents/$i.txt"; done
KORVEL=$BUILD_DIR/bin/korvel
source "$ROOT/bench/scratch_thesaurus.sh" "$WORK"
scratch_thesaurus DB_Personalization "$WORK/thesaurus.sqlite"

cat >"$WORK/measure.sh" <<'SCRIPT'
set -euo pipefail
now() { date +%s.%N; }
rss() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }
elapsed() { echo "$2 - $1" | bc; }
# Waits for a shown window with this name and prints its id (xdotool's own --sync polls too slowly).
window() { until xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; do sleep 0.01; done; }

start=$(now)
"$PROGRAM" "$DOCUMENTS" >/dev/null 2>&1 &
pid=$!
window '^Brindlemark - Korvel$' >/dev/null
shown=$(now)
echo "start-up to a shown main window: $(elapsed "$start" "$shown") s"

xdotool mousemove 600 400 click 1 key ctrl+e
progress=$(window '^Extracting Keyphrases from documents')
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$progress")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
pressed=$(now)
xdotool key Escape
window '^Brindlemark$' >/dev/null
echo "Escape to the cancelled message: $(elapsed "$pressed" "$(now)") s"
xdotool key Return
# The cancelled run paid what is paid once (progress window, database driver, first extraction).
sleep 1
before=$(rss $pid)

xdotool mousemove 600 400 click 1 key ctrl+e
window '^Extracting Keyphrases from documents' >/dev/null
began=$(now)
while xdotool search --onlyvisible --name '^Extracting Keyphrases from documents' >/dev/null; do sleep 0.05; done
ended=$(now)
sleep 1
after=$(rss $pid)
echo "extraction of $COUNT documents: $(elapsed "$began" "$ended") s"
echo "resident size: ${before} kB after the cancelled run, ${after} kB after the whole one" \
  "($(((after - before) * 1000 / COUNT)) bytes per document)"
kill $pid
SCRIPT
PROGRAM="$BUILD_DIR/bin/brindlemark" DOCUMENTS="$WORK/documents" COUNT=$COUNT \
  HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$WORK/measure.sh"
