#!/usr/bin/env bash
# The benchmarks of docs/performance.md, in one command (make bench):
#   1. quillet-cli against an awk program, a Python 3 script and the floor (list the folder,
#      write the same bytes with cat), on folders of 1,000 to 1,000,000 entries, in tmpfs and on
#      the disk. The commands run round by round, each round in a new shuffled order
#      (bench/interleave.py); the tables give medians of the per-round ratios
#      (bench/summarize.py). On the disk the floor also syncs its output, as quillet-cli does
#      before it reports success, and a sync after every command keeps what awk and Python
#      leave unwritten out of the next command's time.
#   2. User-space instructions per entry at 100,000 entries (callgrind): exact from run to run,
#      so they show a regression that wall time hides.
#   3. Peak memory at 1,000,000 entries (/usr/bin/time -v).
#   4. The window's start-up, exec to its window mapped under Xvfb, against a minimal Qt 6
#      dialog program built with the same Qt (bench/start_timer.cpp, bench/minimal_dialog.cpp).
#   5. The core's own benchmarks (Google Benchmark).
# Everything is built with the release preset. The tables are printed and written to
# build/release/bench/results.md, the raw rounds beside them.
#
#   scripts/bench.sh [--profile]    --profile: also a perf profile of the 100,000-entry run
#
# Environment: SIZES (default "1000 10000 100000 1000000"), PLACES (default "tmpfs disk"),
# ROUNDS (rounds for every size; default 30, 20, 10 and 5 from the smallest size up),
# DISK_DIR (the folder on the disk, default build/release/bench/disk), JOBS (build jobs,
# default 2), KEEP=1 keeps the benchmark folders. COMPARE="NAME=PATH ..." runs other builds of
# quillet-cli in the same rounds (a commit before a change, say: the ratio to it is the change's
# cost), each checked to write the same bytes; ALTERNATIVES=0 leaves awk and Python out;
# RUNS_ONLY=1 builds quillet-cli alone and measures the runs of 1. alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

profile=0
[[ "${1:-}" == "--profile" ]] && profile=1
sizes=${SIZES:-1000 10000 100000 1000000}
places=${PLACES:-tmpfs disk}

./scripts/install-deps.sh --bench
runs_only=${RUNS_ONLY:-0}
cmake --preset release -DQUILLET_BUILD_BENCHMARKS=ON -DQUILLET_BUILD_TESTS=OFF >/dev/null
if ((runs_only)); then
    cmake --build --preset release -j "${JOBS:-2}" --target quillet-cli
else
    cmake --build --preset release -j "${JOBS:-2}"
fi

cli=$source_dir/build/release/cli/quillet-cli
results_dir=$source_dir/build/release/bench
results=$results_dir/results.md
python=$(command -v /usr/bin/python3 || command -v python3)
awk_path=$(readlink -f "$(command -v awk)")
interleave=("$python" "$source_dir/bench/interleave.py")
summarize=("$python" "$source_dir/bench/summarize.py")
largest=0
for count in $sizes; do ((count > largest)) && largest=$count; done

# tmpfs: /dev/shm when it has room for the largest folder and its scripts, otherwise a private
# tmpfs (as root), otherwise the script says what it measures instead.
mounted=""
need_bytes=$((largest * 2000 + (1 << 30)))
need_inodes=$((largest + 10000))
if [[ "$(stat -f -c %T /dev/shm 2>/dev/null || true)" == "tmpfs" && -w /dev/shm ]] &&
    (($(stat -f -c '%a * %S' /dev/shm) >= need_bytes && $(stat -f -c %d /dev/shm) >= need_inodes)); then
    tmpfs_work=$(mktemp -d /dev/shm/quillet-bench.XXXXXX)
    tmpfs_where="tmpfs (/dev/shm)"
else
    tmpfs_work=$(mktemp -d)
    if ((EUID == 0)) && mount -t tmpfs -o "size=$((need_bytes / 1048576 + 512))m,nr_inodes=$((need_inodes * 2))" \
        tmpfs "$tmpfs_work" 2>/dev/null; then
        mounted=$tmpfs_work
        tmpfs_where="tmpfs (a private mount: /dev/shm was too small or out of inodes)"
    else
        tmpfs_where="NOT tmpfs: $(stat -f -c %T "$tmpfs_work") at $tmpfs_work"
        echo "WARNING: no tmpfs with room; the tmpfs rows measure $tmpfs_where." >&2
    fi
fi
disk_base=${DISK_DIR:-$results_dir/disk}
mkdir -p "$disk_base"
disk_work=$(mktemp -d "$disk_base/quillet-bench.XXXXXX")
disk_where="$(stat -f -c %T "$disk_work") ($(df -P "$disk_work" | awk 'NR == 2 { print $1 }'))"
cleanup() {
    if [[ "${KEEP:-0}" == 1 ]]; then
        echo "Kept $tmpfs_work and $disk_work" >&2
        return
    fi
    rm -rf "$tmpfs_work" "$disk_work"
    [[ -n "$mounted" ]] && umount "$mounted" && rmdir "$mounted"
    true
}
trap cleanup EXIT

write_inputs() {  # write_inputs DIR: the base script, header and footer
    # A typical base script: about 250 bytes, CR LF, all four placeholders.
    printf '%s\r\n' \
        '; <TARGET_FNAMEEXT>' \
        'OPEN "<TARGET_FILEPATH>"' \
        'ZOOM E' \
        'AUDIT Y' \
        '-PLOT Y Model "PDF plotter.pc3" "A3 sheet (420.0 x 297.0 mm)" M L N E 1:1 C Y "monochrome.ctb" Y N N Y "<TARGET_FOLDER>/pdf/<TARGET_FNAMETITLE>.pdf" N Y' \
        '-PURGE A * N' \
        'QSAVE' \
        'CLOSE' >"$1/base.scr"
    # The default header and footer, for the programs that do not have them built in.
    printf '%s\r\n' ';---- HEADER' 'CMDDIA 0' 'FILEDIA 0' 'PROXYNOTICE 0' ';---- MAIN SCRIPT' \
        >"$1/header.scr"
    printf '%s\r\n' ';---- FOOTER' 'NEW .' 'PROXYNOTICE 1' 'FILEDIA 1' 'CMDDIA 1' >"$1/footer.scr"
}
write_inputs "$tmpfs_work"
write_inputs "$disk_work"

make_folder() {  # make_folder DIR COUNT: empty drawings named drawing-0000000.dwg ...
    mkdir -p "$1"
    "$python" - "$1" "$2" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for index in range(count):
    os.close(os.open(os.path.join(folder, "drawing-%07d.dwg" % index), os.O_CREAT | os.O_WRONLY, 0o644))
PY
}

rounds_for() {
    if [[ -n "${ROUNDS:-}" ]]; then echo "$ROUNDS"; return; fi
    case $1 in
        1000) echo 30 ;;
        10000) echo 20 ;;
        100000) echo 10 ;;
        *) echo 5 ;;
    esac
}

{
    echo "## Results"
    echo
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC'); commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
    echo "- Machine: $(nproc) CPUs ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), kernel $(uname -r); load average at start $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "- tmpfs: $tmpfs_where; disk: $disk_where at $disk_work"
    echo "- Base script $(wc -c <"$tmpfs_work/base.scr") bytes; names drawing-0000000.dwg ...; --code-page none"
    echo "- Tools: awk = $awk_path, $("$python" --version), $(g++ --version | head -1)"
    echo
} >"$results"

for place in $places; do
    work=$tmpfs_work
    [[ "$place" == disk ]] && work=$disk_work
    for count in $sizes; do
        folder=$work/d$count
        make_folder "$folder" "$count"
        sync
        # Every program writes the same bytes: quillet-cli's script is the reference.
        "$cli" -y --code-page none "$work/base.scr" "$folder" "$work/quillet.out" 2>/dev/null
        awk -v base="$work/base.scr" -v folder="$folder" -v header="$work/header.scr" \
            -v footer="$work/footer.scr" -v out="$work/awk.out" -f bench/alternatives/generate.awk
        "$python" bench/alternatives/generate.py "$work/base.scr" "$folder" "$work/python.out" \
            "$work/header.scr" "$work/footer.scr"
        cmp "$work/quillet.out" "$work/awk.out"
        cmp "$work/quillet.out" "$work/python.out"
        compared=()
        compared_names=()
        for other in ${COMPARE:-}; do
            "${other#*=}" -y --code-page none "$work/base.scr" "$folder" "$work/other.out" 2>/dev/null
            cmp "$work/quillet.out" "$work/other.out"
            compared+=("${other%%=*}='${other#*=}' -y --code-page none '$work/base.scr' '$folder' '$work/other.out'")
            compared_names+=("${other%%=*}")
        done
        alternatives=(
            "awk=awk -v base='$work/base.scr' -v folder='$folder' -v header='$work/header.scr' -v footer='$work/footer.scr' -v out='$work/awk.out' -f '$source_dir/bench/alternatives/generate.awk'"
            "python3='$python' '$source_dir/bench/alternatives/generate.py' '$work/base.scr' '$folder' '$work/python.out' '$work/header.scr' '$work/footer.scr'"
        )
        alternative_names=(awk python3)
        if [[ "${ALTERNATIVES:-1}" == 0 ]]; then
            alternatives=()
            alternative_names=()
        fi
        cp "$work/quillet.out" "$work/ready.scr"
        bytes=$(wc -c <"$work/ready.scr")
        floor="ls -f '$folder' >/dev/null && cat '$work/ready.scr' >'$work/floor.out'"
        floor_name=floor
        if [[ "$place" == disk ]]; then
            floor="$floor && sync '$work/floor.out'"
            floor_name="floor+sync"
        fi
        rounds=$(rounds_for "$count")
        json=$results_dir/rounds-$place-$count.json
        # awk and Python leave their script unwritten: on the disk it would be written out in the
        # time of whichever command came next.
        settle=()
        [[ "$place" == disk ]] && settle=(--settle sync)
        "${interleave[@]}" --rounds "$rounds" "${settle[@]}" --json "$json" \
            "quillet-cli='$cli' -y --code-page none '$work/base.scr' '$folder' '$work/quillet.out'" \
            "${compared[@]}" "${alternatives[@]}" "$floor_name=$floor"
        {
            echo "### $count entries, $place ($bytes bytes of script, $rounds rounds)"
            echo
            "${summarize[@]}" "$json" quillet-cli "$floor_name" "${compared_names[@]}" \
                "${alternative_names[@]}"
        } >>"$results"

        if [[ "$place" == tmpfs && "$count" == 100000 ]]; then
            if ((!runs_only)) && command -v valgrind >/dev/null; then
                mkdir -p "$work/empty"
                instructions() {  # instructions FOLDER: user-space instructions of one run
                    valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                        "$cli" -y --code-page none "$work/base.scr" "$1" "$work/cg.out" 2>&1 |
                        awk '/Collected/ { print $NF }'
                }
                total=$(instructions "$folder")
                empty=$(instructions "$work/empty")
                {
                    echo "### User-space instructions, $count entries (callgrind)"
                    echo
                    echo "| Run | Instructions | Per entry |"
                    echo "|---|---:|---:|"
                    awk -v t="$total" -v e="$empty" -v n="$count" 'BEGIN {
                        printf "| whole run | %d | %.0f |\n", t, t / n
                        printf "| less an empty folder'\''s run (%d) | %d | %.0f |\n", e, t - e, (t - e) / n }'
                    echo
                } >>"$results"
            fi
        fi
        # Profiles where the floor is hardest to meet: 100,000 entries in tmpfs, the largest
        # folder on the disk.
        if ((profile == 1 && !runs_only)) && command -v perf >/dev/null &&
            [[ ("$place" == tmpfs && "$count" == 100000) || ("$place" == disk && "$count" == "$largest") ]]; then
            perf record -q -g -o "$results_dir/perf-$place-$count.data" \
                "$cli" -y --code-page none "$work/base.scr" "$folder" "$work/quillet.out" 2>/dev/null
            {
                echo "### Profile of quillet-cli, $count entries, $place"
                echo
                echo "perf, share of samples in each function (self):"
                echo
                echo '```'
                perf report -i "$results_dir/perf-$place-$count.data" --no-children --stdio \
                    --sort symbol -g none 2>/dev/null | grep -E '^ +[0-9]' | awk 'NR <= 25' | cut -c1-100
                echo '```'
                echo
                if [[ "$place" == disk ]]; then
                    perf record -q -g -o "$results_dir/perf-$place-$count-floor.data" sh -c "$floor"
                    echo "The floor ($floor_name), the same way:"
                    echo
                    echo '```'
                    perf report -i "$results_dir/perf-$place-$count-floor.data" --no-children \
                        --stdio --sort comm,symbol -g none 2>/dev/null | grep -E '^ +[0-9]' |
                        awk 'NR <= 15' | cut -c1-100
                    echo '```'
                    echo
                fi
            } >>"$results"
        fi
        if ((!runs_only)) && [[ "$place" == tmpfs && "$count" == 1000000 ]]; then
            /usr/bin/time -v "$cli" -y --code-page none "$work/base.scr" "$folder" "$work/quillet.out" \
                2>"$results_dir/time-$count.txt" >/dev/null || true
            peak=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' \
                "$results_dir/time-$count.txt")
            {
                echo "### Peak memory, $count entries"
                echo
                awk -v k="$peak" 'BEGIN { printf "quillet-cli: %.1f MiB (%d KiB maximum resident set size)\n", k / 1024, k }'
                echo
            } >>"$results"
        fi
        rm -rf "$folder" "$work"/*.out
    done
done

if ((runs_only)); then
    cat "$results"
    echo "Written to $results"
    exit 0
fi

# The window's start-up: exec to mapped, under a virtual display without a window manager.
if command -v xvfb-run >/dev/null; then
    json=$results_dir/rounds-start-up.json
    xvfb-run -a -s "-screen 0 1280x1024x24" env XDG_RUNTIME_DIR="$(mktemp -d)" \
        "${interleave[@]}" --rounds "${START_ROUNDS:-30}" --warmup 3 --measure stdout --json "$json" \
        "quillet='$results_dir/start_timer' '$source_dir/build/release/app/quillet'" \
        "minimal QDialog='$results_dir/start_timer' '$results_dir/minimal_dialog'" \
        "QDialog with a label='$results_dir/start_timer' '$results_dir/minimal_dialog' --label"
    {
        echo "### The window's start-up, exec to the window mapped (Xvfb, no window manager)"
        echo
        "${summarize[@]}" "$json" quillet "minimal QDialog" "QDialog with a label"
    } >>"$results"
fi

QUILLET_BENCH_DIR=$tmpfs_work "$results_dir/core_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    --benchmark_out="$results_dir/core.json" --benchmark_out_format=json >/dev/null
"$python" - "$results_dir/core.json" >>"$results" <<'PY'
import json, sys
rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
print("### Core (Google Benchmark, median of 3)")
print()
print("| Benchmark | Real time | CPU time | Throughput per CPU second |")
print("|---|---:|---:|---:|")

def duration(value, unit):
    seconds = value * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[unit]
    for scale, name in ((1.0, "s"), (1e-3, "ms"), (1e-6, "µs")):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, name)
    return "%.3g ns" % (seconds / 1e-9)

for b in rows:
    name = b["run_name"]
    if "label" in b:
        name += " (" + b["label"] + ")"
    if "bytes_per_second" in b:
        rate = "%.2f GB/s" % (b["bytes_per_second"] / 1e9)
    elif "items_per_second" in b:
        rate = "%.2f M items/s" % (b["items_per_second"] / 1e6)
    else:
        rate = ""
    print("| %s | %s | %s | %s |" % (name, duration(b["real_time"], b["time_unit"]),
                                    duration(b["cpu_time"], b["time_unit"]), rate))
print()
PY

cat "$results"
echo "Written to $results"
