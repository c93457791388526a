#!/usr/bin/env bash
# scripts/exercises.sh apply, reset and restore on a small tree in the middle of a learner's work: a
# change staged, one not, a file staged new, one not yet added, one deleted. The solution
# changes a file, adds one and deletes one; reset must give back the tree, the index and the
# new files exactly as they were, and refuse a second reset.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/exercises.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q . && git config user.name t && git config user.email t@t
mkdir -p scripts docs/exercises/00-case src
cp "$script" scripts/
printf 'one\n' > src/staged.txt
printf 'two\n' > src/unstaged.txt
printf 'three\n' > src/solved.txt
printf 'four\n' > src/removed.txt
printf 'five\n' > src/deleted.txt
printf 'six\n' > src/untouched.txt
echo 'int Case() { return 0; }' > docs/exercises/00-case/CaseTest.cpp
git add . && git commit -qm base

# The solution, made against the committed tree.
printf 'three, solved\n' > src/solved.txt
printf 'new\n' > src/added.txt
rm src/removed.txt
git add -A src && git diff --cached > docs/exercises/00-case/solution.patch
git reset -q --hard
git add docs/exercises/00-case/solution.patch && git commit -qm solution

# The learner's work in progress.
printf 'one, staged\n' > src/staged.txt && git add src/staged.txt
printf 'two, not staged\n' > src/unstaged.txt
printf 'staged new\n' > src/new-staged.txt && git add src/new-staged.txt
printf 'not added\n' > src/new-untracked.txt
mkdir -p src/deep && printf 'deep\n' > src/deep/untracked.txt
git rm -q src/deleted.txt

state() {
    git status --porcelain=v1 --untracked-files=all
    echo "-- index"
    git ls-files -s
    echo "-- files"
    find src -type f | sort | xargs sha1sum
}
before=$(state)
# A file nobody changes keeps its time, or the next build would compile all that uses it.
touch -d '2020-01-01 00:00' src/untouched.txt

fail() { echo "FAIL: $*"; exit 1; }

bash scripts/exercises.sh apply 00-case >/dev/null
[ "$(cat src/solved.txt)" = "three, solved" ] || fail "apply did not change src/solved.txt"
[ -f src/added.txt ] || fail "apply did not add src/added.txt"
[ ! -e src/removed.txt ] || fail "apply did not remove src/removed.txt"
[ -z "$(git diff --cached --name-only -- src/solved.txt src/added.txt src/removed.txt)" ] ||
    fail "apply staged the solution's changes"
if bash scripts/exercises.sh apply 00-case >/dev/null 2>&1; then fail "a second apply was let through"; fi

bash scripts/exercises.sh reset >/dev/null
after=$(state)
if [ "$after" != "$before" ]; then
    diff <(echo "$before") <(echo "$after") || true
    fail "reset did not give back the tree as it was (< before apply, > after reset)"
fi
[ "$(stat -c %Y src/untouched.txt)" = "$(date -d '2020-01-01 00:00' +%s)" ] ||
    fail "apply and reset wrote again a file neither changed"
if bash scripts/exercises.sh reset >/dev/null 2>&1; then fail "reset with nothing applied succeeded"; fi
[ -z "$(git for-each-ref refs/worktree/)" ] || fail "reset left its refs behind"

# A learner's own edits after apply go too, also once staged: reset means the tree as it was,
# its index included.
bash scripts/exercises.sh apply 00-case >/dev/null
printf 'edited\n' >> src/unstaged.txt
printf 'more\n' > src/learner-added.txt
git add -A
bash scripts/exercises.sh reset >/dev/null
if [ "$(state)" != "$before" ]; then
    diff <(echo "$before") <(state) || true
    fail "reset after the learner's own edits, staged, did not give back the tree and its index"
fi
echo "apply and reset give back the tree as it was"

# restore: from the learner's own attempt back to the last commit, the attempt kept where it
# says, from where it comes back exactly.
bash scripts/exercises.sh apply 00-case >/dev/null
if bash scripts/exercises.sh restore >/dev/null 2>&1; then fail "restore went on over an applied solution"; fi
bash scripts/exercises.sh reset >/dev/null
said=$(bash scripts/exercises.sh restore)
[ -z "$(git status --porcelain=v1 --untracked-files=all)" ] || fail "restore left the tree unlike the last commit"
where=$(sed -nE 's/^ *git stash apply --index ([0-9a-f]+) .*/\1/p' <<<"$said")
[ -n "$where" ] || fail "restore did not say where the attempt is: $said"
git stash apply -q --index "$where"
[ "$(state)" = "$before" ] || fail "the attempt restore kept is not the attempt"
git reset -q --hard && git clean -qfd
[ "$(bash scripts/exercises.sh restore)" = "nothing to keep: the tree is as last committed" ] ||
    fail "restore on a clean tree said otherwise"
echo "restore keeps the attempt and gives back the last commit"
