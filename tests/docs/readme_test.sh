#!/usr/bin/env bash
# Every command README.md prints for a user either works as printed or is run by CI as printed.
#
# The README's code blocks say what they hold by their language: `sh` blocks hold commands, one
# a line (a trailing backslash continues it, `#` starts a comment), `console` blocks a session,
# "$ " before each command and its output after it, `bat` blocks Windows commands (run under
# Wine by tests/win32/readme_test.sh), and blocks without a language hold text that is no
# command (a base script's line, a synopsis). Of the commands:
#   - `./build.sh ...` and `make ...`, which install packages and build for minutes, must be
#     commands of CI's stages (.ci/run), which runs them as printed (a stage `make A B` runs
#     `make A` and `make B`);
#   - `apt ...`, which installs the packages, must be what the package test runs
#     (tests/package/package_test.sh);
#   - every other one is run here, in the README's order, in one shell, as a new user runs it:
#     from the source tree, with a home of its own, no language chosen, and the build's programs
#     put on the PATH by the README's own commands. Each must end with status 0, and a session
#     must show the output printed under it.
# `sudo ` before a command is left out: as root the README's commands are the same without it.
#
# Usage: readme_test.sh SOURCE-DIR (the build tree must be SOURCE-DIR/build/dev, the one the
# README names)
set -uo pipefail
source_dir=$(cd "${1:?usage: $0 SOURCE-DIR}" && pwd)
readme="$source_dir/README.md"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One record a command or output line: KIND <TAB> README-LINE <TAB> TEXT, KIND being sh, bat,
# cmd (a session's command), out (a session's output) or bad (a block of a language no rule
# covers).
awk -v OFS='\t' '
    /^```/ {
        if (!inside) {
            inside = 1
            language = substr($0, 4)
            if (language != "" && language != "sh" && language != "console" && language != "bat")
                print "bad", NR, language
            next
        }
        inside = 0
        next
    }
    !inside { next }
    language == "sh" || language == "bat" {
        if (pending == "") start = NR
        line = $0
        if (pending == "" && line ~ /^[ \t]*(#|$)/) next
        if (line ~ /\\$/) {
            pending = pending substr(line, 1, length(line) - 1)
            next
        }
        line = pending line
        pending = ""
        sub(/[ \t]+#[^\047"]*$/, "", line)
        sub(/^[ \t]+/, "", line)
        sub(/[ \t]+$/, "", line)
        print language, start, line
        next
    }
    language == "console" {
        if ($0 ~ /^\$ /) print "cmd", NR, substr($0, 3)
        else print "out", NR, $0
    }
' "$readme" >"$work/records"

# The commands CI's stages run: each stage's command, and each target of a `make` stage alone.
ci_commands() {
    local command word
    sed -n 's/^ *"[^"|]*|\([^"]*\)"$/\1/p' "$source_dir/.ci/run" | while IFS= read -r command; do
        echo "$command"
        if [[ "$command" == make\ * && "$command" != *=* ]]; then
            for word in ${command#make }; do
                echo "make $word"
            done
        fi
    done
}
ci_commands >"$work/ci"
[[ -s "$work/ci" ]] || fail ".ci/run names no stage in the form the README test reads"

# The shell the commands run in: the source tree, a home of its own, no language, no manual
# path of its own, and pagers that print (a terminal's `less` would wait for a key).
cd "$source_dir" || exit 1
export HOME="$work/home"
mkdir -p "$HOME" "$work/bin"
unset LANG LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE MANPATH
export PAGER=cat MANPAGER=cat MANWIDTH=80
if ! command -v less >/dev/null; then
    printf '#!/bin/sh\nexec cat "$@"\n' >"$work/bin/less"
    chmod +x "$work/bin/less"
    export PATH="$PATH:$work/bin"
fi

checked=0
ran=0
mapfile -t records <"$work/records"
for ((i = 0; i < ${#records[@]}; i++)); do
    IFS=$'\t' read -r kind line text <<<"${records[$i]}"
    where="README.md:$line"
    case "$kind" in
        bad)
            fail "$where: a \`\`\`$text block, which no rule of the README test covers"
            ;;
        bat) ;;
        sh)
            command=${text#sudo }
            case "$command" in
                ./build.sh\ * | make\ *)
                    grep -qxF -- "$command" "$work/ci" ||
                        fail "$where: \`$text\` is not run by CI (.ci/run's stages)"
                    checked=$((checked + 1))
                    ;;
                apt\ *)
                    grep -qF -- "$command" "$source_dir/tests/package/package_test.sh" ||
                        fail "$where: \`$text\` is not run by tests/package/package_test.sh"
                    checked=$((checked + 1))
                    ;;
                *)
                    status=0
                    eval "$text" </dev/null >"$work/output" 2>&1 || status=$?
                    ((status == 0)) || fail "$where: \`$text\` ended with status $status:"$'\n'"$(head -n 20 "$work/output")"
                    ran=$((ran + 1))
                    ;;
            esac
            ;;
        cmd)
            expected=""
            while ((i + 1 < ${#records[@]})) && [[ "${records[$((i + 1))]}" == out$'\t'* ]]; do
                i=$((i + 1))
                expected+="${records[$i]#out$'\t'*$'\t'}"$'\n'
            done
            actual=$(eval "$text" </dev/null 2>&1)
            [[ "$actual" == "${expected%$'\n'}" ]] ||
                fail "$where: \`$text\` shows"$'\n'"$actual"$'\n'"where the README prints"$'\n'"${expected%$'\n'}"
            ran=$((ran + 1))
            ;;
    esac
done

# The Windows commands run under Wine, in the Windows build's suites.
if grep -q '^bat' "$work/records"; then
    grep -q 'readme_test.sh' "$source_dir/tests/win32/CMakeLists.txt" ||
        fail "the README's Windows commands are not run by the Windows suites (tests/win32/readme_test.sh)"
fi

# What the Quick start promises: a script of the default header, two lines for each of the two
# drawings and the default footer, in CR LF lines.
script="$HOME/quillet-try/all.scr"
{
    printf ';---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n'
    for name in a b; do
        printf 'OPEN "%s"\r\nPLOT "%s/pdf/%s.pdf"\r\n' "$HOME/quillet-try/dwg/$name.dwg" \
            "$HOME/quillet-try/dwg" "$name"
    done
    printf ';---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n'
} >"$work/expected.scr"
cmp -s "$work/expected.scr" "$script" || fail "the Quick start did not write the script it describes into $script"

((ran > 0 && checked > 0)) || fail "the README shows no command to run ($ran) or to find in CI ($checked)"
echo "README: $ran commands ran as printed, $checked are run by CI; $failures failed"
((failures == 0))
