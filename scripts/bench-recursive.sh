#!/usr/bin/env bash
# The benchmark of quillet-cli --recursive for docs/performance.md: a tree of FOLDERS folders of
# FILES empty drawings each (default 10,000 of 100: a million files) in tmpfs, against the floor
# (find FOLDER -type f, then write the same bytes with cat), and the same job in awk and in
# Python 3 (bench/alternatives/generate_tree.*). quillet-cli runs replacing the script of the
# round before and writing a new one; a third run that includes nothing shows what reading the
# tree alone costs. Round by round in shuffled order (bench/interleave.py), medians of per-round
# ratios (bench/summarize.py). Then the peak memory (/usr/bin/time -v) of trees of 100, 1,000
# and FOLDERS folders of FILES files each, into a script it replaces and into /dev/null (a
# device: the tree is checked whole before it is written).
# Built with the release preset; the tables go to build/release/bench/recursive.md.
#
#   scripts/bench-recursive.sh       Environment: FOLDERS, FILES, ROUNDS (default 5), JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
folders=${FOLDERS:-10000}
files=${FILES:-100}
rounds=${ROUNDS:-5}

cmake --preset release -DQUILLET_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "${JOBS:-2}" --target quillet-cli

cli=$source_dir/build/release/cli/quillet-cli
results_dir=$source_dir/build/release/bench
mkdir -p "$results_dir"
results=$results_dir/recursive.md
python=$(command -v /usr/bin/python3 || command -v python3)
work=$(mktemp -d /dev/shm/quillet-bench-tree.XXXXXX)
trap 'rm -rf "$work"' EXIT

printf '%s\r\n' '; <TARGET_FNAMEEXT>' 'OPEN "<TARGET_FILEPATH>"' 'ZOOM E' 'AUDIT Y' \
    '-PLOT Y Model "PDF plotter.pc3" "A3 sheet (420.0 x 297.0 mm)" M L N E 1:1 C Y "monochrome.ctb" Y N N Y "<TARGET_FOLDER>/pdf/<TARGET_FNAMETITLE>.pdf" N Y' \
    '-PURGE A * N' 'QSAVE' 'CLOSE' >"$work/base.scr"
printf '%s\r\n' ';---- HEADER' 'CMDDIA 0' 'FILEDIA 0' 'PROXYNOTICE 0' ';---- MAIN SCRIPT' >"$work/header.scr"
printf '%s\r\n' ';---- FOOTER' 'NEW .' 'PROXYNOTICE 1' 'FILEDIA 1' 'CMDDIA 1' >"$work/footer.scr"

make_tree() {  # make_tree DIR FOLDERS FILES
    "$python" - "$@" <<'PY'
import os, sys
root, folders, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.mkdir(root)
for folder in range(folders):
    directory = os.path.join(root, "dir-%05d" % folder)
    os.mkdir(directory)
    fd = os.open(directory, os.O_RDONLY)
    for index in range(files):
        os.close(os.open("drawing-%07d.dwg" % index, os.O_CREAT | os.O_WRONLY, 0o644, dir_fd=fd))
    os.close(fd)
PY
}

tree=$work/tree
make_tree "$tree" "$folders" "$files"
"$cli" -y -r --code-page none "$work/base.scr" "$tree" "$work/quillet.out" 2>/dev/null
awk -v base="$work/base.scr" -v folder="$tree" -v header="$work/header.scr" \
    -v footer="$work/footer.scr" -v out="$work/awk.out" -f bench/alternatives/generate_tree.awk
"$python" bench/alternatives/generate_tree.py "$work/base.scr" "$tree" "$work/python.out" \
    "$work/header.scr" "$work/footer.scr"
cmp "$work/quillet.out" "$work/awk.out"
cmp "$work/quillet.out" "$work/python.out"
cp "$work/quillet.out" "$work/ready.scr"
bytes=$(wc -c <"$work/ready.scr")

json=$results_dir/rounds-recursive.json
"$python" bench/interleave.py --rounds "$rounds" --json "$json" \
    "quillet-cli='$cli' -y -r --code-page none '$work/base.scr' '$tree' '$work/quillet.out'" \
    "quillet-cli-new=rm -f '$work/new.out' && '$cli' -y -r --code-page none '$work/base.scr' '$tree' '$work/new.out'" \
    "reading-only='$cli' -y -r --include no-such-name --code-page none '$work/base.scr' '$tree' '$work/none.out'" \
    "floor=find '$tree' -type f >/dev/null && cat '$work/ready.scr' >'$work/floor.out'" \
    "awk=awk -v base='$work/base.scr' -v folder='$tree' -v header='$work/header.scr' -v footer='$work/footer.scr' -v out='$work/awk.out' -f '$source_dir/bench/alternatives/generate_tree.awk'" \
    "python3='$python' '$source_dir/bench/alternatives/generate_tree.py' '$work/base.scr' '$tree' '$work/python.out' '$work/header.scr' '$work/footer.scr'"
{
    echo "## --recursive"
    echo
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC'); commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
    echo "- Machine: $(nproc) CPUs, load average at start $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "- Tree in $(stat -f -c %T "$work"): $folders folders of $files files, $((folders * files)) files"
    echo
    echo "### $((folders * files)) files in $folders folders, tmpfs ($bytes bytes of script, $rounds rounds)"
    echo
    "$python" bench/summarize.py "$json" quillet-cli floor awk python3
    "$python" bench/summarize.py --ratios-only "$json" quillet-cli-new floor awk python3
} >"$results"
rm -f "$work"/*.out
rm -rf "$tree"

{
    echo "### Peak memory, folders of $files files, more and more of them"
    echo
    echo "| Folders | Files each | Replacing a script | Into /dev/null |"
    echo "|---:|---:|---:|---:|"
} >>"$results"
peak_of() {  # peak_of OUTPUT NAME: the run's maximum resident set size in KiB
    /usr/bin/time -v "$cli" -y -r --code-page none "$work/base.scr" "$tree" "$1" \
        2>"$results_dir/time-recursive-$2.txt" >/dev/null || true
    awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' \
        "$results_dir/time-recursive-$2.txt"
}
for count in 100 1000 "$folders"; do
    each=$files
    make_tree "$tree" "$count" "$each"
    : >"$work/replaced.out"
    replacing=$(peak_of "$work/replaced.out" "$count-replacing")
    discarded=$(peak_of /dev/null "$count-null")
    awk -v c="$count" -v e="$each" -v r="$replacing" -v d="$discarded" \
        'BEGIN { printf "| %d | %d | %.1f MiB | %.1f MiB |\n", c, e, r / 1024, d / 1024 }' \
        >>"$results"
    rm -rf "$tree" "$work/replaced.out"
done
echo >>"$results"
cat "$results"
