# quillet-cli --recursive as one awk program, the way a user would write it to compare: like
# generate.awk, with the files of the whole tree from `find -type f`. Sorted with `sort -f`, the
# paths come in quillet-cli's depth-first order only where every folder's names sort like its
# paths (as in the benchmark's tree of dir-NNNNN/drawing-NNNNNNN.dwg); the general order is
# beyond a pipe of sort.
#
#   awk -v base=FILE -v folder=DIR -v header=FILE -v footer=FILE -v out=FILE -f generate_tree.awk

function slurp(path,    text, saved) {
    saved = RS
    RS = "^$"
    text = ""
    getline text < path
    close(path)
    RS = saved
    return text
}

function replace_all(text, token, value,    result, at, size) {
    size = length(token)
    result = ""
    while ((at = index(text, token)) > 0) {
        result = result substr(text, 1, at - 1) value
        text = substr(text, at + size)
    }
    return result text
}

BEGIN {
    template = replace_all(slurp(base), "<TARGET_FOLDER>", folder)
    command = "cd '" folder "' && pwd -P"
    command | getline root
    close(command)

    printf "%s", slurp(header) > out
    listing = "cd '" root "' && find . -type f | LC_ALL=C sort -f"
    while ((listing | getline path) > 0) {
        path = substr(path, 3)
        name = path
        sub(/.*\//, "", name)
        title = name
        if (match(name, /\.[^.]*$/)) {
            title = substr(name, 1, RSTART - 1)
        }
        title = substr(title, 1, 255)
        text = replace_all(template, "<TARGET_FILEPATH>", root "/" path)
        text = replace_all(text, "<TARGET_FNAMEEXT>", name)
        text = replace_all(text, "<TARGET_FNAMETITLE>", title)
        printf "%s", text > out
    }
    close(listing)
    printf "%s", slurp(footer) > out
    close(out)
}
