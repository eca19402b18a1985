#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The documents: every relative link and image of the README and doc/
# names a file that is there; the README's install command, as shown, into
# a scratch home; the manual pages as the README offers them in the tree.
# (The README's run, test and page commands are the run-command, release
# and web steps.)
source .ci/lib.sh
python3 .ci/links.py README.md doc/*.md
mkdir -p "$scratch/home"
HOME=$scratch/home .ci/readme.sh install >"$scratch/install.log"
for file in bin/feumat share/man/man1/feumat.1 share/man/de/man1/feumat.1; do
    test -e "$scratch/home/.local/$file"
done
echo "install command: feumat and both manual pages in ~/.local"
MANPAGER=cat man -l doc/feumat.1 | grep -q 'moist air'
MANPAGER=cat man -l doc/feumat.de.1 | grep -q 'feuchter Luft'
echo "man -l doc/feumat.1 and doc/feumat.de.1: shown"
