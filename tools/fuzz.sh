#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/fuzz_<target>.cpp) with clang, libFuzzer, ASan and UBSan
# into build-fuzz/ and runs each, or the ones named, for a given time, seeded with
# tests/data/fuzz/<target>/ and helped by tests/data/fuzz/<target>.dict when there is one. New
# inputs go to build-fuzz/corpus/<target>/, failing ones to build-fuzz/artifacts/<target>/.
# Exits non-zero when any target found a crash, hang, leak or broken property. With -k a target
# keeps going after a failure (libFuzzer's fork mode), so one run collects every fault it meets;
# the artifacts of the previous run of a target are removed. Running
# build-fuzz/fuzz/fuzz_<target> on a failing input shows why it fails; an input copied into
# tests/data/fuzz/<target>/ is replayed by CTest from then on.
#
#   tools/fuzz.sh [-t seconds per target] [-j targets at once] [-k] [target ...]
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-fuzz"
seconds=60
parallel=1
keep_going=0

usage() {
  echo "usage: $0 [-t seconds] [-j parallel] [-k] [target ...]" >&2
  exit 2
}

while getopts "t:j:kh" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    k) keep_going=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $seconds =~ ^[0-9]+$ && $parallel =~ ^[1-9][0-9]*$ ]] || usage

# The normal build needs only g++, so clang and its runtimes are installed here when missing.
ensure_toolchain() {
  if command -v clang++ >/dev/null \
     && ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    return
  fi
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends clang-14 libclang-rt-14-dev llvm-14
  command -v clang++ >/dev/null || export PATH="/usr/lib/llvm-14/bin:$PATH"
}

all_targets() {
  local source
  for source in "$source_dir"/tests/fuzz/fuzz_*.cpp; do
    source=$(basename "$source" .cpp)
    echo "${source#fuzz_}"
  done
}

build() {
  local flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link"
  flags+=" -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" -DZORVUE_FUZZ=ON >/dev/null
  local programs=()
  for target in "${targets[@]}"; do programs+=("fuzz_$target"); done
  cmake --build "$build_dir" -j 6 --target "${programs[@]}"
}

# One target for the given time; its log is build-fuzz/logs/<target>.log. A failure shows as a
# non-zero exit or, when going on after failures, as an input left in the artifacts folder.
run_target() {
  local target=$1
  local corpus="$build_dir/corpus/$target" artifacts="$build_dir/artifacts/$target/"
  local log="$build_dir/logs/$target.log"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536
                 -print_final_stats=1 -artifact_prefix="$artifacts")
  local dictionary="$source_dir/tests/data/fuzz/$target.dict"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  [ "$keep_going" -eq 0 ] || options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
  export LSAN_OPTIONS="suppressions=$source_dir/tools/fuzz-lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  local status=0
  "$source_dir/tests/run_with_root.sh" "$build_dir/fuzz/fuzz_$target" "${options[@]}" \
    "$corpus" "$source_dir/tests/data/fuzz/$target" >"$log" 2>&1 || status=$?
  local found
  found=$(find "$artifacts" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ "$found" -eq 0 ]; then
    echo "ok      $target"
    return 0
  fi
  echo "FAILED  $target: $(grep -m1 -E '(==[0-9]+== ?ERROR|^SUMMARY|^BROKEN PROPERTY)' "$log")"
  echo "        $found failing inputs in $artifacts, log $log"
  return 1
}

ensure_toolchain
if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < <(all_targets); fi
for target in "${targets[@]}"; do
  [ -f "$source_dir/tests/fuzz/fuzz_$target.cpp" ] || { echo "no fuzz target $target" >&2; exit 2; }
done
build
mkdir -p "$build_dir/logs"

export -f run_target
export source_dir build_dir seconds keep_going
failures=0
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_target "$1"' _ {} \
  || failures=1
if [ $failures -ne 0 ]; then
  echo "fuzzing found failures: see the lines marked FAILED above" >&2
  exit 1
fi
echo "every target ran ${seconds}s without a failure"
