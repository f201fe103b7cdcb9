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
#   path_peak       peak from start to stage 1 the way a player gets there:
#                   the title for 6 s, Play, the map for 6 s, stage 1's
#                   button, its Play, then 8 s of the stage (the clicks are
#                   made through the X server's XTEST extension, with
#                   python3; the window is expected at the screen's corner)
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

# Clicks at window pixel (x, y) through XTEST.
click() {
  python3 - "$1" "$2" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
x, y = int(sys.argv[1]), int(sys.argv[2])
xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
x11.XFlush(d)
time.sleep(0.1)
for down in (1, 0):
    xtst.XTestFakeButtonEvent(d, 1, down, 0)
    x11.XFlush(d)
    time.sleep(0.08)
PY
}

# Title, map, stage 1: BINARY; prints the peak in KiB (0 when the stage was
# not reached).
run_path() {
  local data
  data=$(mktemp -d)
  "$1" --window 640x960 --data-dir "$data" >/dev/null 2>&1 &
  local pid=$!
  sleep 6
  click 320 595  # Play on the title
  sleep 6
  click 165 797  # stage 1 on the map
  sleep 2.5
  click 320 676  # Play on its description
  sleep 8
  local peak
  peak=$(kib VmHWM: $pid)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # The game screen says so in the log when it opens.
  if ! grep -q "ShowGameBg" "$data/brimvale.log" 2>/dev/null; then
    echo "mem_compare.sh: $1 did not reach stage 1 (a click missed)" >&2
    peak=0
  fi
  echo "$peak"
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
    samples[$which.path_peak]+="$(run_path "$bin") "
  done
done
printf "%-15s %8s %8s\n" figure before after
for f in title_peak title_settled title_anon title_file title_shm stage_peak path_peak; do
  b=$(tr ' ' '\n' <<<"${samples[before.$f]}" | grep . | median)
  a=$(tr ' ' '\n' <<<"${samples[after.$f]}" | grep . | median)
  printf "%-15s %8s %8s\n" "$f" "$b" "$a"
done
