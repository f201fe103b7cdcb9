#!/usr/bin/env bash
# Writes what a build does, where speed work must change nothing: the bot's
# result lines for a few stages and seeds (with and without props) and a set
# of headless screenshots. Run it on two builds and compare the folders:
#
#   tools/same_play.sh BUILD_DIR OUT_DIR
#   diff -r OUT_A OUT_B && cmp each PNG (diff -r compares them byte for byte)
set -euo pipefail
bin=$1/src/brimvale
out=$2
mkdir -p "$out"
: >"$out/autoplay.txt"
for stage in 1 2 61 101 150 278; do
  for seed in 1 2 3; do
    for props in "" --props; do
      line=$("$bin" --headless --autoplay --stage "$stage" --seed "$seed" $props 2>&1)
      echo "stage $stage seed $seed ${props:-plain}: $line" >>"$out/autoplay.txt"
    done
  done
done
shot() {  # NAME FLAGS...: each from a fresh player's store
  local name=$1 data
  shift
  data=$(mktemp -d)
  "$bin" --data-dir "$data" "$@" --screenshot "$out/$name.png" >"$out/$name.log" 2>&1
  rm -rf "$data"
}
shot title-1 --headless --frames 1
shot title-120 --headless --frames 120
shot title-900 --headless --frames 900
# The map: Play pressed on the title, replayed.
for frames in 400 700; do
  printf 'brimvale-session 1\nseed 1\nwindow 640 960\n300 down 320 595\n303 up 320 595\nend %s\n' \
    "$frames" >"$out/map-$frames.rec"
  shot "map-$frames" --replay "$out/map-$frames.rec"
done
for stage in 1 61 101; do
  for frames in 30 240 1200; do
    shot "stage$stage-$frames" --headless --stage "$stage" --frames "$frames"
  done
done
