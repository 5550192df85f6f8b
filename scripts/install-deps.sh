#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quillet needs, and only those that are
# missing. Runs apt-get as root, or through sudo for a normal user. With --fuzz it adds clang and
# its libFuzzer runtime, which only `make fuzz` needs; with --bench, what the benchmarks need
# (scripts/bench.sh); with --package, what building and checking the Debian packages needs;
# with --windows, the MinGW-w64 cross compiler, GoogleTest's sources and Wine, for
# `make windows` and `make test-windows`.
set -euo pipefail

packages=(
    g++
    cmake
    ninja-build
    make
    libgtest-dev
    libgmock-dev
    locales
    # The hardening rows that mount a small file system of their own (unshare, setpriv and
    # findmnt come with util-linux, which every Debian system has; mount does not).
    mount
    # The window: Qt 6 Widgets, its Japanese texts, and a Japanese gothic face to draw with.
    qt6-base-dev
    qt6-translations-l10n
    fonts-ipafont-gothic
    # The end-to-end test: a virtual X display, a window manager, and keys like a person's.
    xvfb
    xauth
    openbox
    xdotool
    x11-utils
    # The installed tree's checks: the desktop entry, the AppStream metadata and the catalogue a
    # software centre composes from the tree.
    desktop-file-utils
    appstream
    appstream-compose
    # The installed tree's man pages, read by man as a user reads them.
    man-db
    # `make format`, `make tidy` and CI's format check, which list the sources with git.
    clang-format
    clang-tidy
    git
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev)
fi

# Only for scripts/take-screenshot.sh (`./scripts/install-deps.sh --screenshot`).
if [[ "${1:-}" == "--screenshot" ]]; then
    packages+=(x11-apps x11-utils netpbm)
fi

# `make package` and `make package-test`: dpkg-buildflags and dpkg-shlibdeps, the file type
# probe CPack uses to find the programs, and lintian.
if [[ "${1:-}" == "--package" ]]; then
    packages+=(dpkg-dev file lintian)
fi

# The Windows build (`./scripts/install-deps.sh --windows`): the -posix compiler (the -win32
# one has no std::thread), windres, GoogleTest's sources to build with it, Wine 8 to run the
# tests, and the X libraries that Wine loads even for console programs on a machine without a
# desktop. perl and iconv (libc-bin) compare the output with the Linux build's. zip and wixl
# make the Windows zip and MSI; unzip and msiinfo (msitools) look into them in their test.
if [[ "${1:-}" == "--windows" ]]; then
    packages+=(
        g++-mingw-w64-x86-64-posix
        binutils-mingw-w64-x86-64
        googletest
        wine
        wine64
        fonts-wine
        libxrender1
        libxrandr2
        libxi6
        libxcursor1
        libxcomposite1
        libxinerama1
        libxfixes3
        libxxf86vm1
        perl
        libc-bin
        zip
        unzip
        wixl
        wixl-data
        msitools
        # quillet.exe's end-to-end test: the clipboard for Japanese text, and screenshots.
        xclip
        imagemagick
    )
fi

if [[ "${1:-}" == "--bench" ]]; then
    packages+=(
        libbenchmark-dev
        time
        mawk
        python3
        valgrind
        xvfb
        xauth
        libx11-dev
    )
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "Run as root or install sudo." >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
