#!/usr/bin/env bash
# Starts a throwaway one-node Slurm cluster on loopback: a munge daemon on its own socket and key, slurmctld
# and slurmd for the node "localhost" with this machine's CPUs and memory, every file under a temp folder.
# Writes FOLDER/slurm.conf, which the Slurm commands find through SLURM_CONF.
# Usage: start-slurm.sh FOLDER
set -euo pipefail
FOLDER=$1
"$(dirname "$0")/stop-slurm.sh" "$FOLDER" || true
mkdir -p "$FOLDER"

# Under /tmp, not the build folder: a socket's path must stay short, and munged wants every folder above
# its socket open to all.
RUN=$(mktemp -d /tmp/korvel-slurm.XXXXXX)
chmod 755 "$RUN"
echo "$RUN" > "$FOLDER/slurm-dir"
mkdir "$RUN/state" "$RUN/spool"

mungekey --create --keyfile="$RUN/munge.key"
munged --socket="$RUN/munge.socket" --key-file="$RUN/munge.key" --pid-file="$RUN/munged.pid" \
  --log-file="$RUN/munged.log" --seed-file="$RUN/munged.seed"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
USER_NAME=$(id -un)
cat > "$FOLDER/slurm.conf" <<CONF
ClusterName=korveltest
SlurmctldHost=localhost
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=$USER_NAME
SlurmdUser=$USER_NAME
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$RUN/munge.socket
StateSaveLocation=$RUN/state
SlurmdSpoolDir=$RUN/spool
SlurmctldPidFile=$RUN/slurmctld.pid
SlurmdPidFile=$RUN/slurmd.pid
SlurmctldLogFile=$RUN/slurmctld.log
SlurmdLogFile=$RUN/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
SwitchType=switch/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
ReturnToService=2
NodeName=localhost CPUs=$(nproc) RealMemory=$(free -m | awk '/^Mem:/ {print $2}') State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$FOLDER/slurm.conf
slurmctld
slurmd -N localhost

# Ready when the node takes jobs.
for _ in $(seq 1 100); do
  [ "$(sinfo -h -n localhost -o %T 2>/dev/null)" = idle ] && exit 0
  sleep 0.2
done
echo "the Slurm node did not become idle within 20 s; see $RUN/slurmctld.log and $RUN/slurmd.log" >&2
exit 1
