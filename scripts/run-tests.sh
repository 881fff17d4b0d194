#!/usr/bin/env bash
# Runs every test headless, with the user's folders pointing into a fresh temporary folder,
# and ends by listing each case that skipped with its reason, then ctest's summary again.
#
#   run-tests.sh [build folder] [--shuffle [seed]]
#
# --shuffle runs each program's cases in the order that the seed draws (a fresh seed when
# none is given); the seed is printed, so a failure can be run again in the same order.
set -euo pipefail
build=${1:-build}
seed=
if [ "${2:-}" = --shuffle ]; then
    seed=${3:-$(shuf -i 1-99999 -n 1)}
    export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed
fi
shuffled() {
    [ -z "$seed" ] || echo "Cases shuffled with seed $seed; one program again in that order:" \
        "$build/tests/test_<name> --gtest_shuffle --gtest_random_seed=$seed"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/runtime" "$tmp/skipped" && chmod 700 "$tmp/runtime"
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_STATE_HOME="$tmp/state" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" \
       QT_QPA_PLATFORM=offscreen ZANDREL_SKIPPED="$tmp/skipped"
shuffled
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" | tee "$tmp/ctest.log" || status=$?
echo
if compgen -G "$tmp/skipped/*" > /dev/null; then
    echo "Skipped cases, which ctest counts as passed:"
    sort "$tmp"/skipped/* | sed 's/^/  /'
else
    echo "Skipped cases: none"
fi
shuffled
grep -E '^[0-9]+% tests passed' "$tmp/ctest.log" || true
exit "$status"
