#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The accuracy table and figure of doc/accuracy.md are what the scripts
# make from the reference data and the freshly built program; the README's
# h,x diagrams are what the fresh build draws for their readings.
source .ci/lib.sh
sed -n '/<!-- accuracy-table/,/<!-- \/accuracy-table/p' doc/accuracy.md | sed '1d;$d' >"$scratch/accuracy-table.md"
python3 tools/accuracy_table.py build/feumat | diff -u "$scratch/accuracy-table.md" -
echo "accuracy table: in step"
./tools/accuracy_plot.py build/feumat
git diff --quiet -- doc/accuracy.svg || { echo "doc/accuracy.svg: regenerated, and it differs"; exit 1; }
echo "accuracy figure: regenerated, identical ($(sha256sum <doc/accuracy.svg | cut -c1-16))"
grep -h '^h,x diagram: ' build/Testing/Temporary/LastTest.log  # the diagram tests' summary, from the release step
grep -h '^comparisons: \|^series: ' build/Testing/Temporary/LastTest.log
# The README's h,x diagrams: the example reading; a heated room in winter
# with a cold corner and cold outside air; a year of a cellar's logger;
# winter air mixed with return air, heated and humidified with steam.
figure() {
    local svg=$1
    shift
    build/feumat_hx "$@" >"$svg"
    git diff --quiet -- "$svg" || { echo "$svg: drawn again, and it differs"; exit 1; }
    echo "h,x diagram $svg: drawn again, identical ($(sha256sum <"$svg" | cut -c1-16))"
}
figure doc/hx.svg 450 1013.25 18.5 65
figure doc/hx-vergleich.svg --wand 12 --aussen 0 90 450 1013.25 20 50
figure doc/hx-reihe.svg --reihe tests/data/reihe/keller-2026.csv 0 1013.25
figure doc/hx-prozess.svg --mischen 21 40 70 --erwaermen 22 --dampf 45 450 1013.25 -5 80
