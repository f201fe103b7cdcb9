#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each on a
# copy of its seed corpus for SECONDS (default 5), at most JOBS at once
# (default 4). A crash stops with its input in build/fuzz/crashes/<target>/
# and a non-zero status. The committed corpora are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
jobs="${2:-4}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${jobs}"

out=build/fuzz/runs
rm -rf "${out}"
mkdir -p "${out}" build/fuzz/crashes

run_one() {
  local target="$1" seconds="$2" out="$3"
  local name="${target#fuzz_}"
  local corpus="${out}/${name}.corpus"
  mkdir -p "${corpus}" "build/fuzz/crashes/${name}"
  cp -r "fuzz/corpus/${name}/." "${corpus}/"
  if build/fuzz/fuzz/"${target}" -max_total_time="${seconds}" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crashes/${name}/" "${corpus}" >"${out}/${name}.log" 2>&1; then
    local runs
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "${out}/${name}.log" | grep -o '[0-9]*$' || true)"
    echo "fuzz ${name}: ${runs:-?} runs in ${seconds} s, no crash"
  else
    echo "fuzz ${name}: FAILED, see ${out}/${name}.log and build/fuzz/crashes/${name}/"
    tail -n 30 "${out}/${name}.log"
    return 1
  fi
}
export -f run_one

targets=()
for f in fuzz/fuzz_*.cpp; do
  t="$(basename "${f}" .cpp)"
  targets+=("${t}")
done
printf '%s\n' "${targets[@]}" | xargs -P "${jobs}" -I{} bash -c 'run_one "$@"' _ {} "${seconds}" "${out}"
