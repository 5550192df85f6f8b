#!/usr/bin/env bash
# What `apt-get purge` of packages left behind, judged against the machine's state from before
# their install:
#
#   purge_check.sh before DEB...            every path in the packages that exists now
#   purge_check.sh after INSTALLED BEFORE   every path of INSTALLED (`dpkg -L`'s list, taken
#                                           while the packages were installed) left behind
#
# A file or link left behind is a fault, always. A folder left behind is a fault unless it was
# there before the install, or another installed package owns it (`dpkg -S`): the hicolor
# icon theme owns /usr/share/icons/hicolor/128x128/apps, and purging Quillet must leave it,
# empty or not. `after` prints one left path a line (a folder with a trailing /) and ends with
# status 1 if there is any.
set -euo pipefail

case "${1:-}" in
before)
    shift
    for deb in "$@"; do
        dpkg-deb --fsys-tarfile "$deb" | tar -t
    done | sed -e 's|^\./|/|' -e 's|/$||' | sort -u | while IFS= read -r path; do
        if [[ -n "$path" && (-e "$path" || -L "$path") ]]; then
            printf '%s\n' "$path"
        fi
    done
    ;;
after)
    installed=${2:?usage: $0 after INSTALLED BEFORE}
    before=${3:?usage: $0 after INSTALLED BEFORE}
    left=()
    folders=()
    while IFS= read -r path; do
        [[ -z "$path" || "$path" == / || "$path" == /. ]] && continue
        if [[ -L "$path" || (-e "$path" && ! -d "$path") ]]; then
            left+=("$path")
        elif [[ -d "$path" ]] && ! grep -Fxq -- "$path" "$before"; then
            folders+=("$path")
        fi
    done <"$installed"
    # One look into dpkg's lists for all the folders: "PACKAGE[, PACKAGE...]: PATH" for each
    # that some package owns (exact paths: none starts with a wildcard).
    if ((${#folders[@]})); then
        owned=$(dpkg-query -S "${folders[@]}" 2>/dev/null | grep -v '^diversion ' |
            sed -n 's|^[^/]*: \(/.*\)$|\1|p' || true)
        for path in "${folders[@]}"; do
            grep -Fxq -- "$path" <<<"$owned" || left+=("$path/")
        done
    fi
    ((${#left[@]} == 0)) || printf '%s\n' "${left[@]}" | LC_ALL=C sort
    ((${#left[@]} == 0))
    ;;
*)
    echo "usage: $0 before DEB... | after INSTALLED BEFORE" >&2
    exit 2
    ;;
esac
