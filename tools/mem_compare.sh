#!/usr/bin/env bash
# Resident memory of two builds of the program side by side, in one Xvfb
# server, on SDL's software path without GL, the window at 640 x 960, with
# sound made and mixed (SDL's dummy audio device unless SDL_AUDIODRIVER says
# otherwise), the runs of the two builds taking turns:
#
#   tools/mem_compare.sh BEFORE_BINARY [AFTER_BINARY] [ROUNDS]
#
# AFTER_BINARY defaults to this tree's release build. Prints, per figure,
# the median of ROUNDS (default 3) runs, in MiB:
#   title_peak      peak (VmHWM) from start over 14 s on the title
#   title_settled   resident (VmRSS) at the end of those 14 s
#   title_anon / title_file / title_shm   what that settled figure is made of
#   stage_peak      peak from start over 10 s, started at stage 1
# Run it under xvfb-run, or it starts one itself.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
before=${1:?usage: tools/mem_compare.sh BEFORE_BINARY [AFTER_BINARY] [ROUNDS]}
after=${2:-$here/build/release/src/brimvale}
rounds=${3:-3}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 640x960x24" "$0" "$before" "$after" "$rounds"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_FRAMEBUFFER_ACCELERATION=0

kib() { awk -v k="$1" '$1 == k {print $2}' "/proc/$2/status"; }

# One run: BINARY SECONDS [args]; prints "peak settled anon file shm" in KiB.
run() {
  local bin=$1 secs=$2
  shift 2
  local data
  data=$(mktemp -d)
  "$bin" --window 640x960 --data-dir "$data" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$secs"
  echo "$(kib VmHWM: $pid) $(kib VmRSS: $pid) $(kib RssAnon: $pid) $(kib RssFile: $pid)" \
    "$(kib RssShmem: $pid)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
}

median() { sort -n | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)] / 1024}'; }

declare -A samples
for ((r = 0; r < rounds; ++r)); do
  for which in before after; do
    bin=$before
    [[ $which == after ]] && bin=$after
    read -r peak settled anon file shm < <(run "$bin" 14)
    samples[$which.title_peak]+="$peak "
    samples[$which.title_settled]+="$settled "
    samples[$which.title_anon]+="$anon "
    samples[$which.title_file]+="$file "
    samples[$which.title_shm]+="$shm "
    read -r peak _ < <(run "$bin" 10 --stage 1)
    samples[$which.stage_peak]+="$peak "
  done
done
printf "%-15s %8s %8s\n" figure before after
for f in title_peak title_settled title_anon title_file title_shm stage_peak; do
  b=$(tr ' ' '\n' <<<"${samples[before.$f]}" | grep . | median)
  a=$(tr ' ' '\n' <<<"${samples[after.$f]}" | grep . | median)
  printf "%-15s %8s %8s\n" "$f" "$b" "$a"
done
