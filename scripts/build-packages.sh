#!/usr/bin/env bash
# Builds the two Debian packages, quillet-cli_*.deb and quillet_*.deb, into build/package/
# (`make package`). The build is an optimised one with Debian's hardening flags from
# dpkg-buildflags (PIE, stack protector, _FORTIFY_SOURCE, full RELRO with immediate binding);
# CPack strips the programs and dpkg-shlibdeps adds the libraries they need. A distribution
# build never fails on a compiler's warning, and it builds no tests.
# With --lint, lintian checks both packages and fails on any error or warning.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DQUILLET_WARNINGS_AS_ERRORS=OFF \
    -DQUILLET_BUILD_TESTS=OFF \
    -DQUILLET_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)

if [[ "${1:-}" == "--lint" ]]; then
    # --fail-on warning: a warning is as bad as an error here.
    lintian --fail-on error,warning --tag-display-limit 0 "$build"/quillet-cli_*.deb "$build"/quillet_*.deb
fi
ls "$build"/*.deb
