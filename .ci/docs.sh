#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The documents: every relative link and image of the README and doc/
# names a file that is there; the README's install command, as shown, into
# a scratch home, with both programs and their pages; the manual pages as
# the README offers them in the tree.
# (The README's run, test and page commands are the run-command, release
# and web steps.)
source .ci/lib.sh
python3 .ci/links.py README.md doc/*.md
mkdir -p "$scratch/home"
HOME=$scratch/home .ci/readme.sh install >"$scratch/install.log"
for program in feumat feumat_hx; do
    for file in bin/$program share/man/man1/$program.1 share/man/de/man1/$program.1; do
        test -e "$scratch/home/.local/$file"
    done
done
"$scratch/home/.local/bin/feumat_hx" --help | grep -q '^  feumat_hx --reihe DATEI'
echo "install command: feumat and feumat_hx, each with both manual pages, in ~/.local"
MANPAGER=cat man -l doc/feumat.1 | grep -q 'moist air'
MANPAGER=cat man -l doc/feumat.de.1 | grep -q 'feuchter Luft'
MANWIDTH=300 MANPAGER=cat man -l doc/feumat_hx.1 | grep -q 'h,x diagram of moist air'
MANWIDTH=300 MANPAGER=cat man -l doc/feumat_hx.de.1 | grep -q 'h,x-Diagramm feuchter Luft'
echo "man -l doc/feumat.1, doc/feumat.de.1, doc/feumat_hx.1 and doc/feumat_hx.de.1: shown"
