#!/usr/bin/env bash
# The Slurm script of examples/ without Slurm: its syntax (bash -n), then its
# body run once per task of an array, with the variables Slurm sets for a task,
# and once as the job that adds the parts up, which must print what the count in
# one process prints; with a part missing, the sum is refused.
#
# Usage: count-parts-with-slurm-script.sh TILMERA_SOLVE SCRIPT BOXFILE PARTS
set -euo pipefail

solve=$(realpath "$1")
script=$(realpath "$2")
box=$(realpath "$3")
parts=$4

bash -n "$script"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TILMERA_SOLVE="$solve"

for task in $(seq "$parts"); do
    SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=$parts SLURM_CPUS_PER_TASK=1 bash "$script" "$box"
done
bash "$script" "$box" > printed.txt
"$solve" --count "$box" > whole.txt

if ! cmp -s printed.txt count.txt || ! head -n 2 count.txt | cmp -s - whole.txt \
    || ! sed -n 3p count.txt | grep -qx "sum of $parts parts of [0-9a-f]\{16\}"; then
    echo "the sum of the parts is"; cat count.txt; echo "but the whole count is"; cat whole.txt
    exit 1
fi
echo "$(head -n 1 count.txt), $(sed -n 3p count.txt)"

rm parts/part-2.txt
status=0
bash "$script" "$box" > /dev/null 2> refused.txt || status=$?
if [ "$status" -ne 2 ] || ! grep -q "part 2 of $parts is missing" refused.txt; then
    echo "a missing part gave status $status and:"; cat refused.txt
    exit 1
fi
