#!/bin/sh
# SPDX-License-Identifier: MIT
# driver.sh: installs the browser tests' driver, puppeteer-core and
# axe-core as package-lock.json pins them, into node_modules here. A
# download that the network drops is tried again, twice.
cd "$(dirname "$0")" || exit 1
for wait in 5 15 0; do
    npm ci --prefer-offline --no-audit --no-fund && exit 0
    [ "$wait" -eq 0 ] || sleep "$wait"
done
exit 1
