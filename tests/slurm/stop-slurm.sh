#!/usr/bin/env bash
# Stops the cluster start-slurm.sh started, jobs first, and removes its files.
# Usage: stop-slurm.sh FOLDER
set -uo pipefail
FOLDER=$1
[ -f "$FOLDER/slurm-dir" ] || exit 0
RUN=$(cat "$FOLDER/slurm-dir")
export SLURM_CONF=$FOLDER/slurm.conf

# A job step outlives slurmd: cancel what is left while the controller still answers.
if [ -f "$RUN/slurmctld.pid" ]; then
  timeout 10 scancel --full --signal=KILL --user="$(id -un)" 2>/dev/null
  for _ in $(seq 1 50); do
    [ -z "$(timeout 5 squeue -h -o %i 2>/dev/null)" ] && break
    sleep 0.2
  done
fi

# Each daemon by the process id it wrote, when that process is still the daemon (not a zombie, not a
# process that took the id over); munge last, the others need it.
running() { [ "$(ps -o stat=,comm= -p "$1" 2>/dev/null | awk '$1 !~ /^Z/ {print $2}')" = "$2" ]; }
stop_daemon() {
  local pidfile=$RUN/$1.pid
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  running "$pid" "$1" || return 0
  kill "$pid"
  for _ in $(seq 1 50); do
    running "$pid" "$1" || return 0
    sleep 0.2
  done
  kill -KILL "$pid"
}
stop_daemon slurmd
stop_daemon slurmctld
stop_daemon munged
rm -rf "$RUN" "$FOLDER/slurm-dir" "$FOLDER/slurm.conf"
