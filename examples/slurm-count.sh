#!/usr/bin/env bash
# Counting the packings of a box in parts on a Slurm cluster: one task of a job
# array per part, then one job that adds the parts up once every task is done.
#
#   jobs=$(sbatch --parsable --array=1-64 examples/slurm-count.sh BOXFILE [OPTION...])
#   sbatch --dependency=afterok:$jobs examples/slurm-count.sh BOXFILE [OPTION...]
#
# The array must run from 1 to its number of tasks: task K counts part K of
# SLURM_ARRAY_TASK_COUNT on the cores Slurm gives it, into parts/part-K.txt.
# Run outside an array, the script adds up the parts it finds in parts/ into
# count.txt, and refuses (exit status 2) when a part is missing or belongs to
# another count. OPTIONs go to tilmera-solve (--set FILE.tlm). BOXFILE and the
# folder parts/ (TILMERA_PARTS chooses another) must be on a file system every
# node shares; TILMERA_SOLVE names the program when it is not on the PATH.
#SBATCH --job-name=tilmera-count
#SBATCH --cpus-per-task=1
#SBATCH --output=tilmera-count-%A_%a.log
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: slurm-count.sh BOXFILE [OPTION...]" >&2
    exit 2
fi
box=$1
shift
solve=${TILMERA_SOLVE:-tilmera-solve}
parts=${TILMERA_PARTS:-parts}

# Runs a command with its output into a file that is replaced only once the
# command has succeeded, so that a failed task leaves no part for the sum to
# take as whole.
write_whole() {
    local file=$1 status=0
    shift
    "$@" > "$file.new" || status=$?
    if [ "$status" -ne 0 ]; then
        rm -f "$file.new"
        return "$status"
    fi
    mv "$file.new" "$file"
}

if [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
    mkdir -p "$parts"
    write_whole "$parts/part-$SLURM_ARRAY_TASK_ID.txt" "$solve" --count --threads "${SLURM_CPUS_PER_TASK:-1}" \
        --part "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" "$@" "$box"
else
    write_whole count.txt "$solve" --sum "$parts"/part-*.txt
    cat count.txt
fi
