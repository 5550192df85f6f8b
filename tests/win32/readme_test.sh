#!/usr/bin/env bash
# The Windows commands of README.md (its `bat` blocks) as a Windows user types them, under Wine
# (wine-run.sh's prefix): each line in the order printed, from a drive D: that holds what the
# lines name (the MSI, D:\scr\plot.scr and a folder D:\work\dwg of two drawings), with
# quillet-cli.exe on the PATH. msiexec is started as the line says; every other line goes to
# cmd.exe, which also handles its redirections. Each must end with status 0; the scripts they
# write must be the README's, and the MSI's lines must install the program and remove it again.
#   readme_test.sh README QUILLET-CLI.EXE MSI
set -euo pipefail
readme=$1
cli=$2
msi=$3
here=$(cd "$(dirname "$0")" && pwd)
: "${QUILLET_WINE_ROOT:?the folder of wine-run.sh\'s prefix}"
drive_c="$QUILLET_WINE_ROOT/prefix/drive_c"
drive_d="$QUILLET_WINE_ROOT/prefix/dosdevices/d:"
program_dir="$drive_c/Program Files/Quillet"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
wine_run() { "$here/wine-run.sh" "$@" </dev/null; }
windows_path() {
    local path
    path="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    echo "Z:${path//\//\\}"
}

# The lines of the `bat` blocks, in order.
mapfile -t lines < <(awk '/^```/ { inside = !inside; bat = inside && $0 == "```bat"; next }
    inside && bat && NF { sub(/\r$/, ""); print }' "$readme")
((${#lines[@]} > 0)) || { echo "FAIL: $readme has no bat block"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-readme-win-XXXXXX")
saved_drive=""
if [[ -L "$drive_d" ]]; then
    saved_drive=$(readlink "$drive_d")
fi
cleanup() {
    if [[ -e "$program_dir" ]]; then
        (cd "$work/d" && wine_run msiexec /x "$(basename "$msi")" /qn) >/dev/null 2>&1 || true
    fi
    rm -f "$drive_d"
    [[ -n "$saved_drive" ]] && ln -s "$saved_drive" "$drive_d"
    rm -rf "$work"
}
trap cleanup EXIT

# Drive D: for the README's paths.
mkdir -p "$work/d/scr" "$work/d/work/dwg"
printf 'OPEN "<TARGET_FILEPATH>"\r\n' >"$work/d/scr/plot.scr"
printf 'a' >"$work/d/work/dwg/a.dwg"
printf 'b' >"$work/d/work/dwg/b.dwg"
printf 'x' >"$work/d/work/dwg/notes.txt"
cp "$msi" "$work/d/"
rm -f "$drive_d"
ln -s "$work/d" "$drive_d"
export WINEPATH
WINEPATH=$(windows_path "$(dirname "$cli")")

for line in "${lines[@]}"; do
    read -r -a words <<<"$line"
    status=0
    if [[ "${words[0]}" == msiexec ]]; then
        (cd "$work/d" && wine_run "${words[@]}") >"$work/output" 2>&1 || status=$?
    else
        (cd "$work/d" && wine_run cmd.exe /c "$line") >"$work/output" 2>&1 || status=$?
    fi
    ((status == 0)) || { fail "\`$line\` ended with status $status: $(head -c 2000 "$work/output")"; continue; }
    case "$line" in
        "msiexec /i "*)
            [[ -f "$program_dir/quillet-cli.exe" ]] || fail "\`$line\` installed no quillet-cli.exe"
            [[ "$line" != *" /l"* ]] || [[ -s "$work/d/quillet-install.log" ]] ||
                fail "\`$line\` wrote no log"
            ;;
        "msiexec /x "*)
            [[ ! -e "$program_dir" ]] || fail "\`$line\` left $program_dir"
            ;;
    esac
done

# The scripts the quillet-cli lines write: the default header, one line for each drawing (only
# *.dwg where the line says so) and the default footer.
expected() {
    printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n'
    printf 'OPEN "D:\\work\\dwg\\%s"\r\n' "$@"
    printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n'
}
for line in "${lines[@]}"; do
    [[ "$line" == quillet-cli* ]] || continue
    case "$line" in
        *"> all.scr") output="$work/d/all.scr" ;;
        *" D:\work\all.scr") output="$work/d/work/all.scr" ;;
        *) fail "the README test does not know where \`$line\` writes"; continue ;;
    esac
    if [[ "$line" == *"--include *.dwg"* ]]; then
        expected a.dwg b.dwg >"$work/expected"
    else
        expected a.dwg b.dwg notes.txt >"$work/expected"
    fi
    cmp -s "$work/expected" "$output" || fail "\`$line\` did not write the expected script"
done

((failures == 0)) && echo "README (Windows): ${#lines[@]} commands ran as printed"
exit $((failures > 0))
