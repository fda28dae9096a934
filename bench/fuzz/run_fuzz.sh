#!/bin/sh
# Runs every fuzz target for a fixed number of executions under the sanitizers of its build
# and prints one line of figures per target. The seed corpus is copied, so libFuzzer's new
# inputs never land in the source tree.
# The store target writes a file per execution; it runs a tenth of the count unless told.
#   bench/fuzz/run_fuzz.sh build/fuzz 200000     (libFuzzer, clang: cmake --preset fuzz)
#   bench/fuzz/run_fuzz.sh build/dev 20000       (our seeded mutator, the dev build)
set -u
build=${1:-build/dev}
runs=${2:-20000}
store_runs=${3:-$((runs / 10))}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for pair in tables:tables locale:locale stored_json:json store:store; do
  target=${pair%%:*}
  corpus=${pair#*:}
  program="$build/bench/fuzz/ws_fuzz_$target"
  if [ ! -x "$program" ]; then
    echo "ws_fuzz_$target: not built in $build"
    status=1
    continue
  fi
  mkdir -p "$work/$target"
  cp "$here/corpus/$corpus/"* "$work/$target/"
  log="$work/$target.log"
  n=$runs
  [ "$target" = store ] && n=$store_runs
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$program" -runs="$n" -seed=1 -max_len=4096 -print_final_stats=1 "$work/$target" >"$log" 2>&1
  code=$?
  done_line=$(grep -E "^Done [0-9]+ runs" "$log" | tail -1)
  cov=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/' | tail -1)
  reports=$(grep -cE "ERROR: (Address|Leak)Sanitizer|runtime error:|deadly signal" "$log")
  echo "ws_fuzz_$target: exit $code, sanitizer reports $reports; $done_line${cov:+; $cov}"
  if [ "$code" -ne 0 ] || [ "$reports" -ne 0 ]; then
    status=1
    grep -E -A12 "ERROR: |runtime error:" "$log" | head -40
  fi
done
exit $status
