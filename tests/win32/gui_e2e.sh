#!/usr/bin/env bash
# quillet.exe as a person uses it, under Wine on a virtual X display in code page 932, driven
# with xdotool: the base-script picker, the folder picker, the save dialog, the overwrite
# question answered Cancel and OK, a run whose script is checked byte for byte against
# quillet-cli.exe's for the same inputs, the About box from the system menu and Escape.
#   gui_e2e.sh QUILLET_EXE QUILLET_CLI_EXE [SCREENSHOT_FOLDER]
# With a screenshot folder, the main window and the About box are saved there as
# windows-screenshot.png and windows-about.png.
# The prefix is its own (QUILLET_WINE_ROOT/gui): no window manager, Wine drawing the captions
# (Decorated=N) so that Alt+Space reaches the program, the MS faces mapped to the IPA ones, and
# Wine's own caption-button and dialog fonts.
set -euo pipefail

fail() {
    echo "gui_e2e: $*" >&2
    # The screen as it was, for the one who reads the failure.
    if [[ -n "${DISPLAY:-}" && -n "${QUILLET_E2E_FAILURE_SHOT:-}" ]]; then
        import -window root "$QUILLET_E2E_FAILURE_SHOT" 2>/dev/null || true
    fi
    exit 1
}

here=$(cd "$(dirname "$0")" && pwd)

if [[ "${1:-}" != "--inside" ]]; then
    exe=$(realpath "$1")
    cli=$(realpath "$2")
    shots=${3:+$(realpath -m "$3")}
    for tool in xvfb-run xauth xdotool xclip import wine wineserver fc-match; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh --windows"
    done
    root=${QUILLET_WINE_ROOT:-$(dirname "$exe")/../wine}
    mkdir -p "$root"
    export QUILLET_WINE_ROOT="$(cd "$root" && pwd)/gui"
    # The prefix and the locales, as every Windows suite makes them.
    "$here/wine-run.sh" --boot
    timeout --kill-after=10 300 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$0" --inside "$exe" "$cli" "$shots"
    exit
fi

exe=$2
cli=$3
shots=$4
root=$QUILLET_WINE_ROOT
user=${USER:-$(id -un)}
export WINEPREFIX="$root/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$root/locales"
ja=(env LC_ALL=ja_JP.UTF-8)
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-gui-e2e.XXXXXX")
app=""
cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The prefix's looks, once: a .reg file in UTF-16LE with a byte-order mark.
if [[ ! -f "$root/.gui-ready" ]]; then
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf "$fonts/"
    {
        printf '\xff\xfe'
        iconv -f UTF-8 -t UTF-16LE <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"
EOF
    } >"$root/gui.reg"
    "${ja[@]}" wine regedit /S "Z:${root//\//\\}\\gui.reg" </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$root/.gui-ready"
fi

# Waits, at most 20 s, for a visible window whose caption is exactly $1; prints its id.
window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) ||
        true
    [[ -n "$id" ]] || return 1
    echo "$id"
}
# Waits until no visible window has the caption $1.
gone() {
    local turn
    for ((turn = 0; turn < 200; turn++)); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
# The visible windows with a caption other than the main window $1: a picker or box.
others() {
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$1" || true
}
# Waits, at most 20 s, for a window other than $1 to open; prints its id.
new_window() {
    local turn id
    for ((turn = 0; turn < 200; turn++)); do
        id=$(others "$1" | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# Waits, at most 20 s, until only the main window $1 is left.
only_main() {
    local turn
    for ((turn = 0; turn < 200; turn++)); do
        [[ -z "$(others "$1")" ]] && return 0
        sleep 0.1
    done
    return 1
}
# Pastes text into the focused field: xdotool type loses characters outside ASCII.
paste() {
    printf '%s' "$1" | xclip -selection clipboard -i
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a ctrl+v
    sleep 0.2
}
step() { echo "-- $*"; }

# The inputs: a base script, and a folder with a Japanese name whose second byte is '\' in
# Shift_JIS. The folder sits on the picker's desktop, where its tree starts.
desktop=$(winepath -u 'C:\users\'"$user"'\Desktop' 2>/dev/null | tr -d '\r')
mkdir -p "$desktop"
rm -rf "$desktop/QuilletTarget"
mkdir "$desktop/QuilletTarget"
touch "$desktop/QuilletTarget/a.dwg" "$desktop/QuilletTarget/表.dwg" "$desktop/QuilletTarget/ソ.dwg"
printf 'OPEN "<TARGET_FILEPATH>"\r\nPLOT "<TARGET_FOLDER>\\<TARGET_FNAMETITLE>.pdf"\r\n' >"$work/base.scr"
winwork="Z:${work//\//\\}"
wintarget='C:\users\'"$user"'\Desktop\QuilletTarget'
output="$work/out.scr"
winoutput="$winwork\\out.scr"

# What the script must be: quillet-cli.exe with the dialog's default header and footer.
printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n' >"$work/header.txt"
printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n' >"$work/footer.txt"
"${ja[@]}" wine "$cli" --header "$winwork\\header.txt" --footer "$winwork\\footer.txt" \
    "$winwork\\base.scr" "$wintarget" "$winwork\\expected.scr" </dev/null >/dev/null 2>&1 ||
    fail "quillet-cli.exe could not write the expected script"
grep -q $'\x95\x5c\\.dwg' "$work/expected.scr" || fail "the expected script lacks 表.dwg in Shift_JIS"

step "start"
(cd "$work" && exec "${ja[@]}" wine "$exe" </dev/null >"$work/quillet.log" 2>&1) &
app=$!
main=$(window Quillet) || fail "the main window did not open"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 1
if [[ -n "$shots" ]]; then
    mkdir -p "$shots"
    import -window "$main" "$shots/windows-screenshot.png"
fi

# Tab order: run, quit, the two path edits, the two "..." buttons, header, footer. The first
# tab stop has the focus.
step "base-script picker"
xdotool key --window "$main" Tab Tab Tab Tab space
picker=$(new_window "$main") || fail "the base-script picker did not open"
sleep 1
paste "$winwork\\base.scr"
xdotool key Return
only_main "$main" || fail "the base-script picker did not close"

step "folder picker"
xdotool key --window "$main" Tab space
picker=$(new_window "$main") || fail "the folder picker did not open"
sleep 1
# It takes keys only once its tree has been clicked: the desktop is the tree's root, and
# typing a name selects the entry under it.
eval "$(xdotool getwindowgeometry --shell "$picker")"
xdotool mousemove --window "$picker" $((WIDTH / 2)) $((HEIGHT / 3)) click 1
sleep 0.5
xdotool key Home
sleep 0.3
xdotool type --delay 80 QuilletTarget
sleep 0.5
xdotool key Return
only_main "$main" || fail "the folder picker did not close"
# Its answer comes a moment after it closes.
sleep 1.5

# Back to the run button: Shift+Tab from the second "..." button over the path edits.
run_and_save() {
    xdotool key --window "$main" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    new_window "$main" >/dev/null || fail "the save dialog did not open"
    sleep 1
    paste "$winoutput"
    xdotool key Return
}
# A message box of the program (it and the main window are the only ones): Return or Escape
# answers it.
answer_box() {
    local box
    box=$(new_window "$main") || fail "no message box ($2)"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    sleep 0.3
    xdotool key "$1"
    # The next box may follow at once: wait for this one's window alone to go.
    for ((turn = 0; turn < 200; turn++)); do
        others "$main" | grep -qx "$box" || break
        sleep 0.1
    done
    others "$main" | grep -qx "$box" && fail "the message box did not close ($2)"
    sleep 0.3
}

step "first run"
run_and_save
answer_box Return "done"
cmp "$work/expected.scr" "$output" || fail "the script differs from quillet-cli.exe's"

step "overwrite answered Cancel"
printf 'keep me' >"$output"
# The focus went back to the run button after the first run.
xdotool key --window "$main" space
new_window "$main" >/dev/null || fail "the save dialog did not open"
sleep 1
paste "$winoutput"
xdotool key Return
answer_box Escape "overwrite question"
answer_box Return "cancelled"
[[ "$(cat "$output")" == "keep me" ]] || fail "Cancel did not keep the existing file"

step "overwrite answered OK"
xdotool key --window "$main" space
new_window "$main" >/dev/null || fail "the save dialog did not open"
sleep 1
paste "$winoutput"
xdotool key Return
answer_box Return "overwrite question"
answer_box Return "done"
cmp "$work/expected.scr" "$output" || fail "the overwritten script differs from quillet-cli.exe's"

step "About box from the system menu"
# Wine's own "Wine について(A)" shares the access key: the program's entry is the last one.
xdotool key --window "$main" alt+space
sleep 0.5
xdotool key Up Return
about=$(window 'Quilletのﾊﾞｰｼﾞｮﾝ情報') || fail "the About box did not open"
sleep 0.5
[[ -n "$shots" ]] && import -window "$about" "$shots/windows-about.png"
xdotool key Escape
gone 'Quilletのﾊﾞｰｼﾞｮﾝ情報' || fail "Escape did not close the About box"

step "quit"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" Escape
for ((turn = 0; turn < 100; turn++)); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Escape did not end the program"
wait "$app" || fail "the program ended with status $?"
app=""
echo "quillet.exe: pickers, save dialog, overwrite Cancel and OK, script, About box: all passed."
