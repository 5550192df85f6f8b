#!/usr/bin/env bash
# Runs a Windows program under Wine, unattended, in a prefix of the build tree's own:
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   wine-run.sh --boot     make the prefix and the locales now (tests do this once, first)
#   wine-run.sh --stop     end the prefix's processes (wineserver -k)
# QUILLET_WINE_CODE_PAGE chooses the system's ANSI code page: 932 (default) or 1252. Wine takes
# it from LC_ALL (LANG alone has given 1252), so the matching UTF-8 locale is generated into a
# folder of the build tree and named by LOCPATH; the system's locale list stays as it is.
# QUILLET_WINE_UI_LANGUAGE chooses the user's UI language: ja or en (default: the code page's
# own, Japanese for 932). Wine takes it from LC_MESSAGES and the code page from LC_CTYPE, so a
# UI language of another locale names the two apart instead of LC_ALL.
# QUILLET_WINE_DISPLAY=virtual runs the program on a virtual X display (xvfb-run): Wine makes a
# real console only where it has a display, so the console's own cases need one. The prefix's
# desktop takes the display of the process that started it, so such a run ends the prefix's
# processes before and after itself: run it alone (CTest's RUN_SERIAL).
# QUILLET_WINE_ROOT is the folder for the prefix and the locales (default: "wine" beside
# CMakeCache.txt above the program, or in the current folder).
set -euo pipefail

find_root() {
    local dir
    dir=$(cd "$(dirname "$1")" 2>/dev/null && pwd) || dir=$PWD
    while [[ "$dir" != / ]]; do
        [[ -f "$dir/CMakeCache.txt" ]] && { echo "$dir/wine"; return; }
        dir=$(dirname "$dir")
    done
    echo "$PWD/wine"
}

program=${1:-}
[[ "$program" == --* ]] && program="$PWD/."
root=${QUILLET_WINE_ROOT:-$(find_root "$program")}
mkdir -p "$root"
root=$(cd "$root" && pwd)

case "${QUILLET_WINE_CODE_PAGE:-932}" in
    932) locale=ja_JP ;;
    1252) locale=en_US ;;
    *) echo "wine-run.sh: QUILLET_WINE_CODE_PAGE must be 932 or 1252" >&2; exit 2 ;;
esac

# winemenubuilder would copy the installer test's Start-menu shortcut into this machine's own
# application menu.
export WINEPREFIX="$root/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Only Wine's processes get the locale: this shell could not take it before it is generated.
export LOCPATH="$root/locales"
wine_locale=(env "LC_ALL=$locale.UTF-8")
case "${QUILLET_WINE_UI_LANGUAGE:-}" in
    "") ;;
    ja | en)
        ui_locale=ja_JP
        [[ "$QUILLET_WINE_UI_LANGUAGE" == en ]] && ui_locale=en_US
        if [[ "$ui_locale" != "$locale" ]]; then
            wine_locale=(env LC_ALL= "LANG=$locale.UTF-8" "LC_CTYPE=$locale.UTF-8"
                "LC_MESSAGES=$ui_locale.UTF-8")
        fi
        ;;
    *) echo "wine-run.sh: QUILLET_WINE_UI_LANGUAGE must be ja or en" >&2; exit 2 ;;
esac
export QUILLET_EXPECT_ACP="${QUILLET_WINE_CODE_PAGE:-932}"
# Console programs need no display; without one Wine opens no window either.
unset DISPLAY WAYLAND_DISPLAY

if [[ "${1:-}" == "--stop" ]]; then
    if [[ -d "$WINEPREFIX" ]]; then wineserver -k 2>/dev/null || true; fi
    exit 0
fi

# One setup at a time: tests run in parallel, and each may be the first.
exec 9>"$root/.setup.lock"
flock 9
for name in ja_JP en_US; do
    if [[ ! -d "$LOCPATH/$name.UTF-8" ]]; then
        mkdir -p "$LOCPATH"
        localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" 2>/dev/null ||
            [[ -d "$LOCPATH/$name.UTF-8" ]] ||
            { echo "wine-run.sh: cannot generate the $name.UTF-8 locale" >&2; exit 1; }
    fi
done
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    "${wine_locale[@]}" wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # A crash must never wait for a click.
    "${wine_locale[@]}" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1
fi
flock -u 9
exec 9>&-

[[ "${1:-}" == "--boot" ]] && exit 0
if [[ "${QUILLET_WINE_DISPLAY:-}" == virtual ]]; then
    wineserver -k 2>/dev/null || true
    status=0
    xvfb-run -a "${wine_locale[@]}" wine "$@" || status=$?
    wineserver -k 2>/dev/null || true
    exit "$status"
fi
exec "${wine_locale[@]}" wine "$@"
