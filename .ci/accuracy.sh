#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's accuracy table and figure are what the scripts make from the
# reference data and the freshly built program.
source .ci/lib.sh
sed -n '/<!-- accuracy-table/,/<!-- \/accuracy-table/p' README.md | sed '1d;$d' >"$scratch/readme-table.md"
python3 tools/accuracy_table.py build/feumat | diff -u "$scratch/readme-table.md" -
echo "accuracy table: in step"
./tools/accuracy_plot.py build/feumat
git diff --quiet -- doc/accuracy.svg || { echo "doc/accuracy.svg: regenerated, and it differs"; exit 1; }
echo "accuracy figure: regenerated, identical ($(sha256sum <doc/accuracy.svg | cut -c1-16))"
