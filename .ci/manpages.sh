#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Manual pages: both linters, and the same sections in both languages.
source .ci/lib.sh
for page in doc/feumat.1 doc/feumat.de.1; do
    mandoc -T lint "$page"
    man --warnings -l "$page" 2>"$scratch/man.log" >/dev/null
    if [ -s "$scratch/man.log" ]; then cat "$scratch/man.log"; exit 1; fi
done
sections() { sed -n 's/^\.SH //p' "$1" | tr -d '"'; }
paste -d= <(sections doc/feumat.1) <(sections doc/feumat.de.1) | diff -u - <(
    cat <<'PAIRS'
NAME=BEZEICHNUNG
SYNOPSIS=\(:UBERSICHT
DESCRIPTION=BESCHREIBUNG
DIALOGUE=DIALOG
RESULTS=ERGEBNISSE
FILES=DATEIEN
EXIT STATUS=EXIT-STATUS
EXAMPLES=BEISPIELE
DIAGNOSTICS=DIAGNOSE
SEE ALSO=SIEHE AUCH
CAVEATS=EINSCHR\(:ANKUNGEN
PAIRS
)
echo "manual pages: lint clean, sections in step"
