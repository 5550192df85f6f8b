#!/usr/bin/env bash
# Installs the Debian packages that a task of the Makefile needs, and only those that are
# missing, with apt-get: as root, or through sudo for a normal user. Each option names one set;
# options combine (`--package --windows` installs both sets), and every set includes `--build`.
#
#   --build          the compiler, CMake, Ninja and make: what every build needs
#   --run            the window program: Qt 6 Widgets and a Japanese font (`make run`)
#   --test           everything the dev and asan suites need (`make test`); the default
#   --format         clang-format and git (`make format`, `make format-check`)
#   --tidy           clang-tidy and git (`make tidy`)
#   --package        building the Debian packages (`make package`)
#   --package-test   checking them as installed (`make package-test`)
#   --windows        the MinGW-w64 cross compiler and Wine (`make windows`, `make test-windows`)
#   --fuzz           clang and its libFuzzer runtime (`make fuzz`)
#   --bench          the benchmarks' tools (scripts/bench.sh)
#   --screenshot     the screenshots' tools (scripts/take-screenshot.sh)
#   --list           print the packages the other options name, one a line, and install nothing
#
# The script needs only what a minimal Debian has (bash, dpkg, apt-get), so it is the first
# thing a new machine runs (build.sh calls it when make is missing).
set -euo pipefail

usage() {
    sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" >&2
    exit 2
}

build=(
    make
    g++
    cmake
    ninja-build
)

# The window: Qt 6 Widgets with Qt's own Japanese texts (its pickers' buttons), and a gothic
# face that draws both forms' labels.
run=(
    qt6-base-dev
    qt6-translations-l10n
    fonts-ipafont-gothic
)

# A virtual X display with a window manager, and keys like a person's: the end-to-end tests, the
# installed packages' window and the screenshots.
display=(
    xvfb
    xauth
    openbox
    xdotool
    x11-utils
)

test=(
    "${run[@]}"
    "${display[@]}"
    libgtest-dev
    libgmock-dev
    locales
    # The hardening rows that mount a small file system of their own (unshare, setpriv and
    # findmnt come with util-linux, which every Debian system has; mount does not).
    mount
    # F1 on a desktop without a browser: the desktop's opener as it is installed.
    xdg-utils
    # The installed tree's checks: the desktop entry, the AppStream metadata and the catalogue a
    # software centre composes from the tree.
    desktop-file-utils
    appstream
    appstream-compose
    # The installed tree's man pages, read by man as a user reads them.
    man-db
    # The README's test: its commands are read out of it with awk.
    mawk
)

format=(clang-format git)
tidy=(clang-tidy git)

# `make package`: the window's build, dpkg-buildflags and dpkg-shlibdeps, and the file type
# probe CPack uses to find the programs.
package=("${run[@]}" dpkg-dev file)

# `make package-test`: lintian, a locale compiler for the Japanese form, the desktop's opener
# the window package recommends, and the virtual display the installed window is shown on.
package_test=("${package[@]}" "${display[@]}" lintian locales xdg-utils)

# The Windows build: the -posix compiler (the -win32 one has no std::thread), windres,
# GoogleTest's sources to build with it, Wine 8 to run the tests, and the X libraries that Wine
# loads even for console programs on a machine without a desktop. perl and iconv (libc-bin)
# compare the output with the Linux build's. zip and wixl make the Windows zip and MSI; unzip
# and msiinfo (msitools) look into them in their test. The console cases and quillet.exe's
# end-to-end test run on a virtual display, with the clipboard for Japanese text, and take
# screenshots.
windows=(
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
    "${display[@]}"
    xclip
    imagemagick
)

fuzz=(clang libclang-rt-14-dev)

bench=(
    libbenchmark-dev
    time
    mawk
    python3
    valgrind
    xvfb
    xauth
    libx11-dev
)

screenshot=("${run[@]}" "${display[@]}" x11-apps netpbm)

packages=("${build[@]}")
list=0
sets=0
for option in "$@"; do
    [[ "$option" == --list ]] || sets=$((sets + 1))
    case "$option" in
        --build) ;;
        --run) packages+=("${run[@]}") ;;
        --test) packages+=("${test[@]}") ;;
        --format) packages+=("${format[@]}") ;;
        --tidy) packages+=("${tidy[@]}") ;;
        --package) packages+=("${package[@]}") ;;
        --package-test) packages+=("${package_test[@]}") ;;
        --windows) packages+=("${windows[@]}") ;;
        --fuzz) packages+=("${fuzz[@]}") ;;
        --bench) packages+=("${bench[@]}") ;;
        --screenshot) packages+=("${screenshot[@]}") ;;
        --list) list=1 ;;
        *) echo "install-deps.sh: unknown option '$option'" >&2; usage ;;
    esac
done

((sets > 0)) || packages+=("${test[@]}")

if ((list)); then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    [[ " ${missing[*]-} " == *" $package "* ]] && continue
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
