#!/bin/sh
# The README's set-up commands for a machine that may have nothing but a minimal Debian:
# `./build.sh run` and `./build.sh test`. It installs make (with the compiler, CMake and Ninja,
# which every target needs) when make is missing, then hands its arguments to make, whose
# targets install the rest of what each needs (scripts/install-deps.sh). Where make is installed,
# `make run` and `make test` do the same.
set -eu
cd "$(dirname "$0")"
if ! command -v make >/dev/null 2>&1; then
    ./scripts/install-deps.sh --build
fi
exec make "$@"
