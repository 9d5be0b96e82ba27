#!/usr/bin/env bash
# Records bench/bat/reference.txt again from the battle engine of a given commit:
#   bench/bat/record_reference.sh <commit>
# The commit is checked out in a temporary worktree beside this checkout (or under
# $REF_WORKTREE_ROOT),
# this checkout's battle benchmark is copied over the commit's own, built there against the
# commit's engine and run with --record; the worktree is removed afterwards. Run it from a
# checkout whose engine gives the same results (the check of bench_bat tells).
set -euo pipefail
commit=${1:?usage: record_reference.sh <commit>}
src=$(cd "$(dirname "$0")/../.." && pwd)
root=${REF_WORKTREE_ROOT:-$(dirname "$src")}
short=$(git -C "$src" rev-parse --short "$commit")
wt="$root/batref-$short"
git -C "$src" worktree add --detach "$wt" "$commit" >/dev/null
trap 'git -C "$src" worktree remove --force "$wt"' EXIT
cp "$src"/bench/bat/BatFightBench.cpp "$src"/bench/bat/BatBenchSetup.h "$src"/bench/bat/CMakeLists.txt "$wt/bench/bat/"
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
cmake -S "$wt" -B "$wt/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$wt/build" -j "${JOBS:-8}" --target bench_bat
"$wt/build/bench/bat/bench_bat" --record "$src/bench/bat/reference.txt" 2>/dev/null
sed -i "1i # recorded from $(git -C "$src" rev-parse "$commit")" "$src/bench/bat/reference.txt"
