#!/bin/bash
# Extracts the keyphrases of a corpus on a Slurm cluster: a job array of N tasks cuts the documents into
# N parts, and task K runs "korvel extract --shard K/N" on the K-th (see korvel extract --help).
#
# Before you submit:
#   - the corpus is on a file system every node mounts under the same path: each task writes the
#     keyphrase files beside its documents;
#   - every node has korvel and the ODBC data source of the thesaurus under the same name, pointing at
#     one PostgreSQL server (README, "The thesaurus database"; a SQLite file does not take several writers);
#   - set the variables below and the number of tasks in --array (1-N: N parts).
#
# Submit from a folder every node may write; each task's results and messages land there:
#
#     sbatch korvel-extract.sbatch                        # N tasks, as in --array below
#     sbatch --array=1-32 korvel-extract.sbatch           # 32 parts instead
#     sbatch korvel-extract.sbatch --update-thesaurus     # further korvel extract options after the script
#     sbatch --array=3 --export=ALL,SHARDS=8 korvel-extract.sbatch   # part 3 of 8 again
#
# Without --update-thesaurus every keyphrase file is the one a single korvel extract writes against the
# same thesaurus, and korvel-extract-JOB_K.out of tasks 1 to N, one after another, is its output. With it,
# each task adds its new keyphrases when it ends, so the thesaurus grows in the order the tasks finish.
#
#SBATCH --job-name=korvel-extract
#SBATCH --array=1-8
#SBATCH --cpus-per-task=2
#SBATCH --output=korvel-extract-%A_%a.out
#SBATCH --error=korvel-extract-%A_%a.err

# --- Set these (or give them in the environment: sbatch --export=ALL,CORPUS=/data/docs ...) ---
# The folder of documents, searched through as korvel extract searches a folder.
CORPUS=${CORPUS:-/shared/corpus}
# The ODBC data source of the thesaurus on the nodes.
DSN=${DSN:-DB_Personalization}
# korvel on the nodes: a name on their PATH or a full path.
KORVEL=${KORVEL:-korvel}
# The number of parts. Empty: the number of tasks of the array, numbered 1 to N. Set it when you submit
# only some of the parts, as when one failed.
SHARDS=${SHARDS:-}
# Options of korvel extract for every task (korvel extract --help), for example (--top 20 --length 1-3).
OPTIONS=()
# --- End of what to set ---

set -euo pipefail
if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "korvel-extract.sbatch: submit it as a job array: sbatch --array=1-N korvel-extract.sbatch" >&2
  exit 2
fi
if [ -z "$SHARDS" ]; then
  if [ "$SLURM_ARRAY_TASK_MIN" != 1 ] || [ "$SLURM_ARRAY_TASK_MAX" != "$SLURM_ARRAY_TASK_COUNT" ]; then
    echo "korvel-extract.sbatch: the tasks are not numbered 1 to N (--array=1-N); set SHARDS to the number of parts" >&2
    exit 2
  fi
  SHARDS=$SLURM_ARRAY_TASK_COUNT
fi

# korvel would take every core of the node; the task has the CPUs Slurm gave it.
exec "$KORVEL" extract --shard "$SLURM_ARRAY_TASK_ID/$SHARDS" --dsn "$DSN" -j "${SLURM_CPUS_PER_TASK:-1}" \
  "${OPTIONS[@]}" "$@" -- "$CORPUS"
