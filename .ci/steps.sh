# SPDX-License-Identifier: MIT
# How .ci/run runs its steps and times them. `step NAME COMMAND...` runs a
# step in the foreground; `beside NAME COMMAND...` starts it in the
# background, with its output in a log, and `await NAME` waits for it and
# shows the log; `after FIRST NAME COMMAND...` awaits FIRST and then starts
# NAME beside, and with --if-done only if FIRST has ended already. On exit,
# pass or fail, the scratch directory goes and the table of every step's
# seconds is printed; a background step's are its own, from its start to
# its end, and its await says how long after its start it was awaited.
# With FEUMAT_CI_UNTIL=NAME, CI ends, passed, after step NAME (the check
# of a new machine's first steps, .ci/new-machine.sh).
names=() seconds=() ends=()
declare -A started pids

time_table() {
    echo "== seconds per step"
    printf '| %-24s | %5s | %7s |\n' step s "ends at" "------------------------" "-----" "-------"
    for i in "${!names[@]}"; do printf '| %-24s | %5s | %7s |\n' "${names[$i]}" "${seconds[$i]}" "${ends[$i]}"; done
    printf '| %-24s | %5s | %7s |\n' total "$SECONDS" ""
}
finish() {
    local status=$?
    set +e  # the clean-up below must not change CI's verdict, nor stop half-way
    # A step still running beside (mmdebstrap, say) is stopped with all its
    # processes, and awaited, so that it takes down its own mounts; any
    # mount left in scratch goes before scratch itself, which rm leaves
    # only on its own file system.
    for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    .ci/wine.sh stop
    time_table
    findmnt -rn -o TARGET | awk -v scratch="$FEUMAT_CI_SCRATCH/" 'index($0, scratch) == 1' |
        sort -r | xargs -r umount -l
    rm -rf --one-file-system "$FEUMAT_CI_SCRATCH"
    [ "$status" = 0 ] && echo "== CI passed" || echo "== CI FAILED (status $status)"
    exit "$status"
}
trap finish EXIT
# Stopped by a signal (a runner's time limit, Ctrl-C), CI has not passed:
# without these, bash would run finish with the last step's status, 0.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

step() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name: $*"
    "$@"
    names+=("$name") seconds+=($((SECONDS - start))) ends+=("$SECONDS")
    if [ "$name" = "${FEUMAT_CI_UNTIL:-}" ]; then
        echo "== stopped after $name (FEUMAT_CI_UNTIL)"
        exit 0
    fi
}
beside() {
    local name=$1
    shift
    echo "== $name (beside the next steps): $*"
    started[$name]=$SECONDS
    # In a process group of its own; its log and its seconds in a directory
    # of their own, apart from the steps' files in scratch.
    mkdir -p "$FEUMAT_CI_SCRATCH/beside"
    setsid bash -c '"$@"; status=$?; echo "$SECONDS" >"$FEUMAT_CI_SCRATCH/beside/$0.seconds"; exit $status' \
        "$name" "$@" >"$FEUMAT_CI_SCRATCH/beside/$name.log" 2>&1 &
    pids[$name]=$!
}
await() {
    local name=$1 status=0
    wait "${pids[$name]}" || status=$?
    unset "pids[$name]"
    echo "== $name (awaited, $((SECONDS - started[$name])) s after its start)"
    cat "$FEUMAT_CI_SCRATCH/beside/$name.log"
    local own
    own=$(cat "$FEUMAT_CI_SCRATCH/beside/$name.seconds" 2>/dev/null || echo $((SECONDS - started[$name])))
    names+=("$name (beside)") seconds+=("$own") ends+=($((started[$name] + own)))
    return "$status"
}
after() {
    local early=no
    if [ "$1" = --if-done ]; then early=yes; shift; fi
    local first=$1 name=$2
    shift 2
    [ -z "${started[$name]:-}" ] || return 0  # started already
    if [ $early = yes ] && kill -0 "${pids[$first]}" 2>/dev/null; then
        return 0  # still running: left for a later `after`
    fi
    await "$first"
    beside "$name" "$@"
}
