# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests: `check DESCRIPTION COMMAND...` runs one check and counts it, and
# `checks_done` prints the count and fails when any check failed.
passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}
checks_done() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
