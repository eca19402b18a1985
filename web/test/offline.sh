#!/bin/sh
# SPDX-License-Identifier: MIT
# offline.sh COMMAND...: runs COMMAND in a network namespace of its own,
# with the loopback interface alone, so that a browser started in it
# reaches no address outside this machine. Browsers look up names and open
# connections on their own, even for a local page. Root gets a plain
# network namespace; another user one inside a user namespace of its own.
set -eu
user=
[ "$(id -u)" -eq 0 ] || user=--map-root-user
# shellcheck disable=SC2086 # $user is one word or none
exec unshare -n $user sh -c 'ip link set lo up && exec "$@"' offline "$@"
