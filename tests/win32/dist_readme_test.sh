#!/usr/bin/env bash
# The README.txt of the Windows zip, as Notepad opens it: UTF-8 with a byte-order mark (an older
# Notepad reads UTF-8 without one as the ANSI code page and shows the Japanese as garbage), CR LF
# line ends, and a user's text about the two programs and the help, not the developer README.
#   dist_readme_test.sh QUILLET_ZIP
set -euo pipefail
fail() { echo "dist_readme_test: $*" >&2; exit 1; }
readme=$(mktemp)
trap 'rm -f "$readme"' EXIT
unzip -p "$1" README.txt >"$readme" || fail "no README.txt in $1"
[[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' \n')" == efbbbf ]] ||
    fail "README.txt does not begin with the UTF-8 byte-order mark"
perl -ne 'exit 1 if /(?<!\r)\n/' "$readme" || fail "README.txt has a line without CR LF"
iconv -f UTF-8 -t UTF-16LE "$readme" >/dev/null || fail "README.txt is not UTF-8"
for word in quillet.exe quillet-cli.exe quillet.html; do
    grep -q "$word" "$readme" || fail "README.txt does not name $word"
done
# Each part names the page its own form's F1 opens.
sed -n '/^In English/,$p' "$readme" | grep -q 'F1 opens the help, quillet\.en\.html' ||
    fail "README.txt's English part does not say that F1 opens quillet.en.html"
if grep -q -e "make run" -e "build/dev" "$readme"; then
    fail "README.txt is the developer README"
fi
echo "dist_readme_test: README.txt is a user's README that Notepad shows as written"
