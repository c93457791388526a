#!/usr/bin/env bash
# What scripts/exercises.sh counts, on a small tree of three programs and one patch that
# holds the cases the counting can get wrong: a change inside one program's switch of a
# shared file, a scheme's folder, a unit every scheme shares though a scheme's folder holds
# it, overloads, a declaration with its definition, a function put in next to another.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/exercises.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts house typed single variant trace/single tests docs/exercises/00-case
cp "$script" scripts/

cat > CMakeLists.txt <<'CMAKE'
function(add_scheme target scheme switch)
    add_library(${target} STATIC
        house/uHouse.cpp
        typed/uShared.cpp
        ${scheme}/uVisitor.cpp
        trace/${scheme}/uTracing.cpp)
endfunction()
add_scheme(typed_scheme typed TYPED_VISITING)
add_scheme(single_scheme single SINGLE_ENTRY_VISITING)
add_scheme(variant_scheme variant VARIANT_VISITING)
target_link_libraries(Gableton2 PRIVATE typed_scheme)
target_link_libraries(Gableton1 PRIVATE single_scheme)
target_link_libraries(Gableton3 PRIVATE variant_scheme)
CMAKE
cat > house/uHouse.cpp <<'CPP'
void Build()
{
    Lay();
}
#if SINGLE_ENTRY_VISITING
void THouse::Accept(TVisitor& visitor)
{
    visitor.Visit(*this);
}
#endif
CPP
cat > typed/uShared.cpp <<'CPP'
int Rule()
{
    return 1;
}
CPP
cat > typed/uVisitor.h <<'CPP'
class TVisitorOne
{
public:
    void operator()(TWindow& window);
    void operator()(TDoor& door);
};
CPP
cat > typed/uVisitor.cpp <<'CPP'
void TVisitorOne::operator()(TWindow& window)
{
    window.Open();
}

void TVisitorOne::operator()(TDoor& door)
{
    door.Open();
}
CPP
cp typed/uVisitor.cpp single/uVisitor.cpp
echo 'void Trace() {}' > trace/single/uTracing.cpp
echo 'int Case() { return 0; }' > tests/CaseTest.cpp
git init -q . && git add . && git -c user.name=t -c user.email=t@t commit -qm base

# The change: a visit in Gableton1's part of the model, Gableton2's visitor given a new
# overload (declared and defined) and one changed, the shared rule changed, Gableton1's
# trace unit changed, and a test.
cat > house/uHouse.cpp <<'CPP'
void Build()
{
    Lay();
}
#if SINGLE_ENTRY_VISITING
void THouse::Accept(TVisitor& visitor)
{
    visitor.Visit(*this);
    visitor.Visit(*this);
}
#endif
CPP
cat > typed/uVisitor.h <<'CPP'
class TVisitorOne
{
public:
    void operator()(TWindow& window);
    void operator()(TDoor& door);
    void operator()(TSkylight& skylight);
};
CPP
cat > typed/uVisitor.cpp <<'CPP'
void TVisitorOne::operator()(TWindow& window)
{
    window.Open();
}

void TVisitorOne::operator()(TDoor& door)
{
    door.Close();
}

void TVisitorOne::operator()(TSkylight& skylight)
{
    skylight.Open();
}
CPP
sed -i 's/return 1/return 2/' typed/uShared.cpp
echo 'void Trace() { Say(); }' > trace/single/uTracing.cpp
echo 'int Case() { return 1; }' > tests/CaseTest.cpp
git diff > docs/exercises/00-case/solution.patch
git checkout -q .

expected='file house/uHouse.cpp program
program Gableton1 house/uHouse.cpp
function Gableton1 THouse::Accept(TVisitor&) changed
file tests/CaseTest.cpp tests
file trace/single/uTracing.cpp program
program Gableton1 trace/single/uTracing.cpp
function Gableton1 Trace() changed
file typed/uShared.cpp program
program Gableton2 typed/uShared.cpp
function Gableton2 Rule() changed
program Gableton1 typed/uShared.cpp
function Gableton1 Rule() changed
program Gableton3 typed/uShared.cpp
function Gableton3 Rule() changed
file typed/uVisitor.cpp program
program Gableton2 typed/uVisitor.cpp
function Gableton2 TVisitorOne::operator()(TDoor&) changed
function Gableton2 TVisitorOne::operator()(TSkylight&) new
file typed/uVisitor.h program
program Gableton2 typed/uVisitor.h'
counts_as_expected() { # what the tree is like
    local got
    got=$(RAW=1 bash scripts/exercises.sh count 00-case | sed 1d)
    if [ "$(sort <<<"$got")" != "$(sort <<<"$expected")" ]; then
        diff <(sort <<<"$expected") <(sort <<<"$got") || true
        echo "FAIL: on $1, the counts differ from the expected (< expected, > counted)"
        exit 1
    fi
}
counts_as_expected "the tree as committed"

summary=$(bash scripts/exercises.sh count 00-case)
want='00-case
  Gableton2: 3 files, 1 new and 2 changed functions: typed/uShared.cpp, typed/uVisitor.cpp, typed/uVisitor.h
  Gableton1: 3 files, 0 new and 3 changed functions: house/uHouse.cpp, trace/single/uTracing.cpp, typed/uShared.cpp
  Gableton3: 1 file, 0 new and 1 changed functions: typed/uShared.cpp
  tests and benchmarks: 1 files; docs: 0; made again by the scripts: 0'
[ "$summary" = "$want" ] || { printf 'FAIL: the summary is\n%s\nnot\n%s\n' "$summary" "$want"; exit 1; }

# A learner's own attempt in the working tree, which the patch no longer applies to, changes
# nothing of what the solution touches; nor does an attempt committed.
sed -i 's/return 1/return 3/' typed/uShared.cpp
printf 'void Survey();\n' > typed/uSurvey.h
git add typed/uSurvey.h
counts_as_expected "a learner's changed tree"
git -c user.name=t -c user.email=t@t commit -qam attempt
counts_as_expected "a learner's attempt committed"
echo "counted as expected"
