#!/usr/bin/env bash
# End to end, as a person would use it: the real quillet on a virtual X display with a window
# manager, driven by keys. Checks that the dialog's frame opens centred on the work area, picks
# a base script and a target folder through the real pickers, generates into a path typed into
# the real save dialog, accepts the success box, checks the output's bytes, opens the About box
# from the dialog's system menu (right-click, "A"), checks that its frame is centred over the
# dialog's, closes it with Escape, opens the help page beside the program with F1, and ends
# with Escape, after which the process must end with status 0.
#
# Every wait is for a window by its name or for the process, and every wait is bounded, so a
# failure ends the test instead of hanging it.
#
# QUILLET_E2E_FORM chooses the form the program is started in, through the locale a person of
# that language has: japanese (the default; ja_JP.UTF-8, compiled into the test's folder, as Qt
# sets the whole locale and keeps to C when a part of it is missing) or english (C.UTF-8). The
# output's bytes are the same in both.
#
# Then Options from the system menu ("O"): an include, an exclude and the sub-folders box typed
# and ticked with keys, a second run, and its bytes against quillet-cli's with the same options;
# the caption names the options meanwhile.
#
# Usage: quillet_e2e.sh PATH-TO-QUILLET PATH-TO-QUILLET-CLI
set -euo pipefail

fail() {
    echo "e2e: $*" >&2
    exit 1
}

if [[ "${1:-}" != "--inside" ]]; then
    quillet=$(realpath "${1:?usage: $0 PATH-TO-QUILLET PATH-TO-QUILLET-CLI}")
    cli=$(realpath "${2:?usage: $0 PATH-TO-QUILLET PATH-TO-QUILLET-CLI}")
    for tool in xvfb-run xauth xdotool openbox xwininfo xprop; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-e2e-XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # xvfb-run finds a free display number itself (-a); the outer timeout is the last resort.
    timeout --kill-after=10 240 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$0" --inside "$quillet" "$work" "$cli"
    exit
fi

quillet=$2
work=$3
cli=$4
case "${QUILLET_E2E_FORM:-japanese}" in
    japanese)
        mkdir -p "$work/locales"
        localedef --no-warnings=ascii -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
            [[ -d "$work/locales/ja_JP.UTF-8" ]] || fail "localedef cannot build ja_JP.UTF-8"
        locale=(LOCPATH="$work/locales" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
        open_title='開く' folder_title='処理対象ﾌｫﾙﾀﾞを選択' save_title='保存ｽｸﾘﾌﾟﾄﾌｧｲﾙを指定'
        about='Quilletのﾊﾞｰｼﾞｮﾝ情報' page=quillet.html
        options='ｵﾌﾟｼｮﾝ' with_options='Quillet - *.dwg; 除外 b*; ｻﾌﾞﾌｫﾙﾀﾞ'
        ;;
    english)
        locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8)
        open_title='Open' folder_title='Select the target folder' save_title='Save Script As'
        about='About Quillet' page=quillet.en.html
        options='Options' with_options='Quillet - *.dwg; not b*; sub-folders'
        ;;
    *) fail "QUILLET_E2E_FORM must be japanese or english" ;;
esac
base="$work/tpl/plot.scr"
folder="$work/dwg"
output="$work/out/all.scr"
mkdir -p "$work/tpl" "$folder" "$work/out" "$work/home"
printf 'OPEN "<TARGET_FILEPATH>" ; <TARGET_FNAMETITLE>\r\n' >"$base"
printf 'drawing b' >"$folder/b.dwg"
printf 'drawing a' >"$folder/a.dwg"

app=""
wm=""
cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT

# Visible windows whose name is NAME, the window EXCEPT left out. xdotool matches names without
# regard to case, so the message box "quillet" would match the dialog "Quillet" as well.
named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx -- "${2:-none}" || true
}

# Waits, at most 30 s, until such a window exists; prints its id.
window() {
    local turn id
    for ((turn = 0; turn < 600; turn++)); do
        id=$(named "$1" "${2:-}" | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    fail "no window named '$1' appeared"
}

# Waits, at most 30 s, until no such window is left.
gone() {
    local turn
    for ((turn = 0; turn < 600; turn++)); do
        [[ -z "$(named "$1" "${2:-}")" ]] && return 0
        sleep 0.05
    done
    fail "the window '$1' did not close"
}

# Makes the window active and waits for it, then sends keys to whatever holds the focus there.
keys() {
    local target=$1
    shift
    xdotool windowactivate --sync "$target" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers --delay 40 "$@"
}

type_text() {
    local target=$1
    xdotool windowactivate --sync "$target" >/dev/null 2>&1 || true
    xdotool type --clearmodifiers --delay 20 "$2"
}

# A window's frame as "X Y WIDTH HEIGHT": its client area (xwininfo) grown by the frame extents
# that the window manager publishes (left, right, top, bottom).
frame_of() {
    local info x y width height extents
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ { print $NF }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $NF }' <<<"$info")
    width=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    height=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [[ -n "$extents" ]] || extents=0,0,0,0
    IFS=, read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# Waits, at most 10 s, until the frame of window $1 is centred on the rectangle "X Y WIDTH
# HEIGHT" $3 (to the pixel: an odd difference of sizes cannot be split evenly); $2 names the
# rectangle in the failure.
centred_on() {
    local turn frame fx fy fw fh ax ay aw ah
    read -r ax ay aw ah <<<"$3"
    for ((turn = 0; turn < 200; turn++)); do
        frame=$(frame_of "$1")
        read -r fx fy fw fh <<<"$frame"
        if (($(abs $((2 * fx + fw - 2 * ax - aw))) <= 1 && $(abs $((2 * fy + fh - 2 * ay - ah))) <= 1)); then
            return 0
        fi
        sleep 0.05
    done
    fail "the frame $frame is not centred on $2 ($3)"
}

abs() {
    echo $(($1 < 0 ? -$1 : $1))
}

# shellcheck source=../../scripts/x11-session.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scripts/x11-session.sh"
start_window_manager || fail "openbox did not start"

# In a sanitizer build: libxkbcommon's keymap loading calls strndup on a buffer that has no NUL
# within its bound, which is legal but trips strict_string_checks; that one check is left off.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The desktop's opener is a stand-in that notes each address it is given, or, once the file
# "no-browser" exists, fails as xdg-open does where nothing can open the page.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
[ -e "$work/no-browser" ] && { echo "xdg-open: no method available for opening '\$1'" >&2; exit 3; }
printf '%s\\n' "\$1" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
env PATH="$work/bin:$PATH" HOME="$work/home" "${locale[@]}" QT_QPA_PLATFORM=xcb "$quillet" &
app=$!

main=$(window Quillet)
# The dialog's frame, title bar included, sits in the middle of the work area.
centred_on "$main" "the work area" "$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' |
    tr -d ' ' | cut -d, -f1-4 | tr , ' ')"
# The focus starts on "ｽｸﾘﾌﾟﾄ生成"; four tab stops on is the base script's "...".
keys "$main" Tab Tab Tab Tab space
picker=$(window "$open_title")
type_text "$picker" "$base"
keys "$picker" Return
gone "$open_title"

# The focus is back on the base script's "..."; the next tab stop is the folder's.
keys "$main" Tab space
picker=$(window "$folder_title")
type_text "$picker" "$folder"
keys "$picker" Return
gone "$folder_title"

# Header, footer, then "ｽｸﾘﾌﾟﾄ生成" again: press it.
keys "$main" Tab Tab Tab space
save=$(window "$save_title")
type_text "$save" "$output"
keys "$save" Return
# The success box carries the program's name as its caption.
box=$(window quillet "$main")
[[ "$(xdotool getwindowname "$box")" == quillet ]] || fail "the box is not captioned 'quillet'"
keys "$box" Return
gone quillet "$main"

expected="$work/expected.scr"
{
    printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n'
    printf 'OPEN "%s" ; a\r\n' "$folder/a.dwg"
    printf 'OPEN "%s" ; b\r\n' "$folder/b.dwg"
    printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n'
} >"$expected"
[[ -f "$output" ]] || fail "no output was written at $output"
cmp "$expected" "$output" || {
    od -c "$output" | head -n 20 >&2
    fail "the output's bytes differ from the expected script"
}

# Options from the system menu: only drawings, none whose name begins with b, sub-folders too.
mkdir -p "$folder/sub/deep"
printf 'c' >"$folder/sub/c.DWG"
printf 'd' >"$folder/sub/deep/d.dwg"
printf 'x' >"$folder/sub/old.bak"
printf 'r' >"$folder/readme.txt"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
dialog=$(open_menu_dialog "$main" o "$options") || fail "the Options dialog did not appear"
type_text "$dialog" '*.dwg'
keys "$dialog" Tab
type_text "$dialog" 'b*'
keys "$dialog" Tab space Return
gone "$options"
[[ "$(xdotool getwindowname "$main")" == "$with_options" ]] ||
    fail "the caption is '$(xdotool getwindowname "$main")', not '$with_options'"
filtered="$work/out/filtered.scr"
keys "$main" Return
save=$(window "$save_title")
type_text "$save" "$filtered"
keys "$save" Return
box=$(window quillet "$main")
keys "$box" Return
gone quillet "$main"
"$cli" --include '*.dwg' --exclude 'b*' --recursive "$base" "$folder" - >"$work/expected-filtered.scr" ||
    fail "quillet-cli failed"
cmp "$work/expected-filtered.scr" "$filtered" || fail "the window's filtered run differs from quillet-cli's"
grep -q 'sub/deep/d.dwg' "$filtered" || fail "the filtered run did not walk the sub-folders"

# The About box from the dialog's own system menu; Escape closes it again.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
box=$(open_about_box "$main" "$about") || fail "the About box did not appear"
centred_on "$box" "the dialog's frame" "$(frame_of "$main")"
keys "$box" Escape
gone "$about"
[[ "$(xdotool getwindowname "$main" 2>/dev/null)" == "$with_options" ]] ||
    fail "the dialog did not stay open after the About box"

# F1 opens the page beside the program, as the build tree has it, at the dialog's section.
keys "$main" F1
for ((turn = 0; turn < 600; turn++)); do
    [[ -s "$work/opened" ]] && break
    sleep 0.05
done
[[ "$(cat "$work/opened" 2>/dev/null)" == "file://$(dirname "$quillet")/$page#context-20066" ]] ||
    fail "F1 opened '$(cat "$work/opened" 2>/dev/null)', not the page beside the program"

# Where nothing opens the page, F1 says so in a message box, captioned with the program's name.
touch "$work/no-browser"
keys "$main" F1
box=$(window quillet "$main")
keys "$box" Return
gone quillet "$main"

# Still open after the run; Escape ends it, and with it the process.
keys "$main" Escape
for ((turn = 0; turn < 600; turn++)); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$app" 2>/dev/null && fail "quillet did not end after Escape"
status=0
wait "$app" || status=$?
app=""
[[ $status -eq 0 ]] || fail "quillet ended with status $status"
echo "e2e: passed"
