#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build for the given seconds, from the kept seeds and
# regression inputs, as many at once as there are processors (the seconds are a target's
# own, so a target fuzzes as long on two processors as on eight). An input that breaks a
# target is kept in <build>/fuzz-findings/<target>/; copy it into
# tools/fuzz/regressions/<target>/ once mended, so the tests replay it.
set -euo pipefail
build=${1:-build-sanitize}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
# The targets are the links that the build made to the fuzz program, one for each check.
targets=()
for link in "$build"/tools/fuzz/fuzz-*; do
  [ -L "$link" ] && targets+=("${link##*/fuzz-}")
done
if [ ! -x "$build/tools/fuzz/zandrel-fuzz" ] || [ ${#targets[@]} = 0 ]; then
  echo "No fuzz targets in $build: they need clang with libFuzzer (scripts/install-deps.sh)." >&2
  exit 1
fi

# One target, its log in <build>/fuzz-findings/<target>.log and its exit status beside it.
fuzz() {
  local t=$1 corpus="$build/fuzz-corpus/$1" findings="$build/fuzz-findings/$1" kept=() d status=0
  mkdir -p "$corpus" "$findings"
  for d in "$here/seeds/$t" "$here/regressions/$t"; do
    [ -d "$d" ] && kept+=("$d")
  done
  "$build/tools/fuzz/fuzz-$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 -dict="$here/xml.dict" \
    "$corpus" "${kept[@]}" 2>"$build/fuzz-findings/$t.log" || status=$?
  echo "$status" > "$build/fuzz-findings/$t.status"
}

mkdir -p "$build/fuzz-findings"
rm -f "$build"/fuzz-findings/*.status
echo "fuzz: ${#targets[@]} targets, ${seconds}s each"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  fuzz "$t" &
done
wait

failed=0
for t in "${targets[@]}"; do
  if [ "$(cat "$build/fuzz-findings/$t.status" 2>/dev/null)" != 0 ]; then
    tail -n 40 "$build/fuzz-findings/$t.log" >&2
    echo "fuzz-$t found an input that breaks it: see $build/fuzz-findings/$t/" >&2
    failed=1
  fi
  grep -E "stat::number_of_executed_units" "$build/fuzz-findings/$t.log" | sed "s/^/fuzz-$t /" || true
done
exit "$failed"
