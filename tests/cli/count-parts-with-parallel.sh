#!/usr/bin/env bash
# README's GNU parallel recipes run for real: the parts of a count as jobs on
# this machine, and over ssh to two machines, which a stand-in for ssh provides
# (it runs each command in a folder of its own per host name, so that the
# program and the box reach a host only as the recipe sends them, with
# --basefile). --sum of the saved part outputs must print what the count in one
# process prints.
# Exits 77 (skipped) when GNU parallel is not installed.
#
# Usage: count-parts-with-parallel.sh TILMERA_SOLVE BOXFILE PARTS
set -euo pipefail

solve=$(realpath "$1")
box=$(realpath "$2")
parts=$3

if ! command -v parallel > /dev/null; then
    echo "skipped: GNU parallel is not installed (Debian package parallel, which scripts/install-deps installs)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$box" box.txt
mkdir bin
ln -s "$solve" bin/tilmera-solve
export PATH="$work/bin:$PATH"

tilmera-solve --count box.txt > whole.txt

# The sum of the parts in $1 must be the whole count. When it cannot be
# made, what the jobs wrote on standard error tells why.
check_sum() {
    if ! tilmera-solve --sum "$1"/part-*.txt > "$1.sum"; then
        for err in "$1"/part-*.txt.err; do
            echo "$err:"; cat "$err"
        done
        exit 1
    fi
    if ! head -n 2 "$1.sum" | cmp -s - whole.txt; then
        echo "the parts in $1 add up to"; cat "$1.sum"; echo "but the whole count is"; cat whole.txt
        exit 1
    fi
    if ! sed -n 3p "$1.sum" | grep -qx "sum of $parts parts of [0-9a-f]\{16\}"; then
        echo "not the last line of a sum:"; cat "$1.sum"
        exit 1
    fi
    echo "$1: $(head -n 1 "$1.sum"), $(sed -n 3p "$1.sum")"
}

# On this machine, the box on standard input.
seq "$parts" | parallel --will-cite --results here/part-{}.txt \
    "tilmera-solve --count --threads 1 --part {}/$parts - < box.txt"
check_sum here

if ! command -v rsync > /dev/null; then
    echo "the recipe over ssh is not tried: --basefile needs rsync (which scripts/install-deps installs)"
    exit 0
fi

cat > bin/ssh-stand-in <<'STANDIN'
#!/bin/sh
# ssh HOST COMMAND, with the command run here in the folder of that host. As
# sshd does, it sets SHELL to the login shell: GNU parallel's remote worker
# runs each job with $SHELL, and a job started without one prints nothing.
while [ $# -gt 0 ]; do
    case "$1" in
        -l|-p|-o|-i|-S|-F) shift 2 ;;
        -*) shift ;;
        *) break ;;
    esac
done
host=$1
shift
[ "${1:-}" = "--" ] && shift
export SHELL=/bin/sh
mkdir -p "$HOSTS/$host" && cd "$HOSTS/$host" && exec /bin/sh -c "$*"
STANDIN
chmod +x bin/ssh-stand-in
export HOSTS="$work/hosts"

# Over ssh, two jobs at a time on each of two machines, the program and the box
# sent along.
mkdir -p build/cli
cp "$solve" build/cli/tilmera-solve
seq "$parts" | parallel --will-cite --ssh "$work/bin/ssh-stand-in" --sshlogin 2/alpha,2/beta \
    --basefile build/cli/tilmera-solve --basefile box.txt --results remote/part-{}.txt \
    build/cli/tilmera-solve --count --threads 1 --part {}/"$parts" box.txt
check_sum remote
for host in alpha beta; do
    if ! cmp -s "hosts/$host/box.txt" box.txt || ! cmp -s "hosts/$host/build/cli/tilmera-solve" "$solve"; then
        echo "the program or the box never reached $host"
        exit 1
    fi
done
