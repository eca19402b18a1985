#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine alone on generated readings: every build must print the same
# lines as the native g++ build, whose output must still be the one of
# tests/data/sweep.sha256. The native builds (clang, Windows under Wine,
# whose code runs natively) take all 10^6 readings, and so did the
# WebAssembly build under node (its output, from the web step's test). An
# emulated build takes the first 10^5: its faults (x87 arithmetic on i386,
# fused multiply-adds on arm64, another spelling of NaN, another byte
# order) show in a quarter to three quarters of all readings, or in all.
source .ci/lib.sh
full=1000000 emulated=100000
build/feumat_sweep "$full" >"$scratch/sweep-amd64"
build-clang/feumat_sweep "$full" >"$scratch/sweep-clang" &
$wine build-windows/feumat_sweep.exe "$full" >"$scratch/sweep-windows" &
for arch in "${arches[@]}"; do
    $(emulator "$arch") "build-$arch/feumat_sweep" "$emulated" >"$scratch/sweep-$arch" &
done
cp build-web/tests/sweep.out "$scratch/sweep-web"
(cd "$scratch" && sha256sum sweep-amd64) | diff - <(sed 's/  .*/  sweep-amd64/' tests/data/sweep.sha256)
echo "native: $full readings, the output of tests/data/sweep.sha256, unchanged"
wait
compare() {  # build count: its lines against the first count lines of the native build's
    head -n "$2" "$scratch/sweep-amd64" >"$scratch/sweep-reference"
    echo "$1: $(wc -l <"$scratch/sweep-$1") readings," \
        "$(diff "$scratch/sweep-reference" "$scratch/sweep-$1" | grep -c '^[<>]') differing lines"
    cmp "$scratch/sweep-reference" "$scratch/sweep-$1"
}
compare clang "$full"
compare windows "$full"
compare web "$full"
for arch in "${arches[@]}"; do compare "$arch" "$emulated"; done
