#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# .ci/source-package.sh make|check. make: the source package from a clean
# clone, for the clean roots. check: dpkg-source -b in trees that builds
# have run in (CI's own tree, after the run, test, cross, Windows and web
# builds; the tree of the first amd64 package build) packs the same files.
source .ci/lib.sh
source=$scratch/source
files() { tar -tJf "$1" | sed 's|^[^/]*/||' | sort; }
case $1 in
    make)
        git clone -q "$repo" "$source/feumat-0.1"
        (cd "$source/feumat-0.1" && dpkg-source -b . >/dev/null)
        echo "source package: $(files "$source/feumat_0.1.tar.xz" | wc -l) entries from a clean clone"
        ;;
    check)
        for tree in "$repo" "$scratch/deb-a/feumat"; do
            mkdir -p "$scratch/source-check" && rm -rf "$scratch/source-check"/*
            (cd "$scratch/source-check" && dpkg-source -b "$tree" >/dev/null)
            diff <(files "$source/feumat_0.1.tar.xz") <(files "$scratch/source-check/feumat_0.1.tar.xz")
            echo "dpkg-source -b in $tree: the clean clone's $(files "$source/feumat_0.1.tar.xz" | wc -l) entries"
        done
        ;;
esac
