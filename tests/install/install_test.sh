#!/usr/bin/env bash
# `cmake --install` into a scratch prefix gives a tree a desktop and a software centre take: the
# programs (and nothing else) in bin/, their compressed man pages in English and in the Japanese
# section, the help pages in share/quillet/ where F1 finds them from the program's folder, the
# desktop entry named after the AppStream id, the icon in the hicolor theme at every size from
# 16 pixels to scalable, the AppStream metadata, and each package's copyright, changelog and
# README; each accepted by its validator (man in an English and a Japanese terminal), and the
# catalogue that `appstreamcli compose` makes of the tree lists Quillet with its icon. The
# version installed is the build's.
# Usage: install_test.sh BUILD-DIR VERSION APP-ID
set -euo pipefail
build=${1:?usage: $0 BUILD-DIR VERSION APP-ID}
version=${2:?}
app_id=${3:?}
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

prefix=$(mktemp -d "${TMPDIR:-/tmp}/quillet-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 32 48 64 128 256)
# Every file in its place, and nothing else installed.
expected=(
    bin/quillet
    bin/quillet-cli
    share/man/man1/quillet.1.gz
    share/man/man1/quillet-cli.1.gz
    share/man/ja/man1/quillet.1.gz
    share/man/ja/man1/quillet-cli.1.gz
    share/quillet/quillet.html
    share/quillet/quillet.en.html
    "share/applications/$app_id.desktop"
    share/icons/hicolor/scalable/apps/quillet.svg
    "share/metainfo/$app_id.metainfo.xml"
    share/doc/quillet/copyright
    share/doc/quillet/changelog.Debian.gz
    share/doc/quillet/README.md.gz
    share/doc/quillet-cli/copyright
    share/doc/quillet-cli/changelog.Debian.gz
    share/doc/quillet-cli/README.md.gz
)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/quillet.png")
done
for example in "$(dirname "$0")"/../../examples/*.scr; do
    expected+=("share/doc/quillet/examples/${example##*/}" "share/doc/quillet-cli/examples/${example##*/}")
done
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$actual" == "$wanted" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$actual"))"

[[ -x "$prefix/bin/quillet" ]] || fail "bin/quillet is not executable"
# The command line tells the same version as the window's About box and the metadata.
[[ "$("$prefix/bin/quillet-cli" --version)" == "quillet-cli $version" ]] ||
    fail "quillet-cli --version does not say $version"
# Both forms' pages hold both sections: F1 opens the form's page at the same one.
for page in quillet.html quillet.en.html; do
    for section in 20066 20064; do
        grep -q "id=\"context-$section\"" "$prefix/share/quillet/$page" ||
            fail "the help page $page lacks the section context-$section"
    done
done

# The man pages are gzip files that man reads without a remark, in a UTF-8 terminal in English
# and in a Japanese one: the English page in plain ASCII, the Japanese one in Japanese. man
# finds each by the program's name, in the language of the terminal's locale. The Japanese
# locale is compiled into the scratch folder (a new machine has none but C).
locales="$prefix/locales"
mkdir -p "$locales"
localedef --no-warnings=ascii -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
    [[ -d "$locales/ja_JP.UTF-8" ]] || fail "localedef cannot build ja_JP.UTF-8"
for page in quillet quillet-cli; do
    for section in man1 ja/man1; do
        file="$prefix/share/man/$section/$page.1.gz"
        gzip -t "$file" 2>/dev/null || fail "$file is not gzip-compressed"
        for locale in C.UTF-8 ja_JP.UTF-8; do
            report=$(LOCPATH="$locales" LC_ALL=$locale MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) ||
                fail "man cannot read $file under $locale"
            [[ -z "$report" ]] || fail "man has remarks on $file under $locale: $report"
        done
    done
    english=$(zcat "$prefix/share/man/man1/$page.1.gz")
    LC_ALL=C grep -q '[^ -~]' <<<"$english" && fail "the English page of $page holds more than ASCII"
    shown=$(MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man "$page" 2>&1) ||
        fail "man $page in English: $shown"
    grep -q '^DESCRIPTION' <<<"$shown" || fail "man $page in English shows no DESCRIPTION"
    shown=$(MANPATH="$prefix/share/man" LOCPATH="$locales" LC_ALL=ja_JP.UTF-8 MANWIDTH=80 \
        man "$page" 2>&1) || fail "man $page in Japanese: $shown"
    grep -q '^説明' <<<"$shown" || fail "man $page in Japanese shows no 説明 (description)"
done
# The English page says that --help is in English in the English form.
zcat "$prefix/share/man/man1/quillet-cli.1.gz" | tr '\n' ' ' | grep -q 'in English in the English form' ||
    fail "the English page does not say that --help is in English in the English form"

# The papers of both packages: the licence in Debian's machine-readable format, and a
# changelog whose first entry is this version.
for package in quillet quillet-cli; do
    doc="$prefix/share/doc/$package"
    head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
        fail "$doc/copyright is not in the machine-readable format"
    grep -qx 'License: Expat' "$doc/copyright" || fail "$doc/copyright names no MIT (Expat) licence"
    zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^quillet ($version-[0-9]*) " ||
        fail "$doc/changelog.Debian.gz does not begin with version $version"
    zcat "$doc/README.md.gz" | head -n 1 | grep -qx '# Quillet' || fail "$doc/README.md.gz is not the README"
done

# The installed program starts: without a display it says so and ends with status 1.
status=0
output=$(timeout 30 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY "$prefix/bin/quillet" 2>&1 </dev/null) ||
    status=$?
[[ $status -eq 1 && "$output" == *display* ]] || fail "the installed program: status $status: $output"

# Each icon is a PNG of its size: width and height from the IHDR chunk.
for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/quillet.png"
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    # Two big-endian 32-bit numbers.
    dimensions=$(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [[ "$signature" == 89504e470d0a1a0a ]] || fail "$png is no PNG"
    [[ "$dimensions" == "${size}x${size}" ]] || fail "$png is not $size x $size: $dimensions"
done

desktop="$prefix/share/applications/$app_id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate has remarks: $report"
# The program's name is Quillet in every language; what it does is said in Japanese too.
[[ "$(grep '^Name' "$desktop")" == "Name=Quillet" ]] ||
    fail "the entry names the program otherwise than Quillet: $(grep '^Name' "$desktop" | tr '\n' ' ')"
grep -q '^GenericName\[ja\]=.' "$desktop" || fail "no Japanese generic name"
grep -qx 'Exec=quillet' "$desktop" || fail "the entry does not start quillet"
grep -qx 'Icon=quillet' "$desktop" || fail "the entry does not name the icon"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metadata names no licence"
[[ "$(grep -c '<name' "$metainfo")" == 1 ]] && grep -q '<name>Quillet</name>' "$metainfo" ||
    fail "the metadata names the program otherwise than Quillet"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/quillet.svg" ]] &&
    grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/quillet.svg" ||
    fail "the scalable icon is no SVG"

# A software centre's view: the catalogue composed from the tree lists Quillet with an icon of
# at least 64 pixels (compose refuses smaller ones).
if [[ -x /usr/libexec/appstreamcli-compose ]]; then
    root="$prefix/compose-root"
    mkdir -p "$root/usr"
    cp -a "$prefix/share" "$root/usr/"
    out="$prefix/compose-out"
    report=$(appstreamcli compose --no-color --origin=quillet --result-root="$out" "$root" 2>&1) ||
        fail "appstreamcli compose: $report"
    catalogue=$(zcat "$out/usr/share/swcatalog/xml/quillet.xml.gz" 2>/dev/null || true)
    grep -q "<id>$app_id</id>" <<<"$catalogue" || fail "the composed catalogue lacks $app_id: $report"
    grep -q '<icon type="cached" width="64" height="64">' <<<"$catalogue" ||
        fail "the composed catalogue has no 64 pixel icon for Quillet: $report"
    [[ -s "$out/usr/share/swcatalog/icons/quillet/64x64/$app_id.png" ]] ||
        fail "compose stored no 64 pixel icon"
else
    fail "appstreamcli compose is missing: run scripts/install-deps.sh"
fi

((failures == 0)) && echo "install: passed"
exit $((failures > 0))
