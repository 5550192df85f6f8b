#!/usr/bin/env bash
# The two Debian packages as a user gets them: quillet-cli_*.deb and quillet_*.deb of the source
# tree's build/package/ installed with the README's own command, the installed quillet-cli run on a small folder with its output checked byte
# for byte, the installed quillet started on a virtual X display until its window maps, F1 in
# the window and in the About box opening the installed help page at each one's section, F1
# with the installed xdg-open and no browser showing its message box, then the README's
# `apt purge` of both, after which no file of theirs is left, nor a folder that only they made
# (purge_check.sh). apt runs the README's commands unattended (APT_CONFIG: yes to every
# question) and leaves recommended packages out, as the test needs none it does not install.
#
# It installs packages on the machine it runs on: it runs only as root with apt-get at hand,
# never when either package is installed already (purging would take the user's install away),
# and it purges whatever it installed on every way out. Not part of `ctest`: `make
# package-test` builds the packages and runs it, alone (dpkg takes one job at a time).
#
# Usage: package_test.sh (from anywhere; the packages are those of `make package`)
set -euo pipefail

fail() {
    echo "package test: FAIL: $*" >&2
    exit 1
}

skip() {
    echo "package test: SKIPPED: $*"
    exit 0
}

if [[ "${1:-}" != --inside && "${1:-}" != --display ]]; then
    source_dir=$(cd "$(dirname "$0")/../.." && pwd)
    debs="$source_dir/build/package"
    ((EUID == 0)) || skip "it installs packages and must run as root (CI does)"
    for tool in apt dpkg dpkg-query; do
        command -v "$tool" >/dev/null || skip "$tool is missing: not a Debian system"
    done
    for package in quillet quillet-cli; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        [[ -z "$status" || "$status" == not-installed ]] ||
            skip "$package is on this machine already ($status); it is not replaced"
    done
    for tool in xvfb-run xauth xdotool openbox; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    shopt -s nullglob
    cli_debs=("$debs"/quillet-cli_*.deb)
    window_debs=("$debs"/quillet_*.deb)
    shopt -u nullglob
    ((${#cli_debs[@]} == 1 && ${#window_debs[@]} == 1)) ||
        fail "expected one quillet-cli_*.deb and one quillet_*.deb in $debs (make package)"

    work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-package-XXXXXX")
    printf '%s\n' 'APT::Get::Assume-Yes "true";' 'APT::Install-Recommends "false";' \
        'DPkg::Lock::Timeout "600";' >"$work/apt.conf"
    export APT_CONFIG="$work/apt.conf" DEBIAN_FRONTEND=noninteractive
    installed=0
    # The README's command, run from the source tree as it is printed there.
    purge() {
        (cd "$source_dir" && apt purge quillet quillet-cli)
    }
    purge_if_installed() {
        if ((installed)); then
            purge >"$work/purge.log" 2>&1 ||
                { cat "$work/purge.log" >&2; echo "package test: purge failed" >&2; }
        fi
        rm -rf "$work"
    }
    trap purge_if_installed EXIT
    trap 'exit 130' INT TERM

    # What of the packages' paths the machine has before the install: a folder that was there
    # may stay after the purge.
    check="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/purge_check.sh"
    "$check" before "${cli_debs[0]}" "${window_debs[0]}" >"$work/before" ||
        fail "could not note the machine's state before the install"

    installed=1
    (cd "$source_dir" && apt install ./build/package/quillet-cli_*.deb ./build/package/quillet_*.deb) \
        >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt install failed"; }
    for package in quillet quillet-cli; do
        [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package")" == installed ]] ||
            fail "$package is not installed after apt install"
    done
    dpkg -L quillet quillet-cli | sort -u >"$work/files"

    "$0" --inside "$work"

    purge >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt purge failed"; }
    installed=0
    for package in quillet quillet-cli; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        [[ -z "$status" || "$status" == not-installed ]] || fail "$package is left as '$status'"
    done
    # Every file is gone; a folder stays only if it was there before or another package owns it.
    left=$("$check" after "$work/files" "$work/before") ||
        fail "left behind after the purge: $(tr '\n' ' ' <<<"$left")"
    echo "package test: passed"
    exit 0
fi

if [[ "$1" == "--inside" ]]; then
# Inside: the installed programs, run as a user would.
work=$2
# The Japanese form under ja_JP.UTF-8, compiled here rather than taken from the machine's
# locales: Qt keeps to the C locale when a part of the locale is missing, and a new machine has
# none but C.
mkdir -p "$work/locales"
localedef --no-warnings=ascii -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
    [[ -d "$work/locales/ja_JP.UTF-8" ]] || fail "localedef cannot build ja_JP.UTF-8"
export LOCPATH="$work/locales"

# The command line on a small folder: the default header and footer around one copy per entry,
# in name order with upper and lower case together, every byte as expected.
folder="$work/dwg"
mkdir -p "$folder"
printf 'OPEN "<TARGET_FILEPATH>" ; <TARGET_FNAMETITLE> in <TARGET_FOLDER>\r\n' >"$work/plot.scr"
printf 'b' >"$folder/b.dwg"
printf 'a' >"$folder/A.dwg"
status=0
# In the Japanese form, whose message is checked below.
LC_ALL=ja_JP.UTF-8 /usr/bin/quillet-cli "$work/plot.scr" "$folder" "$work/all.scr" 2>"$work/cli.err" ||
    status=$?
[[ $status -eq 0 ]] || fail "quillet-cli ended with status $status: $(cat "$work/cli.err")"
{
    printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n'
    printf 'OPEN "%s" ; A in %s\r\n' "$folder/A.dwg" "$folder"
    printf 'OPEN "%s" ; b in %s\r\n' "$folder/b.dwg" "$folder"
    printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n'
} >"$work/expected.scr"
cmp "$work/expected.scr" "$work/all.scr" || {
    od -c "$work/all.scr" | head -n 20 >&2
    fail "quillet-cli's output differs from the expected script"
}
[[ "$(cat "$work/cli.err")" == "quillet-cli: ｽｸﾘﾌﾟﾄの生成に成功しました" ]] ||
    fail "quillet-cli did not report success: $(cat "$work/cli.err")"

# The window program. The desktop's opener is a stand-in that notes each address it is given:
# F1 hands help pages to the first xdg-open on the PATH. Once "$QUILLET_OPENED.no-browser"
# exists it hands them on to the installed xdg-open (xdg-utils, which the package recommends),
# on a desktop without a browser: no desktop environment, no application for web pages, and the
# one browser it may try is `false`.
[[ -x /usr/bin/xdg-open ]] || fail "xdg-open is missing: run scripts/install-deps.sh --package-test"
mkdir -p "$work/bin" "$work/home" "$work/no-applications"
cat >"$work/bin/xdg-open" <<'OPEN'
#!/bin/sh
if [ -e "$QUILLET_OPENED.no-browser" ]; then
    exec env BROWSER=false XDG_DATA_HOME="$QUILLET_NO_APPLICATIONS" \
        XDG_DATA_DIRS="$QUILLET_NO_APPLICATIONS" XDG_CONFIG_HOME="$QUILLET_NO_APPLICATIONS" \
        XDG_CONFIG_DIRS="$QUILLET_NO_APPLICATIONS" /usr/bin/xdg-open "$@"
fi
printf '%s\n' "$1" >>"$QUILLET_OPENED"
OPEN
# What xdg-open would otherwise find a browser or a desktop through.
for probe in run-mailcap mimeopen dbus-send; do
    printf '#!/bin/sh\nexit 1\n' >"$work/bin/$probe"
done
chmod +x "$work/bin"/*
export QUILLET_OPENED="$work/opened" QUILLET_NO_APPLICATIONS="$work/no-applications"

timeout --kill-after=10 180 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$0" --display "$work" || fail "the window program did not pass"
exit 0
fi

# On the virtual display: the installed quillet until its window maps, then F1 in the window
# and in the About box.
work=$2
app=""
wm=""
cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
# shellcheck source=../../scripts/x11-session.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scripts/x11-session.sh"
start_window_manager || fail "openbox did not start"

# Waits, at most 30 s, until the browser stand-in has been given COUNT addresses.
opened() {
    local turn
    for ((turn = 0; turn < 600; turn++)); do
        (($(cat "$QUILLET_OPENED" 2>/dev/null | wc -l) >= $1)) && return 0
        sleep 0.05
    done
    fail "F1 opened no help page (${1}th address); the program said: $(cat "$work/quillet.err")"
}

# The section's address must lead to the installed page, and the page must hold the section.
check_address() {
    local address=$1 section=$2
    [[ "$address" == "file:///usr/share/quillet/quillet.html#$section" ]] ||
        fail "F1 opened '$address', not the installed page at #$section"
    grep -q "id=\"$section\"" /usr/share/quillet/quillet.html ||
        fail "the installed page has no section $section"
}

PATH="$work/bin:$PATH" HOME="$work/home" LANG=C.UTF-8 LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb \
    /usr/bin/quillet 2>"$work/quillet.err" &
app=$!
main=$(box_window Quillet) || fail "the window of the installed quillet did not map"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F1
opened 1
check_address "$(sed -n 1p "$QUILLET_OPENED")" context-20066

xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
about=$(open_about_box "$main") || fail "the About box did not appear"
xdotool windowactivate --sync "$about" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F1
opened 2
check_address "$(sed -n 2p "$QUILLET_OPENED")" context-20064
xdotool key --clearmodifiers Escape

# With no browser on the desktop, F1 says so ("ﾍﾙﾌﾟの起動に失敗しました。"), in a box captioned
# with the program's name, instead of doing nothing.
# xdotool matches names in either case: the box is the window named so that is not the dialog.
message_boxes() {
    xdotool search --onlyvisible --name '^quillet$' 2>/dev/null | grep -vx "$main" || true
}
touch "$QUILLET_OPENED.no-browser"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F1
box=""
for ((turn = 0; turn < 600; turn++)); do
    box=$(message_boxes | head -n 1)
    [[ -n "$box" ]] && break
    sleep 0.05
done
[[ -n "$box" ]] ||
    fail "F1 with no browser showed no message box; the program said: $(cat "$work/quillet.err")"
grep -q "no method available" "$work/quillet.err" ||
    fail "the installed xdg-open did not run: $(cat "$work/quillet.err")"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
for ((turn = 0; turn < 600; turn++)); do
    [[ -z "$(message_boxes)" ]] && break
    sleep 0.05
done
[[ -z "$(message_boxes)" ]] || fail "F1's message box did not close"

# Escape in the window ends the program with status 0.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Escape
for ((turn = 0; turn < 600; turn++)); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$app" 2>/dev/null && fail "quillet did not end after Escape"
status=0
wait "$app" || status=$?
app=""
[[ $status -eq 0 ]] || fail "quillet ended with status $status"
