#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# .ci/readme.sh NAME: runs the README's command block marked
# "<!-- ci: NAME -->", as shown, in the current directory, after printing
# it. CI runs as root, so its sudo is the command itself; the packages it
# installs are there already (.ci/install.sh), so apt-get asks nothing.
set -euo pipefail
readme=$(dirname "$0")/../README.md
block=$(awk -v mark="<!-- ci: $1 -->" '
    $0 == mark { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme")
[ -n "$block" ] || { echo "README.md: no command block marked ci: $1"; exit 1; }
printf '%s\n' "$block" | sed 's/^/README> /'
sudo() { "$@"; }
export -f sudo
bash -euo pipefail -c "$block"
