#!/usr/bin/env bash
# quillet.exe as a person uses it, under Wine on a virtual X display in code page 932, driven
# with xdotool: the base-script picker, the folder picker, the save dialog, the overwrite
# question answered Cancel and OK, a run whose script is checked byte for byte against
# quillet-cli.exe's for the same inputs, the About box from the system menu, Options from the
# system menu (an include, an exclude and the sub-folders box) with a run checked against
# quillet-cli.exe's with the same options, Preview's list against quillet-cli.exe's --dry-run,
# and Escape.
#   gui_e2e.sh QUILLET_EXE QUILLET_CLI_EXE [SCREENSHOT_FOLDER]
# With a screenshot folder, the main window, the About box, Options and Preview are saved there
# as windows-screenshot.png, windows-about.png, windows-options.png and windows-preview.png.
# QUILLET_E2E_FORM=english runs it all in the English form instead: code page 1252 with an
# English UI language (LC_ALL=en_US.UTF-8), a folder whose names 1252 spells, and the
# screenshots' names ending in -en.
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
    for tool in xvfb-run xauth xdotool xwininfo xclip import wine wineserver fc-match; do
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
case "${QUILLET_E2E_FORM:-japanese}" in
    japanese)
        form=("${ja[@]}") special=表.dwg second=ソ.dwg save_title='保存ｽｸﾘﾌﾟﾄﾌｧｲﾙを指定'
        about_title='Quilletのﾊﾞｰｼﾞｮﾝ情報' shot_suffix=''
        options_title='ｵﾌﾟｼｮﾝ' preview_title='ﾌﾟﾚﾋﾞｭｰ' codeset=CP932
        with_options='Quillet - *.dwg; 除外 a*; ｻﾌﾞﾌｫﾙﾀﾞ'
        ;;
    english)
        form=(env LC_ALL=en_US.UTF-8) special=café.dwg second=Über.dwg save_title='Save Script As'
        about_title='About Quillet' shot_suffix='-en'
        options_title='Options' preview_title='Preview' codeset=CP1252
        with_options='Quillet - *.dwg; not a*; sub-folders'
        ;;
    *) fail "QUILLET_E2E_FORM must be japanese or english" ;;
esac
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
# Is window $1 mapped and shown?
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The shown windows that have a caption.
captioned() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort -u || true; }
# Keys must not be sent before the window that is to take them exists and has the focus: on a
# new prefix a dialog opens seconds after the click, and keys sent meanwhile go to whatever
# window was there before it. So every action that opens a window is preceded by `expect`,
# which notes the windows already shown, and followed by `opened`, which waits for one that
# was not among them and for the focus to be in it.
expect() { seen=$(captioned); }
opened() {
    local turn id
    for ((turn = 0; turn < 300; turn++)); do
        id=$(comm -13 <(echo "$seen") <(captioned) | head -n 1)
        if [[ -n "$id" ]]; then
            focused "$id" || return 1
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Waits, at most 20 s, until the keyboard focus is in window $1, giving it the focus if need be.
focused() {
    local turn
    for ((turn = 0; turn < 200; turn++)); do
        [[ "$(xdotool getwindowfocus -f 2>/dev/null)" == "$1" ||
            "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
        # With no window manager Wine gives the focus itself, but not always at once.
        ((turn % 20 == 10)) && xdotool windowfocus "$1" 2>/dev/null
        sleep 0.1
    done
    echo "gui_e2e: the focus is in $(xdotool getwindowfocus -f 2>/dev/null), not $1" >&2
    return 1
}
# Waits, at most 20 s, until window $1 is no longer shown.
closed() {
    local turn
    for ((turn = 0; turn < 200; turn++)); do
        shown "$1" || return 0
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
step() { echo "-- $(date +%T.%3N) $*"; }

# The inputs: a base script, and a folder with a Japanese name whose second byte is '\' in
# Shift_JIS. The folder sits on the picker's desktop, where its tree starts.
desktop=$(winepath -u 'C:\users\'"$user"'\Desktop' 2>/dev/null | tr -d '\r')
mkdir -p "$desktop"
rm -rf "$desktop/QuilletTarget"
mkdir "$desktop/QuilletTarget"
touch "$desktop/QuilletTarget/a.dwg" "$desktop/QuilletTarget/$special" "$desktop/QuilletTarget/$second"
printf 'OPEN "<TARGET_FILEPATH>"\r\nPLOT "<TARGET_FOLDER>\\<TARGET_FNAMETITLE>.pdf"\r\n' >"$work/base.scr"
winwork="Z:${work//\//\\}"
wintarget='C:\users\'"$user"'\Desktop\QuilletTarget'
output="$work/out.scr"
winoutput="$winwork\\out.scr"

# What the script must be: quillet-cli.exe with the dialog's default header and footer.
printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n' >"$work/header.txt"
printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n' >"$work/footer.txt"
"${form[@]}" wine "$cli" --header "$winwork\\header.txt" --footer "$winwork\\footer.txt" \
    "$winwork\\base.scr" "$wintarget" "$winwork\\expected.scr" </dev/null >/dev/null 2>&1 ||
    fail "quillet-cli.exe could not write the expected script"
if [[ "${QUILLET_E2E_FORM:-japanese}" == japanese ]]; then
    grep -q $'\x95\x5c\\.dwg' "$work/expected.scr" || fail "the expected script lacks 表.dwg in Shift_JIS"
else
    grep -q $'caf\xe9\\.dwg' "$work/expected.scr" || fail "the expected script lacks café.dwg in code page 1252"
fi

step "start"
(cd "$work" && exec "${form[@]}" wine "$exe" </dev/null >"$work/quillet.log" 2>&1) &
app=$!
main=$(window Quillet) || fail "the main window did not open"
focused "$main" || fail "the main window did not take the focus"
sleep 1
if [[ -n "$shots" ]]; then
    mkdir -p "$shots"
    import -window "$main" "$shots/windows-screenshot$shot_suffix.png"
fi

# Tab order: run, quit, the two path edits, the two "..." buttons, header, footer. The first
# tab stop has the focus.
step "base-script picker"
expect
xdotool key Tab Tab Tab Tab space
picker=$(opened) || fail "the base-script picker did not open"
paste "$winwork\\base.scr"
xdotool key Return
closed "$picker" || fail "the base-script picker did not close"
focused "$main" || fail "the focus did not come back from the base-script picker"

step "folder picker"
expect
xdotool key Tab space
picker=$(opened) || fail "the folder picker did not open"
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
closed "$picker" || fail "the folder picker did not close"
focused "$main" || fail "the focus did not come back from the folder picker"
# Its answer comes a moment after it closes.
sleep 1.5

# Presses $1 (the keys that reach and press the run button) and names the output in the save
# dialog. A message box follows: see `answer`.
run_and_save() {
    local save
    expect
    # shellcheck disable=SC2086
    xdotool key $1
    save=$(opened) || fail "the save dialog did not open"
    [[ "$(xdotool getwindowname "$save")" == "$save_title" ]] ||
        fail "the window that opened is not the save dialog: $(xdotool getwindowname "$save")"
    paste "$winoutput"
    expect
    xdotool key Return
    closed "$save" || fail "the save dialog did not close"
}
# Answers the program's message box that the last action opened with the key $1; $2 says
# which box it is. The next box may follow at once, so it is noted before the key is sent.
answer() {
    local box name
    box=$(opened) || fail "no message box ($2)"
    # Captioned with the program's name, as the executable spells it.
    name=$(xdotool getwindowname "$box")
    [[ "$name" == quillet ]] || fail "the window that opened is not a message box ($2): $name"
    expect
    xdotool key "$1"
    closed "$box" || fail "the message box did not close ($2)"
}

# Back to the run button: Shift+Tab from the second "..." button over the path edits.
step "first run"
run_and_save "shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space"
answer Return "done"
focused "$main" || fail "the focus did not come back after the run"
cmp "$work/expected.scr" "$output" || fail "the script differs from quillet-cli.exe's"

step "overwrite answered Cancel"
printf 'keep me' >"$output"
# The focus went back to the run button after the first run.
run_and_save space
answer Escape "overwrite question"
answer Return "cancelled"
focused "$main" || fail "the focus did not come back after the cancelled run"
[[ "$(cat "$output")" == "keep me" ]] || fail "Cancel did not keep the existing file"

step "overwrite answered OK"
run_and_save space
answer Return "overwrite question"
answer Return "done"
focused "$main" || fail "the focus did not come back after the second run"
cmp "$work/expected.scr" "$output" || fail "the overwritten script differs from quillet-cli.exe's"

step "About box from the system menu"
# Wine's own "Wine について(A)" ("About Wine") shares the access key: the program's entry is
# the last one.
xdotool key alt+space
sleep 0.5
expect
xdotool key Up Return
about=$(opened) || fail "the About box did not open"
[[ "$(xdotool getwindowname "$about")" == "$about_title" ]] ||
    fail "the window that opened is not the About box: $(xdotool getwindowname "$about")"
sleep 0.5
[[ -n "$shots" ]] && import -window "$about" "$shots/windows-about$shot_suffix.png"
xdotool key Escape
closed "$about" || fail "Escape did not close the About box"

step "Options from the system menu"
focused "$main" || fail "the focus did not come back from the About box"
mkdir -p "$desktop/QuilletTarget/sub"
touch "$desktop/QuilletTarget/sub/b.dwg" "$desktop/QuilletTarget/sub/b.bak"
# Neither Wine's entries nor the standard ones use O or P.
xdotool key alt+space
sleep 0.5
expect
xdotool key o
options=$(opened) || fail "the Options dialog did not open"
[[ "$(xdotool getwindowname "$options")" == "$options_title" ]] ||
    fail "the window that opened is not Options: $(xdotool getwindowname "$options")"
paste '*.dwg'
xdotool key Tab
paste 'a*'
xdotool key Tab space
sleep 0.5
[[ -n "$shots" ]] && import -window "$options" "$shots/windows-options$shot_suffix.png"
xdotool key Return
closed "$options" || fail "OK did not close Options"
focused "$main" || fail "the focus did not come back from Options"
[[ "$(xdotool getwindowname "$main")" == "$with_options" ]] ||
    fail "the caption is '$(xdotool getwindowname "$main")', not '$with_options'"
"${form[@]}" wine "$cli" --include '*.dwg' --exclude 'a*' --recursive \
    --header "$winwork\\header.txt" --footer "$winwork\\footer.txt" \
    "$winwork\\base.scr" "$wintarget" "$winwork\\expected-options.scr" </dev/null >/dev/null 2>&1 ||
    fail "quillet-cli.exe could not write the expected script with the options"
run_and_save space
answer Return "overwrite question"
answer Return "done"
focused "$main" || fail "the focus did not come back after the run with options"
cmp "$work/expected-options.scr" "$output" || fail "the run with options differs from quillet-cli.exe's"
grep -q 'sub\\b\.dwg' "$output" || fail "the run with options did not walk the sub-folder"

step "Preview from the system menu"
"${form[@]}" wine "$cli" --dry-run --include '*.dwg' --exclude 'a*' --recursive \
    "$winwork\\base.scr" "$wintarget" "$winwork\\unused.scr" </dev/null 2>/dev/null |
    sed '$d' | tr -d '\r' | iconv -f "$codeset" -t UTF-8 >"$work/dry-run.txt" ||
    fail "quillet-cli.exe --dry-run failed"
xdotool key alt+space
sleep 0.5
expect
xdotool key p
preview=$(opened) || fail "the Preview dialog did not open"
[[ "$(xdotool getwindowname "$preview")" == "$preview_title" ]] ||
    fail "the window that opened is not Preview: $(xdotool getwindowname "$preview")"
sleep 0.5
[[ -n "$shots" ]] && import -window "$preview" "$shots/windows-preview$shot_suffix.png"
# The list has the focus: select it all and copy it out through the clipboard.
printf 'empty' | xclip -selection clipboard -i
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.5
xclip -selection clipboard -o | tr -d '\r' | sed '/^$/d' >"$work/preview.txt"
diff "$work/dry-run.txt" "$work/preview.txt" >&2 || fail "the preview's list differs from quillet-cli.exe --dry-run"
xdotool key Escape
closed "$preview" || fail "Escape did not close Preview"

step "quit"
focused "$main" || fail "the focus did not come back from Preview"
xdotool key Escape
for ((turn = 0; turn < 100; turn++)); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Escape did not end the program"
wait "$app" || fail "the program ended with status $?"
app=""
echo "quillet.exe: pickers, save dialog, overwrite Cancel and OK, script, About box, Options, Preview: all passed."
