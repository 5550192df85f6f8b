#!/usr/bin/env bash
# purge_check.sh's verdicts, on a small package of its own that is never installed: `before`
# notes the package's folders that the machine has already, and `after` lets a folder stay when
# it was there before or another package owns it, and reports a stray file, a link, and a
# folder that only the package made, empty or not.
set -euo pipefail
check="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/purge_check.sh"
for tool in dpkg-deb dpkg-query tar; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing: not a Debian system"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-purge-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A folder that another installed package owns: one of dpkg's, on every Debian system.
dpkg-query -L dpkg >"$work/dpkg.list"
owned=""
while IFS= read -r path; do
    [[ "$path" != / && "$path" != /. && -d "$path" && ! -L "$path" ]] && { owned=$path; break; }
done <"$work/dpkg.list"
[[ -n "$owned" ]] || { echo "FAIL: dpkg owns no folder here" >&2; exit 1; }

# The package: a folder the machine has before (old), and one it makes, with a file and a link.
t="$work/t"
package="$work/package"
mkdir -p "$package/DEBIAN" "$package$t/old" "$package$t/new" "$package$t/zz-new"
printf 'x\n' >"$package$t/new/file"
ln -s file "$package$t/new/link"
printf 'Package: quillet-purge-fixture\nVersion: 1\nArchitecture: all\nMaintainer: Quillet <quillet@example.org>\nDescription: purge check fixture\n' \
    >"$package/DEBIAN/control"
dpkg-deb --root-owner-group -b "$package" "$work/fixture.deb" >/dev/null
mkdir -p "$t/old"

# The package's last path in name order (zz-new) does not exist yet: noting ends well anyway.
"$check" before "$work/fixture.deb" >"$work/before" || fail "before: status $?"
for path in "$t" "$t/old"; do
    grep -Fxq -- "$path" "$work/before" || fail "before: $path exists, but is not noted"
done
for path in "$t/new" "$t/new/file" "$t/new/link" "$t/zz-new"; do
    grep -Fxq -- "$path" "$work/before" && fail "before: $path is noted, but did not exist"
done

# What dpkg -L would list while the package is installed, with the other package's folder.
printf '%s\n' "$t" "$t/old" "$t/new" "$t/new/file" "$t/new/link" "$owned" >"$work/installed"

# Each case: what the purge left of the package's new paths, and the expected report.
cases=(
    "all gone||"
    "a stray file|file|$t/new/ $t/new/file"
    "a stray link|link|$t/new/ $t/new/link"
    "an empty folder only the package made|folder|$t/new/"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name left expected <<<"$row"
    rm -rf "$t/new"
    case "$left" in
    file) mkdir "$t/new" && printf 'x\n' >"$t/new/file" ;;
    link) mkdir "$t/new" && ln -s file "$t/new/link" ;;
    folder) mkdir "$t/new" ;;
    esac
    status=0
    report=$("$check" after "$work/installed" "$work/before") || status=$?
    report=$(tr '\n' ' ' <<<"$report" | sed 's/ $//')
    [[ "$report" == "$expected" ]] || fail "$name: reported '$report', expected '$expected'"
    [[ $status -eq $([[ -z "$expected" ]] && echo 0 || echo 1) ]] || fail "$name: status $status"
done

# The folder that was there before and the other package's folder stay without a word, even
# when the first is empty and not owned by anything.
[[ -d "$t/old" && -z "$(ls -A "$t/old")" && -d "$owned" ]] || fail "the staying folders are gone"
dpkg-query -S "$t/old" >/dev/null 2>&1 && fail "$t/old is owned by a package"

((failures == 0)) && echo "purge check: passed"
exit $((failures > 0))
