#!/usr/bin/env bash
# clang-tidy over the product code, warnings as errors: the Linux sources against the dev build's
# compile commands, and the Windows sources against the Windows build's, checked as MinGW-w64
# compiles them (so Win32 code meets the same checks without a Windows machine). Both builds
# must be configured first (the Makefile's tidy target does it).
#   scripts/tidy.sh [file...]   only the given files (each checked in every build that has it)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
product=(core platform texts res ui app cli)

# The product files (or the ones given) that one compile database builds, one a line.
files_of() {
    local database=$1
    shift
    local candidates=()
    if (($# > 0)); then
        for file in "$@"; do
            candidates+=("$(realpath --relative-to=. "$file")")
        done
    else
        mapfile -t candidates < <(git ls-files "${product[@]/%//*.cpp}")
    fi
    for file in "${candidates[@]}"; do
        if grep -qF "\"file\": \"$PWD/$file\"" "$database"; then
            echo "$file"
        fi
    done
}

status=0
echo "tidy: Linux sources (build/dev)"
files_of build/dev/compile_commands.json "$@" |
    xargs -r -P "$jobs" -n 4 clang-tidy -p build/dev --quiet --warnings-as-errors='*' || status=1

# MinGW-w64's C++ headers, where its own g++ finds them: clang's detection misses the -posix
# flavour's folder.
mingw_includes=()
while read -r folder; do
    mingw_includes+=("--extra-arg=-isystem$folder")
done < <(echo | x86_64-w64-mingw32-g++-posix -xc++ -E -v - 2>&1 |
    sed -n '/#include <...> search starts/,/End of search/p' | sed -n 's/^ //p' |
    grep -vE '/include(-fixed)?$' || true)
mingw_includes+=("--extra-arg=-isystem/usr/x86_64-w64-mingw32/include")

echo "tidy: Windows sources (build/windows, as x86_64-w64-mingw32)"
files_of build/windows/compile_commands.json "$@" |
    xargs -r -P "$jobs" -n 4 clang-tidy -p build/windows --quiet --warnings-as-errors='*' \
        --extra-arg-before=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++ \
        "${mingw_includes[@]}" || status=1

exit "$status"
