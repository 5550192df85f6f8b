#!/usr/bin/env bash
# Takes the README's screenshots on a virtual X display with a window manager and the fonts the
# program ships with: Quillet's window as it opens, with its frame, or with --about the About
# box as the system menu opens it (a right-click on the window, then "A"), with --options the
# Options dialog ("O", with a filter typed in) and with --preview the Preview dialog ("P", after
# the pickers chose a base script and a small folder of drawings). --english takes them in the
# English form (the messages locale C.UTF-8), else in the Japanese one.
# Needs: xvfb-run, xauth, openbox, xdotool (scripts/install-deps.sh) and xwd, xwdtopnm,
# xprop, xwininfo, pnmcut, pnmpaste, ppmhist, pnmtopng (scripts/install-deps.sh --screenshot).
# Usage: take-screenshot.sh [--english] [--about|--options|--preview] [PATH-TO-QUILLET] [OUTPUT.png]
set -euo pipefail

fail() {
    echo "take-screenshot: $*" >&2
    exit 1
}

if [[ "${1:-}" != "--inside" ]]; then
    root=$(cd "$(dirname "$0")/.." && pwd)
    what=main
    default=screenshot.png
    form=japanese
    if [[ "${1:-}" == "--english" ]]; then
        form=english
        shift
    fi
    case "${1:-}" in
        --about | --options | --preview)
            what=${1#--}
            default=$what.png
            shift
            ;;
    esac
    if [[ "$form" == english && "$what" != main ]]; then
        default=${default%.png}-en.png
    fi
    quillet=$(realpath "${1:-$root/build/dev/app/quillet}")
    target=$(realpath -m "${2:-$root/docs/$default}")
    for tool in xvfb-run xauth openbox xdotool xwd xprop xwininfo xwdtopnm pnmcut pnmpaste ppmhist pnmtopng; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh --screenshot"
    done
    [[ -x "$quillet" ]] || fail "no program at $quillet: run make build first"
    timeout --kill-after=10 120 xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" \
        "$0" --inside "$quillet" "$target" "$what" "$form"
    exit
fi

quillet=$2
target=$3
what=$4
form=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-shot-XXXXXX")
app=""
wm=""
cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=x11-session.sh
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/x11-session.sh"
start_window_manager || fail "openbox did not start"

# The Japanese form under ja_JP.UTF-8, compiled here: Qt keeps to the C locale when a part of
# the locale is missing.
mkdir -p "$work/locales"
localedef --no-warnings=ascii -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
    [[ -d "$work/locales/ja_JP.UTF-8" ]] || fail "localedef cannot build ja_JP.UTF-8"
locale=(LOCPATH="$work/locales" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
about='Quilletのﾊﾞｰｼﾞｮﾝ情報' options='ｵﾌﾟｼｮﾝ' preview='ﾌﾟﾚﾋﾞｭｰ'
open_title='開く' folder_title='処理対象ﾌｫﾙﾀﾞを選択'
if [[ "$form" == english ]]; then
    locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8)
    about='About Quillet' options='Options' preview='Preview'
    open_title='Open' folder_title='Select the target folder'
fi
# What the preview shows: a base script and a folder of a few drawings, beside a backup.
mkdir -p "$work/drawings/sub"
printf 'OPEN "<TARGET_FILEPATH>"\r\n' >"$work/plot.scr"
for name in A-101.dwg A-102.dwg A-103.dwg A-103.bak sub/S-201.dwg; do
    : >"$work/drawings/$name"
done
env HOME="$work" "${locale[@]}" QT_QPA_PLATFORM=xcb "$quillet" &
app=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillet$' | head -n 1) ||
    fail "the window did not appear"
xdotool windowactivate --sync "$main"
shot=$main
# Chooses a path in the picker that the focused "..." opens.
pick() {
    xdotool key --clearmodifiers space
    local picker
    picker=$(box_window "$1") || fail "the picker '$1' did not appear"
    xdotool windowactivate --sync "$picker" >/dev/null 2>&1 || true
    xdotool type --clearmodifiers --delay 20 "$2"
    xdotool key --clearmodifiers Return
    for ((turn = 0; turn < 600; turn++)); do
        [[ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]] && break
        sleep 0.05
    done
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
}
case "$what" in
    about)
        shot=$(open_about_box "$main" "$about") || fail "the About box did not appear"
        # Out of the way of the picture.
        xdotool mousemove 0 0
        ;;
    options)
        shot=$(open_menu_dialog "$main" o "$options") || fail "the Options dialog did not appear"
        xdotool type --clearmodifiers --delay 20 '*.dwg;*.dxf'
        xdotool key --clearmodifiers Tab
        xdotool type --clearmodifiers --delay 20 '*.bak'
        xdotool key --clearmodifiers Tab space
        xdotool mousemove 0 0
        ;;
    preview)
        # The focus starts on the default button; four tab stops on is the base script's "...".
        xdotool key --clearmodifiers --delay 40 Tab Tab Tab Tab
        pick "$open_title" "$work/plot.scr"
        xdotool key --clearmodifiers Tab
        pick "$folder_title" "$work/drawings"
        shot=$(open_menu_dialog "$main" p "$preview") || fail "the Preview dialog did not appear"
        xdotool mousemove 0 0
        ;;
esac

# The window with the frame the window manager drew around it.
info=$(xwininfo -id "$shot")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
extents=$(xprop -id "$shot" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
# The frame from the screen, the window's content from the window itself: on Xvfb the screen
# shows a second window of the program black where the window holds its content.
picture() {
    xwd -silent -root | xwdtopnm 2>/dev/null |
        pnmcut -left $((X - left)) -top $((Y - top)) -width $((WIDTH + left + right)) \
            -height $((HEIGHT + top + bottom)) >"$work/frame.ppm"
    xwd -silent -id "$shot" | xwdtopnm 2>/dev/null >"$work/content.ppm"
    pnmpaste "$work/content.ppm" "$left" "$top" "$work/frame.ppm"
}

# The window is up; take pictures of it until two in a row agree and it is no longer one flat
# colour, so the first paint is complete.
previous="$work/previous.ppm"
current="$work/current.ppm"
: >"$previous"
for ((turn = 0; turn < 100; turn++)); do
    picture >"$current"
    if cmp -s "$previous" "$current" && (($(ppmhist -noheader "$current" | wc -l) > 8)); then
        break
    fi
    mv "$current" "$previous"
    sleep 0.1
done
pnmtopng -compression 9 <"$current" >"$target"
echo "wrote $target"
