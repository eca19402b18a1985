#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions of one whole feumat run beside the I/O-only baseline, which
# reads the same readings and writes the same bytes without calculating.
# Both are built the same way (Release, -O2) and run under callgrind on the
# same input in scratch directories; peak heap from massif.
set -euo pipefail
cd "$(dirname "$0")/.."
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
printf 'instructions: feumat %d, baseline %d, overhead %+.3f %%\n' "$ir_run" "$ir_base" \
    "$(echo "scale=6; ($ir_run - $ir_base) * 100 / $ir_base" | bc)"
echo "peak heap bytes: feumat $heap_run, baseline $heap_base"
