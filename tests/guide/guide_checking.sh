#!/usr/bin/env bash
# What scripts/docs.sh --check must refuse in the guide's pages, and what it must let pass, on
# a copy of the tree's code with pages of its own: citations by name, files named, links.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
(cd "$top" && cp -r --parents scripts/docs.sh docs/diagrams docs/images/classes-*.svg \
    house typed single variant "$tree/")
for folder in rules watch trace window platform; do
    [ -d "$top/$folder" ] && cp -r "$top/$folder" "$tree/"
done
mkdir -p "$tree/docs/exercises"
failed=0

expect() { # what the pages are, exit code, then the lines the report must hold
    local status=0 report line
    report=$(bash "$tree/scripts/docs.sh" --check 2>&1) || status=$?
    if [ "$status" -ne "$2" ]; then
        echo "FAIL $1: exit $status, wanted $2:" >&2
        sed 's/^/    /' <<<"$report" >&2
        failed=1
        return
    fi
    for line in "${@:3}"; do
        grep -qF -- "$line" <<<"$report" || {
            echo "FAIL $1: the report lacks: $line" >&2
            sed 's/^/    /' <<<"$report" >&2
            failed=1
            return
        }
    done
    echo "ok   $1"
}

# Names cited as the pages cite them: alone, in a list, across a line break, by "of" and
# "(", a qualified member of a header's class, a link to a heading; and a page of the
# exercises, which is not the guide's to check.
cat >"$tree/README.md" <<'EOF_PAGE'
# Guide

`THouse::Accept` in `house/uHouse.cpp`; `THoleStopper`, `TWindow` and `TDoor` in
`house/uHouse.h`; `THouseVisitor::VisitWindow` in `typed/uPattern.h`; the class test `IsA` of
`single/uPattern.h`; `HouseVisitor` (`variant/uPattern.h`). See [the end](docs/b.md#the-end).

```text
`Nowhere` in `house/uHouse.h`, and `house/uHouse.h:12`, inside a fence
```
EOF_PAGE
printf '# B\n\n## The end\n\nNo citation.\n' >"$tree/docs/b.md"
printf '# Exercise\n\n`Nowhere` in `house/nothing.h`\n' >"$tree/docs/exercises/x.md"
expect "the pages as they should be" 0

# Each fault once: a name the file lacks, a member of another class, a file that is not
# there, a place by line, a link to no file and to no heading.
cat >>"$tree/README.md" <<'EOF_PAGE'

`THouse::Acept` in `house/uHouse.cpp`. `TVisitor::VisitWindow` in `typed/uPattern.h`.
`TSkylight` in `house/uSkylight.h`. The house stands at `house/uHouse.h:81`.
See [nothing](docs/nothing.md) and [no heading](docs/b.md#the-start).
EOF_PAGE
expect "one fault of each kind" 1 \
    "\`THouse::Acept\` is cited in \`house/uHouse.cpp\`, which does not hold it" \
    "\`TVisitor::VisitWindow\` is cited in \`typed/uPattern.h\`, which does not hold it" \
    "\`house/uSkylight.h\` does not exist" \
    "\`house/uHouse.h:81\` gives a place by line" \
    "the link (docs/nothing.md) leads to no file" \
    "the link (docs/b.md#the-start) names no heading of"

# A class the code has and a picture leaves out fails nothing; a class drawn that the code
# lacks does.
head -n 4 "$tree/README.md" >"$tree/README.new" && mv "$tree/README.new" "$tree/README.md"
printf 'class TInspector\n{\n};\n' >"$tree/typed/uInspector.h"
expect "a class not drawn" 0
sed -i 's/^    TPainter \[label=/    TPaintr [label=/' "$tree/docs/diagrams/typed.dot"
expect "a class drawn that the code lacks" 1 "TPaintr: no such class"
exit $failed
