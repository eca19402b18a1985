#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions of one whole feumat run beside the I/O-only baseline, which
# reads the same readings and writes the same bytes without calculating.
# Both are built the same way (Release, -O2) and run under callgrind on the
# same input in scratch directories; peak heap from massif.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind not found (Debian package valgrind)" >&2; exit 1; }
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFEUMAT_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j >/dev/null
input=$'450\n1013.25\n18.5\n65\n'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

measure() {  # name binary -> prints instructions and peak heap bytes
    local dir="$scratch/$1"
    mkdir -p "$dir"
    (cd "$dir" && printf '%s' "$input" | valgrind --tool=callgrind --callgrind-out-file=cg.out "$2" >stdout 2>cg.log)
    cp "$dir/feumat_export.csv" "$dir/export"
    (cd "$dir" && printf '%s' "$input" | valgrind --tool=massif --massif-out-file=ms.out "$2" >/dev/null 2>&1)
    local ir peak
    ir=$(sed -n 's/^summary: //p' "$dir/cg.out")
    peak=$(sed -n 's/^mem_heap_B=//p' "$dir/ms.out" | sort -n | tail -1)
    echo "$ir $peak"
}

read -r ir_run heap_run < <(measure feumat "$PWD/$build/feumat")
read -r ir_base heap_base < <(measure baseline "$PWD/$build/feumat_baseline")
cmp "$scratch/feumat/stdout" "$scratch/baseline/stdout"
cmp "$scratch/feumat/export" "$scratch/baseline/export"
echo "same transcript and export file: yes"
# A run that failed under valgrind leaves no count; no figure is made up then.
for count in "$ir_run" "$ir_base" "$heap_run" "$heap_base"; do
    [[ $count =~ ^[0-9]+$ ]] || { echo "callgrind.sh: a run gave no count (see valgrind's log)" >&2; exit 1; }
done
# The overhead from the two counts themselves, so that it cannot disagree with them.
awk -v run="$ir_run" -v base="$ir_base" \
    'BEGIN { printf "instructions: feumat %d, baseline %d, overhead %+.3f %%\n", run, base, (run - base) * 100 / base }'
echo "peak heap bytes: feumat $heap_run, baseline $heap_base"
