#!/usr/bin/env bash
# The hardening rows keep their files under TMPDIR, whatever state /dev/shm is in: here another
# job has used up all of /dev/shm's inodes (a private tmpfs of one inode in a mount namespace of
# this test's own), and the rows must still pass. Needs root for the namespace; skipped without.
#
# Usage: dev_shm_full_test.sh PATH-TO-HARDENING-TESTS
set -euo pipefail
suite=$(realpath "${1:?usage: $0 PATH-TO-HARDENING-TESTS}")

if ((EUID != 0)) || ! unshare -m true 2>/dev/null; then
    echo "skipped: a private mount namespace needs root"
    exit 77
fi

export QUILLET_SUITE=$suite
exec unshare -m --propagation private bash -c '
    set -euo pipefail
    mount -t tmpfs -o size=64k,nr_inodes=1 tmpfs /dev/shm
    if mktemp -d /dev/shm/quillet-full-XXXXXX 2>/dev/null; then
        echo "/dev/shm still takes new folders" >&2
        exit 1
    fi
    # A row that makes files, a row with a name that is no UTF-8, a row that mounts its own
    # small file system.
    "$QUILLET_SUITE" --gtest_filter="*output_is_a_new_file*:*name_of_invalid_UTF_8*:*fills_up*"
'
