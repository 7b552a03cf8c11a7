#!/usr/bin/env bash
# Runs packaging/slurm/korvel-extract.sbatch as a 4-task array on the cluster start-slurm.sh started, over a
# dozen documents and the PostgreSQL thesaurus KorvelTest_PG of the database fixture, and checks that
#  (a) without --update-thesaurus the tasks write every keyphrase file byte for byte as one korvel extract
#      does, and their outputs one after another are its output;
#  (b) with --update-thesaurus every phrase a task added, and every one the thesaurus held, is in it
#      afterwards, and no keyword or keyphrase is in it twice, ignoring case.
# Usage: sharded-extract.sh KORVEL JOB_SCRIPT   (SLURM_CONF and ODBCSYSINI set)
set -uo pipefail
KORVEL=$1
JOB_SCRIPT=$2
DSN=KorvelTest_PG
TASKS=4
WORK=$(mktemp -d /tmp/korvel-sharded-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
fail() {
  echo "FAILED: $*" >&2
  FAILURES=$((FAILURES + 1))
}

write_corpus() {
  local subjects=("Data mining systems" "Neural network models" "Search engines" "Keyphrase extraction"
    "Concept hierarchies" "Association rules" "Word embeddings" "Link analysis" "Query expansion"
    "Document clustering" "Relevance feedback" "Inverted files" "Citation graphs" "Topic models")
  local objects=("large databases" "web pages" "text collections" "digital libraries" "news archives"
    "patent records" "medical abstracts")
  mkdir -p "$WORK/corpus/reports"
  for i in $(seq 0 11); do
    local folder=$WORK/corpus
    ((i % 4 == 3)) && folder=$WORK/corpus/reports
    # About a megabyte each: long enough that the tasks running at the same time overlap in the thesaurus.
    yes "${subjects[i]} help researchers study ${objects[i % 7]}. ${subjects[(i + 5) % 14]} and \
${subjects[(i + 9) % 14],,} work on ${objects[(i + 3) % 7]}." | head -n 8000 > "$folder/doc$(printf %02d "$i").txt"
  done
  # Documents that share a keyphrase file name, which the cut into parts must not separate.
  echo "<html><body><p>Search engines rank web pages.</p></body></html>" > "$WORK/corpus/doc05.html"
  echo "Topic models summarise news archives." > "$WORK/corpus/doc05"
}

# Moves the keyphrase_outputs folders of the corpus into DEST, keeping their places.
take_outputs() {
  local dest=$1 folder
  mkdir -p "$dest"
  (cd "$WORK/corpus" && find . -type d -name keyphrase_outputs) | while read -r folder; do
    mkdir -p "$dest/$(dirname "$folder")"
    mv "$WORK/corpus/$folder" "$dest/$folder"
  done
}

# Submits the job script as an array with korvel extract OPTIONS and waits for its tasks to end.
# Their output is WORK/NAME-K.out and .err.
run_array() {
  local name=$1 job
  shift
  job=$(cd "$WORK" && CORPUS=$WORK/corpus DSN=$DSN KORVEL=$KORVEL sbatch --parsable --array=1-$TASKS \
    --cpus-per-task=1 --output="$WORK/$name-%a.out" --error="$WORK/$name-%a.err" "$JOB_SCRIPT" "$@") ||
    { fail "$name: sbatch refused the job"; return 1; }
  job=${job%%;*}
  for _ in $(seq 1 300); do
    [ -z "$(squeue -h -j "$job" -t PD,R,CG,CF,S -o %i 2>/dev/null)" ] && break
    sleep 0.1
  done
  local states
  states=$(scontrol -o show job "$job" | sed -E 's/.*ArrayTaskId=([0-9]+).* JobState=([A-Z_]+).* ExitCode=([0-9:]+).*/\1 \2 \3/' |
    sort -n)
  echo "$name: $(echo "$states" | tr '\n' ',')" >&2
  local task
  for task in $(seq 1 $TASKS); do
    grep -qx "$task COMPLETED 0:0" <<< "$states" || fail "$name: task $task did not end well: $(cat "$WORK/$name-$task.err")"
  done
}

casefold() { python3 -c 'import sys; sys.stdout.write(sys.stdin.read().casefold())'; }

# The rows of the thesaurus tables: "keyword WORD" and "keyphrase PHRASE", one a line.
thesaurus_rows() {
  "$KORVEL" thesaurus list --dsn "$DSN" | awk -F '\t' '
    /^keyword_table: / { table = "keyword"; next }
    /^keyphrase_table: / { table = "keyphrase"; next }
    table == "keyword" { print "keyword " $2 }
    table == "keyphrase" { print "keyphrase " $3 }'
}

write_corpus
"$KORVEL" thesaurus init --dsn "$DSN" >/dev/null || exit 1
isql -b "$DSN" <<< $'delete from keyword_table\ndelete from keyphrase_table' >/dev/null || exit 1
# A thesaurus that knows some of the phrases, so that known and new ones mix.
mkdir "$WORK/seed" && cp "$WORK/corpus/doc00.txt" "$WORK/corpus/doc01.txt" "$WORK/seed/"
"$KORVEL" extract --update-thesaurus --dsn "$DSN" "$WORK/seed" >/dev/null || exit 1

# (a)
"$KORVEL" extract --top 30 -j 1 --dsn "$DSN" "$WORK/corpus" > "$WORK/whole.out" 2> "$WORK/whole.err" ||
  { cat "$WORK/whole.err" >&2; exit 1; }
take_outputs "$WORK/whole-files"
if ! grep -q "(new)" "$WORK/whole.out" || ! grep -q "^  [0-9.]*  [^(]*$" "$WORK/whole.out"; then
  fail "the corpus gives no mix of known and new keyphrases"
fi
run_array plain --top 30
take_outputs "$WORK/plain-files"
diff -r "$WORK/whole-files" "$WORK/plain-files" >&2 || fail "(a) the tasks' keyphrase files differ from one run's"
for task in $(seq 1 $TASKS); do cat "$WORK/plain-$task.out"; done | cmp -s - "$WORK/whole.out" ||
  fail "(a) the tasks' outputs one after another are not the output of one run"

# (b)
thesaurus_rows | casefold | sort > "$WORK/before"
run_array update --top 30 --update-thesaurus
thesaurus_rows | casefold | sort > "$WORK/after"
for task in $(seq 1 $TASKS); do
  grep -q "^korvel: added [0-9]* new phrases" "$WORK/update-$task.err" || continue
  sed -nE 's/^  [0-9.]+  (.*)  \(new\)$/keyphrase \1/p' "$WORK/update-$task.out"
done | casefold | sort -u > "$WORK/added"
[ -s "$WORK/added" ] || fail "(b) no task added a phrase"
missing=$(grep '^keyphrase ' "$WORK/before" | sort -u | cat - "$WORK/added" | sort -u | comm -23 - "$WORK/after")
[ -z "$missing" ] || fail "(b) phrases added or held before are missing from the thesaurus:
$missing"
twice=$(uniq -d "$WORK/after")
[ -z "$twice" ] || fail "(b) rows the thesaurus holds more than once:
$twice"

((FAILURES == 0)) && echo "passed" || exit 1
