#!/usr/bin/env bash
# Measures this tree against an earlier revision, side by side in one run:
# both release builds, in one Xvfb server, on SDL's software path without GL,
# the window at 640 x 960, the runs of the two builds taking turns.
#
#   tools/perf_compare.sh [BASE_REV] [ROUNDS]
#
# BASE_REV (default: main) is built from `git archive` in a scratch folder,
# with this tree's benchmark sources, so that both builds are measured by
# the same code. Prints, per figure, the median of ROUNDS (default 1) runs:
#   program_title_core  the brimvale program on its title, CPU of a core,
#                       sampled from 4 s to 14 s after its start
#   program_peak_MiB    its peak resident memory over those 14 s
#   idle_*              bench_idle's screens (title, map, paused stage)
#   memory_*            bench_idle's program runs (title; started at stage 1)
#   play_*              bench_play_window (stage 1 played by the bot)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base_rev=${1:-main}
rounds=${2:-1}
scratch=${PERF_SCRATCH:-/tmp/brimvale-perf-$$}
mkdir -p "$scratch"

build() {  # build TREE: the program and the benchmarks measured, nothing else
  (cd "$1" && cmake --preset release >/dev/null &&
    cmake --build --preset release -j4 --target brimvale bench_idle bench_play_window >/dev/null)
}

echo "building this tree and $base_rev ..." >&2
# A scratch folder kept from an earlier run of the same revision is reused.
commit=$(git -C "$here" rev-parse "$base_rev")
if [[ "$(cat "$scratch/base/.commit" 2>/dev/null)" != "$commit" ]]; then
  rm -rf "$scratch/base"
  mkdir -p "$scratch/base"
  git -C "$here" archive "$commit" | tar -x -C "$scratch/base"
  echo "$commit" >"$scratch/base/.commit"
fi
cp "$here"/bench/*.cpp "$scratch/base/bench/"
build "$here"
build "$scratch/base"

# One measuring pass over one build; prints "name value" lines.
cat >"$scratch/measure.sh" <<'EOF'
#!/usr/bin/env bash
set -u
tree=$1
export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
data=$(mktemp -d)
"$tree/build/release/src/brimvale" --window 640x960 --data-dir "$data" >/dev/null 2>&1 &
pid=$!
sleep 4
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 10
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
rm -rf "$data"
hz=$(getconf CLK_TCK)
echo "program_title_core $(echo "($t1 - $t0) / $hz / 10" | bc -l)"
echo "program_peak_MiB $(echo "$peak / 1024" | bc -l)"
counters() {  # PREFIX: "name=value" counters of benchmark lines
  while read -r line; do
    case "$line" in BM_*) ;; *) continue ;; esac
    label=$(echo "$line" | awk '{print $1}')
    label=${label%%/iterations*}
    for kv in $line; do
      case "$kv" in *=*) echo "$1${label}:${kv%%=*} ${kv#*=}" ;; esac
    done
  done
}
"$tree/build/release/bench/bench_idle" 2>/dev/null | counters ""
"$tree/build/release/bench/bench_play_window" 2>/dev/null | counters ""
EOF
chmod +x "$scratch/measure.sh"

for ((r = 0; r < rounds; ++r)); do
  for which in after before; do
    tree=$here
    [[ $which == before ]] && tree=$scratch/base
    echo "round $((r + 1)): $which ..." >&2
    xvfb-run -a -s "-screen 0 1280x1024x24" "$scratch/measure.sh" "$tree" >"$scratch/$which.$r"
  done
done

# Median per figure; figures like 5.5m or 1.2k are read as numbers.
python3 - "$scratch" "$rounds" <<'EOF'
import statistics, sys
scratch, rounds = sys.argv[1], int(sys.argv[2])
def num(v):
    mult = {'m': 1e-3, 'k': 1e3, 'u': 1e-6}
    return float(v[:-1]) * mult[v[-1]] if v and v[-1] in mult else float(v)
def load(which):
    runs = {}
    for r in range(rounds):
        for line in open(f"{scratch}/{which}.{r}"):
            name, value = line.split()
            runs.setdefault(name, []).append(num(value))
    return {k: statistics.median(v) for k, v in runs.items()}
before, after = load("before"), load("after")
print(f"{'figure':70} {'before':>12} {'after':>12}")
for name in list(dict.fromkeys(list(before) + list(after))):
    b, a = before.get(name), after.get(name)
    fmt = lambda x: "-" if x is None else f"{x:12.4f}"
    print(f"{name:70} {fmt(b)} {fmt(a)}")
EOF
