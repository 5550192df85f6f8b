#!/usr/bin/env python3
"""quillet-cli --recursive as one Python 3 script, the way a user would write it to compare.

Like generate.py, but through the folder's whole tree, depth first: each folder's entries in
quillet-cli's order of names (letters folded to upper case, ties by plain bytes), a sub-folder's
contents at its place; folders and links to folders are walked or skipped, never expanded;
<TARGET_FOLDER> stays the folder as given.

    generate_tree.py BASE FOLDER OUTPUT HEADER FOOTER
"""
import os
import sys


def title_of(name):
    dot = name.rfind(b".")
    return (name[:dot] if dot >= 0 else name)[:255]


def walk(directory, base, out):
    with os.scandir(directory) as entries:
        listed = sorted(entries, key=lambda entry: (entry.name.upper(), entry.name))
    for entry in listed:
        if entry.is_dir(follow_symlinks=False):
            walk(entry.path + b"/", base, out)
        elif not entry.is_dir():
            name = entry.name
            text = base.replace(b"<TARGET_FILEPATH>", directory + name)
            text = text.replace(b"<TARGET_FNAMEEXT>", name)
            text = text.replace(b"<TARGET_FNAMETITLE>", title_of(name))
            out.write(text)


def main():
    base_path, folder, out_path, header_path, footer_path = map(os.fsencode, sys.argv[1:6])
    with open(base_path, "rb") as file:
        base = file.read().split(b"\0", 1)[0].replace(b"<TARGET_FOLDER>", folder)
    with open(header_path, "rb") as file:
        header = file.read()
    with open(footer_path, "rb") as file:
        footer = file.read()
    os.chdir(folder)
    root = os.getcwdb()
    with open(out_path, "wb") as out:
        out.write(header)
        walk(root if root.endswith(b"/") else root + b"/", base, out)
        out.write(footer)


if __name__ == "__main__":
    main()
