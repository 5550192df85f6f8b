#!/usr/bin/env bash
# Runs two builds of quillet-cli on the same inputs and checks that they write the same bytes,
# the same messages and the same exit status: for a change that must not change what a run
# writes (a redesign, an optimisation). The inputs: a folder of 100,000 entries, and a hostile
# Shift_JIS folder (0x5C second bytes, a lone lead byte at a name's end and at the folder's,
# placeholders inside names, a sub-folder tree), under each option of the table below.
# The warnings of the checks before the run (lines holding "warning: ") are set aside on both
# sides, so that a build that finds more reports the same run; the new build's are counted.
#   scripts/compare-builds.sh OLD_QUILLET_CLI NEW_QUILLET_CLI
#   scripts/compare-builds.sh --windows OLD_QUILLET_CLI_EXE NEW_QUILLET_CLI_EXE   (under Wine)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
windows=0
if [[ "${1:-}" == --windows ]]; then
    windows=1
    shift
fi
old=$(realpath "$1")
new=$(realpath "$2")

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 100,000 drawings, as a large office folder holds them.
mkdir many
(cd many && seq -f 'drawing-%06g.dwg' 1 100000 | xargs touch)

# The hostile folder: its own name ends in a lone lead byte on Linux (Windows cannot hold one).
if ((windows)); then
    hostile=$'hostile\xe8\xa1\xa8'          # 表, as UTF-8: Wine gives it to the program in 932
    sub=$'sub\xe8\xa1\xa8'
    names=($'\xe8\xa1\xa8.dwg' $'\xe3\x82\xbd\xe3\x83\x95\xe3\x83\x88.dwg' 'a<TARGET_FNAMETITLE>.dwg'
        '..a.dwg' '.hidden' 'x.y.z.dwg' 'plain.DWG' 'no-dot')
else
    hostile=$'hostile\x81'
    sub=$'sub\x95\x5c'
    names=($'\x95\x5c.dwg' $'\x83\x5c\x83\x74\x83\x67.dwg' $'\x81' $'end\x81' $'\x81<TARGET_FNAMEEXT>'
        'a<TARGET_FNAMETITLE>.dwg' $'\x95<TARGET_FOLDER>.dwg' '..a.dwg' '.hidden' 'x.y.z.dwg'
        'plain.DWG' 'no-dot' "$(printf 'L%.0s' {1..250}).dwg" "$(printf 'L%.0s' {1..254})"$'\x95\x5c')
fi
mkdir -p "$hostile/$sub/deeper" "$hostile/sub2"
for name in "${names[@]}"; do
    touch "$hostile/$name" "$hostile/$sub/$name" 2>/dev/null || true
done
touch "$hostile/$sub/deeper/last.dwg" "$hostile/sub2/a.dwg"
ln -s .. "$hostile/sub2/loop"
# A name that every run refuses: the messages and the exit status must agree too.
mkdir refused
touch refused/a.dwg refused/$'b\x01.dwg'

printf 'OPEN "<TARGET_FILEPATH>" <TARGET_FNAMEEXT>\r\n;\x81<TARGET_FNAMETITLE>\x95\\<TARGET_FOLDER>\r\n<TARGET_FNAMETITLE<TARGET_FNAMEEXT>>\r\n' >base.scr
{ find "$hostile" -name '*.dwg'; seq -f "many/drawing-%06g.dwg" 1 50 2000; } >list.txt

path_of() {
    if ((windows)); then
        local absolute="$work/$1"
        printf 'Z:%s' "${absolute//\//\\}"
    else
        printf '%s' "$work/$1"
    fi
}

run() {
    local program=$1 out=$2
    shift 2
    local status=0
    if ((windows)); then
        QUILLET_WINE_CODE_PAGE=932 "$here/tests/win32/wine-run.sh" "$program" "$@" >"$out.out" 2>"$out.err" || status=$?
    else
        LC_ALL=C.UTF-8 "$program" "$@" >"$out.out" 2>"$out.err" || status=$?
    fi
    echo "$status" >"$out.status"
}

cases=(
    "many|$(path_of base.scr) $(path_of many) -"
    "many, 932|--code-page 932 $(path_of base.scr) $(path_of many) -"
    "many, filtered|--include *-0*.dwg --exclude *5.dwg $(path_of base.scr) $(path_of many) -"
    "hostile, 932|--code-page 932 $(path_of base.scr) $(path_of "$hostile") -"
    "hostile, none|--code-page none $(path_of base.scr) $(path_of "$hostile") -"
    "hostile tree, 932|-r --code-page 932 $(path_of base.scr) $(path_of "$hostile") -"
    "hostile tree, none|-r --code-page none $(path_of base.scr) $(path_of "$hostile") -"
    "refused name|$(path_of base.scr) $(path_of refused) -"
    "hostile, dry run|-n -r --code-page 932 $(path_of base.scr) $(path_of "$hostile") -"
)
((windows)) || cases+=("list, 932|--code-page 932 --from-list list.txt base.scr -")

failed=0
for entry in "${cases[@]}"; do
    label=${entry%%|*}
    read -r -a arguments <<<"${entry#*|}"
    run "$old" old "${arguments[@]}"
    run "$new" new "${arguments[@]}"
    for side in old new; do
        grep -a -v 'warning: ' "$side.err" >"$side.rest" || true
    done
    findings=$(grep -a -c 'warning: ' new.err || true)
    same=1
    for part in out rest status; do
        cmp -s "old.$part" "new.$part" || same=0
    done
    if ((same)); then
        printf 'same: %-20s (%s bytes, exit %s, %s warnings)%s\n' "$label" "$(wc -c <old.out)" \
            "$(cat old.status)" "$findings" "$(grep -a -m1 -v 'relative' old.rest | sed 's/^/: /' || true)"
    else
        printf 'DIFFERENT: %s\n' "$label"
        failed=1
    fi
done
exit "$failed"
