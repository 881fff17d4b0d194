#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build for the given seconds, one after another,
# from the kept seeds and regression inputs. An input that breaks a target is kept in
# <build>/fuzz-findings/<target>/; copy it into tools/fuzz/regressions/<target>/ once
# mended, so the tests replay it.
set -euo pipefail
build=${1:-build-sanitize}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
targets=(xml settings checkvalues records averages achievements)
for t in "${targets[@]}"; do
  if [ ! -x "$build/tools/fuzz/fuzz-$t" ]; then
    echo "No fuzz targets in $build: they need clang with libFuzzer (scripts/install-deps.sh)." >&2
    exit 1
  fi
done
failed=0
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  findings="$build/fuzz-findings/$t"
  mkdir -p "$corpus" "$findings"
  kept=()
  for d in "$here/seeds/$t" "$here/regressions/$t"; do
    [ -d "$d" ] && kept+=("$d")
  done
  echo "fuzz-$t: ${seconds}s"
  if ! "$build/tools/fuzz/fuzz-$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 -dict="$here/xml.dict" \
        "$corpus" "${kept[@]}" 2>"$build/fuzz-findings/$t.log"; then
    tail -n 40 "$build/fuzz-findings/$t.log" >&2
    echo "fuzz-$t found an input that breaks it: see $findings/" >&2
    failed=1
  fi
  grep -E "stat::number_of_executed_units" "$build/fuzz-findings/$t.log" | sed "s/^/fuzz-$t /" || true
done
exit "$failed"
