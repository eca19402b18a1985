#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page: the web workflow (the page, the engine tests and the
# whole sweep under node, the page in Chromium and Firefox against the
# native build's program), with each test's summary; the page's size; and
# the page built again from a clean clone elsewhere by the README's
# command: the same bytes.
# Needs the native build (build/).
source .ci/lib.sh
page=build-web/feumat.html
git clone -q "$repo" "$scratch/web-b/elsewhere"
(cd "$scratch/web-b/elsewhere" && "$repo/.ci/readme.sh" page >/dev/null) &  # the README's page command
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
ctest --preset web --verbose >"$scratch/web-ctest.log" 2>&1 || { cat "$scratch/web-ctest.log"; exit 1; }
# Each test's line and the summaries of the sweep and of both browsers.
grep -E 'Test +#|tests passed|^[0-9]+: (sweep: |.*readings compared)' "$scratch/web-ctest.log"
wait
size=$(stat -c %s "$page")
echo "page: $size bytes, $(gzip -9 <"$page" | wc -c) under gzip -9"
[ "$size" -lt 400000 ] || { echo "page: 400 KB or more"; exit 1; }
sha256sum "$page" "$scratch/web-b/elsewhere/$page"
cmp "$page" "$scratch/web-b/elsewhere/$page"
