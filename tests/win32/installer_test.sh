#!/usr/bin/env bash
# The Windows distribution as users and administrators get it, under Wine (wine-run.sh's prefix):
# the zip's files, then the MSI installed silently as an office deploys it, run, upgraded by a
# later version, refused over that later version, and removed with nothing left behind.
#   installer_test.sh ZIP MSI NEXT_MSI SHORTCUT_TARGET
# NEXT_MSI holds the same files under a higher version; SHORTCUT_TARGET is the file in the
# program folder that the Start-menu shortcut opens (quillet.exe, or the help page in a build
# without the window program).
set -euo pipefail
zip=$1
msi=$2
next_msi=$3
shortcut_target=$4
here=$(cd "$(dirname "$0")" && pwd)
: "${QUILLET_WINE_ROOT:?the folder of wine-run.sh\'s prefix}"
drive_c="$QUILLET_WINE_ROOT/prefix/drive_c"
program_dir="$drive_c/Program Files/Quillet"
user=$(id -un)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Windows Installer puts a per-machine shortcut in the common Start menu; Wine 8 puts it in the
# user's. Either is accepted, but only one shortcut.
start_menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    "$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
# The places an install writes to, compared before the install and after the removal. Other
# suites share the prefix, so the rest of it may change meanwhile.
watched=("Program Files" "Program Files (x86)" "${start_menus[@]#"$drive_c/"}" windows/Installer)

work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT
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
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
# Every installed product named Quillet, one line each: its product code and its version.
installed() {
    wine_run reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (name == "Quillet") print code, version; n = split($0, p, "\\"); code = p[n]; name = ""; version = "" }
        $1 == "DisplayName" && $2 == "REG_SZ" { name = substr($0, index($0, "REG_SZ") + 10) }
        $1 == "DisplayVersion" && $2 == "REG_SZ" { version = $3 }
        END { if (name == "Quillet") print code, version }'
}
# Windows Installer's registry form of a GUID: each group's hex digits reversed, the last two
# groups by bytes.
packed_guid() {
    local hex=${1//[\{\}-]/} out="" i
    out=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do out+="${hex:i+1:1}${hex:i:1}"; done
    echo "$out"
}
snapshot() { (cd "$drive_c" && { find "${watched[@]}" 2>/dev/null || true; } | LC_ALL=C sort); }
shortcuts() {
    local menu
    for menu in "${start_menus[@]}"; do
        [[ -e "$menu/Quillet.lnk" ]] && echo "$menu/Quillet.lnk"
    done
    return 0
}
expect_installed() {
    local expected="$1 $2" actual
    actual=$(installed)
    [[ "$actual" == "$expected" ]] || fail "$3: uninstall entries '$actual', expected '$expected'"
}
expect_program_files() {
    if ! diff -r "$work/unzipped" "$program_dir" >"$work/diff" 2>&1; then
        fail "$1: the program folder differs from the zip:"
        cat "$work/diff"
    fi
}

# An earlier run that stopped halfway leaves its install behind: start from none.
for code in $(installed | cut -d' ' -f1); do wine_run msiexec /x "$code" /qn || true; done
[[ ! -e "$program_dir" ]] || fail "a Quillet program folder is left from before the test"
# Windows Installer makes its own cache folder at its first install and keeps it for good, as
# every Windows has one: make it first, so a new prefix compares like a used one.
mkdir -p "$drive_c/windows/Installer"
before=$(snapshot)

# The zip: the programs, the help pages, README and licence, flat, with Windows line ends.
expected_files="LICENSE.txt README.txt quillet-cli.exe quillet.html quillet.en.html examples/"
for example in "$(dirname "$0")"/../../examples/*.scr; do
    expected_files+=" examples/$(basename "$example")"
done
[[ "$shortcut_target" == quillet.exe ]] && expected_files+=" quillet.exe"
expected_files=$(tr ' ' '\n' <<<"$expected_files" | LC_ALL=C sort)
actual_files=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[[ "$actual_files" == "$expected_files" ]] ||
    fail "the zip holds $(tr '\n' ' ' <<<"$actual_files")instead of $(tr '\n' ' ' <<<"$expected_files")"
unzip -q "$zip" -d "$work/unzipped"
for text in README.txt LICENSE.txt $(cd "$work/unzipped" && echo examples/*.scr); do
    perl -ne 'exit 1 if /(?<!\r)\n/' "$work/unzipped/$text" || fail "$text has a line without CR LF"
done

# The two packages: per machine, one upgrade code, a product code and a version each.
version=$(property "$msi" ProductVersion)
next_version=$(property "$next_msi" ProductVersion)
code=$(property "$msi" ProductCode)
next_code=$(property "$next_msi" ProductCode)
upgrade_code=$(property "$msi" UpgradeCode)
packed_upgrade_code=$(packed_guid "$upgrade_code")
[[ "$(property "$msi" ALLUSERS)" == 1 ]] || fail "the MSI does not install per machine"
[[ -n "$upgrade_code" && "$(property "$next_msi" UpgradeCode)" == "$upgrade_code" ]] ||
    fail "the two versions have different upgrade codes"
[[ "$code" != "$next_code" ]] || fail "the two versions share the product code $code"

# Installed silently.
wine_run msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with status $?"
expect_program_files "installed"
expect_installed "$code" "$version" "installed"
mapfile -t links < <(shortcuts)
if ((${#links[@]} != 1)); then
    fail "installed: ${#links[@]} Start-menu shortcuts named Quillet"
elif ! grep -aqF "C:\\Program Files\\Quillet\\$shortcut_target" "${links[0]}"; then
    fail "the Start-menu shortcut does not open C:\\Program Files\\Quillet\\$shortcut_target"
elif ! tr -d '\0' <"${links[0]}" | grep -aqE 'users\\[^\\]+\\Documents'; then
    # The link's strings are UTF-16: without the NULs, its ASCII reads as it is.
    fail "the Start-menu shortcut does not start in the user's Documents folder"
fi

# Windows Installer finds the product by its upgrade code here; the removal must clear it.
upgrade_keys=('HKLM\Software\Classes\Installer\UpgradeCodes'
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes')
for key in "${upgrade_keys[@]}"; do
    wine_run reg query "$key\\$packed_upgrade_code" >/dev/null 2>&1 ||
        fail "installed: $key does not know the upgrade code"
done

# The installed quillet-cli.exe writes a script.
mkdir "$work/dwg"
touch "$work/dwg/a.dwg" "$work/dwg/b.dwg"
printf 'OPEN "<TARGET_FILEPATH>" <TARGET_FNAMETITLE>\r\n' >"$work/base.scr"
printf 'FILEDIA 0\r\n' >"$work/header.txt"
printf 'FILEDIA 1\r\n' >"$work/footer.txt"
win=$(windows_path "$work")
wine_run 'C:\Program Files\Quillet\quillet-cli.exe' -y --header "$win\\header.txt" \
    --footer "$win\\footer.txt" "$win\\base.scr" "$win\\dwg" "$win\\all.scr" >/dev/null 2>&1 ||
    fail "the installed quillet-cli.exe ended with status $?"
printf 'FILEDIA 0\r\nOPEN "%s\\dwg\\a.dwg" a\r\nOPEN "%s\\dwg\\b.dwg" b\r\nFILEDIA 1\r\n' \
    "$win" "$win" >"$work/expected.scr"
if ! cmp -s "$work/expected.scr" "$work/all.scr"; then
    fail "the installed quillet-cli.exe wrote another script:"
    od -c "$work/all.scr" 2>&1 | head -20
fi

# A later version replaces it: one entry, the new version, the files in place.
wine_run msiexec /i "$(windows_path "$next_msi")" /qn || fail "the upgrade ended with status $?"
expect_installed "$next_code" "$next_version" "upgraded"
expect_program_files "upgraded"
[[ $(shortcuts | wc -l) == 1 ]] || fail "upgraded: not one Start-menu shortcut"

# The older version is refused over the newer one, which stays as it was.
if wine_run msiexec /i "$(windows_path "$msi")" /qn; then
    fail "the older version installed over the newer one"
fi
expect_installed "$next_code" "$next_version" "after the refused downgrade"
expect_program_files "after the refused downgrade"

# Removed: no program folder, no shortcut, no uninstall entry, no registration, no file.
wine_run msiexec /x "$(windows_path "$next_msi")" /qn || fail "msiexec /x ended with status $?"
[[ ! -e "$program_dir" ]] || fail "removed: the program folder is still there"
[[ -z "$(shortcuts)" ]] || fail "removed: the Start-menu shortcut is still there"
[[ -z "$(installed)" ]] || fail "removed: uninstall entries are left: $(installed)"
for key in "${upgrade_keys[@]}"; do
    if wine_run reg query "$key\\$packed_upgrade_code" >/dev/null 2>&1; then
        fail "removed: $key still knows the upgrade code"
    fi
done
after=$(snapshot)
if [[ "$after" != "$before" ]]; then
    fail "removed: files left behind or taken away:"
    diff <(echo "$before") <(echo "$after") || true
fi

if ((failures == 0)); then
    echo "Zip, install, run, upgrade $version -> $next_version, refused downgrade, removal: all as expected."
fi
exit $((failures > 0))
