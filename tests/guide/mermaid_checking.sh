#!/usr/bin/env bash
# What tests/guide/mermaid_check.mjs must refuse, and what it must let pass: each case a page
# of its own, since one fault in a block hides nothing else of another block.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/mermaid_check.mjs
pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
failed=0

page() { # name, then the block's lines on standard input
    { echo "# $1"; echo; echo '```mermaid'; cat; echo '```'; } >"$pages/$1.md"
}

page good <<'MMD'
classDiagram
    class TVisitor {
        <<abstract>>
        Visit(TVisited&)*
        IsWooden(TWindow&) bool
        Found() TVisitor&
    }
    class THouse {
        WindowList
    }
    TVisitor <|-- TPainter
    THouse ..> TVisitor : std#58;#58;visit on each
MMD
page sequence <<'MMD'
sequenceDiagram
    TfrmMain->>+THouse: Accept(TDrawVisitor)
    THouse-->>-TfrmMain: the walk ends
MMD
page unparsed <<'MMD'
classDiagram
    TAnyVisitor ..> THouseElement : std::visit
MMD
page abstract <<'MMD'
classDiagram
    class THouseElement {
        THouse*, TWindow*, TDoor*
    }
MMD
page static <<'MMD'
classDiagram
    class THouse {
        Count$
    }
MMD
page calls <<'MMD'
classDiagram
    class TWindow {
        Accept(THouseVisitor&): VisitWindow
    }
MMD
printf '# unclosed\n\n```mermaid\nclassDiagram\n    class A\n' >"$pages/unclosed.md"

expect() { # page, exit code, words its report must hold ("" for none)
    local status=0 report
    report=$(node "$check" "$pages/$1.md" 2>&1) || status=$?
    if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" <<<"$report"; then
        echo "FAIL $1: exit $status, wanted $2 and \"$3\":" >&2
        sed 's/^/    /' <<<"$report" >&2
        failed=1
    else
        echo "ok   $1"
    fi
}
expect good 0 "all as meant"
expect sequence 0 "all as meant"
expect unparsed 1 "unparsed.md:3: does not render"
expect abstract 1 'the attribute "THouse*, TWindow*, TDoor" is drawn as abstract'
expect static 1 'the attribute "Count" is drawn as static'
expect calls 1 'shows "VisitWindow" as its return type, which is no type'
expect unclosed 1 "unclosed.md:3: the mermaid block is never closed"

# A folder stands for its pages: all seven, each of the five faults told once.
status=0
report=$(node "$check" "$pages" 2>&1) || status=$?
if [ "$status" -ne 1 ] || ! grep -qF "7 Mermaid blocks rendered" <<<"$report" ||
    [ "$(grep -c "^$pages/" <<<"$report")" -ne 5 ]; then
    echo "FAIL the folder: exit $status:" >&2
    sed 's/^/    /' <<<"$report" >&2
    failed=1
else
    echo "ok   the folder"
fi
exit $failed
