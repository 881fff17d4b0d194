#!/usr/bin/env bash
# Runs every test headless, each test program in a home folder of its own (the shared test
# main makes it, tools/ScratchHome.h), and ends by listing each case that skipped with its
# reason, then ctest's summary again.
#
#   run-tests.sh [build folder] [--shuffle [seed]]
#
# --shuffle runs each program's cases twice over in one process, each time in an order that
# the seed draws (a fresh seed when none is given); the seed is printed, so a failure can be
# run again in the same order.
set -euo pipefail
build=${1:-build}
seed=
if [ "${2:-}" = --shuffle ]; then
    seed=${3:-$(shuf -i 1-99999 -n 1)}
    export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed GTEST_REPEAT=2
fi
shuffled() {
    [ -z "$seed" ] || echo "Cases shuffled with seed $seed; one program again in that order:" \
        "$build/tests/test_<name> --gtest_shuffle --gtest_repeat=2 --gtest_random_seed=$seed" \
        "(for a shard, test_<name>.<k>, with the filter and GTEST_SHARD_* that ctest -N -V shows)"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/skipped"
export QT_QPA_PLATFORM=offscreen ZANDREL_SKIPPED="$tmp/skipped"
shuffled
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" | tee "$tmp/ctest.log" || status=$?
echo
if compgen -G "$tmp/skipped/*" > /dev/null; then
    echo "Skipped cases, which ctest counts as passed:"
    sort -u "$tmp"/skipped/* | sed 's/^/  /'
else
    echo "Skipped cases: none"
fi
shuffled
grep -E '^[0-9]+% tests passed' "$tmp/ctest.log" || true
exit "$status"
