#!/usr/bin/env bash
# Runs the Linux quillet-cli and quillet-cli.exe (under Wine, code page 932) on the same base
# script, header, footer and folder, and checks that the Windows program writes the Linux
# program's script byte for byte, with Windows paths in place of POSIX ones and the names in
# Shift_JIS, and the same message lines and exit status: for the folder, then with -r for its
# tree, where links made on the Linux side (Wine reports them as reparse points) are not walked.
#   same_script_as_linux.sh LINUX_QUILLET_CLI WINDOWS_QUILLET_CLI_EXE
# Ends with 77 (skipped) when the Linux program has not been built.
set -euo pipefail
linux=$1
windows=$2
here=$(cd "$(dirname "$0")" && pwd)

if [[ ! -x "$linux" ]]; then
    echo "No Linux quillet-cli at $linux (build the dev preset first): skipped."
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-same.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/dwg" "$work/dwg/old"
# 表 is 95 5C in Shift_JIS: its second byte is the byte of '\'.
touch "$work/dwg/a.dwg" "$work/dwg/.hidden" "$work/dwg/表.dwg" "$work/dwg/plan.v2.dwg"
printf 'OPEN "<TARGET_FILEPATH>" <TARGET_FNAMEEXT>\r\nPLOT "<TARGET_FOLDER>\\pdf\\<TARGET_FNAMETITLE>.pdf"\r\n' \
    >"$work/base.scr"
# The header and footer are copied byte for byte, in no code page: ASCII reads the same in both.
printf ';---- BEGIN\r\nFILEDIA 0\r\n' >"$work/header.txt"
printf ';---- END\r\n' >"$work/footer.txt"

# The same folder as Windows programs see it under Wine: Z: is the Unix root.
winwork="Z:${work//\//\\}"

# Both in the Japanese form: Linux by its messages locale (a UTF-8 one, whose name is enough),
# Windows by code page 932 with a Japanese UI language. compare LABEL [OPTION...]
failed=0
compare() {
    local label=$1
    shift
    local status=0 winstatus=0
    (cd "$work" && LC_ALL=ja_JP.UTF-8 "$linux" "$@" --code-page none --header header.txt \
        --footer footer.txt base.scr "$work/dwg" -) >"$work/linux.out" 2>"$work/linux.err" ||
        status=$?
    QUILLET_WINE_CODE_PAGE=932 "$here/wine-run.sh" "$windows" "$@" --header "$winwork\\header.txt" \
        --footer "$winwork\\footer.txt" "$winwork\\base.scr" "$winwork\\dwg" - \
        >"$work/windows.out" 2>"$work/windows.err" || winstatus=$?

    # The Linux script and messages (the checks name entries) with their paths made Windows
    # ones (every '/' after the folder a '\'), in code page 932.
    for stream in out err; do
        FROM="$work/dwg" TO="$winwork\\dwg" perl -pe 's/\Q$ENV{FROM}\E/$ENV{TO}/g; s{(\Q$ENV{TO}\E[^"\s]*)}{(my $path = $1) =~ tr{/}{\\}; $path}ge' \
            "$work/linux.$stream" | iconv -f UTF-8 -t CP932 >"$work/expected.$stream"
    done

    local differs=0
    if [[ "$status" != "$winstatus" ]]; then
        echo "$label: exit status: Linux $status, Windows $winstatus"
        differs=1
    fi
    for stream in out err; do
        if ! cmp -s "$work/expected.$stream" "$work/windows.$stream"; then
            echo "$label: standard $stream differs (expected from Linux, then Windows):"
            od -c "$work/expected.$stream" | head -40
            od -c "$work/windows.$stream" | head -40
            differs=1
        fi
    done
    if ((differs == 0)); then
        echo "$label: same script and messages ($(wc -c <"$work/windows.out") bytes, exit status $status)."
    fi
    failed=$((failed | differs))
}

compare "the folder"
# With -r the sub-folder is walked; a link to a folder in it (back up to the tree's top) is
# neither walked nor expanded on either system, and a link to a file is an entry.
touch "$work/dwg/old/b.dwg"
ln -s .. "$work/dwg/old/loop"
ln -s ../a.dwg "$work/dwg/old/alias.dwg"
compare "the tree" -r
exit "$failed"
