#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Manual pages: both linters, and the same sections in both languages, for
# feumat and feumat_hx.
source .ci/lib.sh
for page in doc/feumat.1 doc/feumat.de.1 doc/feumat_hx.1 doc/feumat_hx.de.1; do
    mandoc -T lint "$page"
    man --warnings -l "$page" 2>"$scratch/man.log" >/dev/null
    if [ -s "$scratch/man.log" ]; then cat "$scratch/man.log"; exit 1; fi
done
sections() { sed -n 's/^\.SH //p' "$1" | tr -d '"'; }
in_step() {  # PROGRAM SECTIONS: its English and German pages' sections, pair by pair
    diff -u <(paste -d= <(sections "doc/$1.1") <(sections "doc/$1.de.1")) <(printf '%s\n' "${@:2}")
}
in_step feumat NAME=BEZEICHNUNG 'SYNOPSIS=\(:UBERSICHT' DESCRIPTION=BESCHREIBUNG DIALOGUE=DIALOG \
    RESULTS=ERGEBNISSE FILES=DATEIEN 'EXIT STATUS=EXIT-STATUS' EXAMPLES=BEISPIELE DIAGNOSTICS=DIAGNOSE \
    'SEE ALSO=SIEHE AUCH' 'CAVEATS=EINSCHR\(:ANKUNGEN'
in_step feumat_hx NAME=BEZEICHNUNG 'SYNOPSIS=\(:UBERSICHT' DESCRIPTION=BESCHREIBUNG OPTIONS=OPTIONEN \
    READINGS=MESSWERTE OUTPUT=AUSGABE FILES=DATEIEN 'EXIT STATUS=EXIT-STATUS' EXAMPLES=BEISPIELE \
    DIAGNOSTICS=DIAGNOSE 'SEE ALSO=SIEHE AUCH'
# feumat_hx's nightly crontab line, the same in both pages, as cron runs it
# (sh, in the home directory): no bare % (a line end to cron), and on a
# logger's year of 730 readings (tests/data/reihe/keller-2026.csv) a
# result file of its two header lines and 730 lines, and a diagram.
cron_line() { MANWIDTH=300 MANPAGER=cat man -l "$1" | grep -E '^ +([0-9*]+ ){5}'; }
line=$(cron_line doc/feumat_hx.1)
[ "$line" = "$(cron_line doc/feumat_hx.de.1)" ]
if sed 's/\\%//g' <<<"$line" | grep -q %; then echo "a bare % in the crontab line: $line"; exit 1; fi
mkdir -p "$scratch/cron-home/logger"
cp tests/data/reihe/keller-2026.csv "$scratch/cron-home/logger/keller.csv"
command=$(sed -E 's/^ +([0-9*]+ ){5}//' <<<"$line")
(cd "$scratch/cron-home" && HOME=$scratch/cron-home PATH=$repo/build:$PATH sh -c "$command")
test "$(wc -l <"$scratch/cron-home/logger/keller-reihe.csv")" = 732
head -c 5 "$scratch/cron-home/logger/keller-hx.svg" | grep -qx '<svg '
echo "manual pages of feumat and feumat_hx: lint clean, sections in step; the crontab line runs"
