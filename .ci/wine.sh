#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# .ci/wine.sh start|stop: one persistent Wine server for all of CI's
# Windows runs, in CI's own prefix. Without it every piped run would hold
# its caller's pipes open for seconds after the program ends.
source .ci/lib.sh
case $1 in
    start)
        mkdir -p "$WINEPREFIX"
        $wineserver -p </dev/null >/dev/null 2>&1
        $wine wineboot --init </dev/null >/dev/null 2>&1
        echo "wine: $($wine --version), prefix ready"
        ;;
    stop) [ ! -d "$WINEPREFIX" ] || $wineserver -k 2>/dev/null || true ;;
esac
