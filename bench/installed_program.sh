#!/usr/bin/env bash
# The installed program next to the build folder's: the size of the program file and of its
# disk, and the start-up time (median of RUNS headless starts up to the first key the program
# waits for, the details form). Prints one line for each and the ratios.
#   bench/installed_program.sh [INSTALLED_PROGRAM] [BUILD_DIR] [RUNS]
#   (defaults: /usr/games/jubilora, build, 21)
set -euo pipefail
installed=${1:-/usr/games/jubilora}
build=${2:-build}
runs=${3:-21}

# Median wall time in microseconds of starting $1 until it asks for the first key.
start_up() {
  local program=$1 times=() i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$program" --host headless --mute --printer none >/dev/null 2>&1 && status=0 || status=$?
    end=$(date +%s%N)
    # Status 3: the empty key script is used up at the first key the program waits for.
    [ "$status" -eq 3 ] || { echo "$program ended with status $status" >&2; exit 1; }
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p"
}

# Prints the line of one program; sets size and time for the ratios.
measure() {
  local label=$1 program=$2 disk=$3
  size=$(stat -L -c %s "$program")
  local disk_size
  disk_size=$(du -sb "$disk" | cut -f1)
  time=$(start_up "$program")
  printf '%-12s program %9d bytes  disk %7d bytes  start-up %6d us  (%s)\n' "$label" "$size" \
    "$disk_size" "$time" "$program"
}

measure installed "$installed" "$(dirname "$installed")/../share/jubilora/disk"
installed_size=$size installed_time=$time
measure "build folder" "$build/jubilora" "$build/disk"
awk -v s="$installed_size" -v bs="$size" -v t="$installed_time" -v bt="$time" \
  'BEGIN { printf "installed / build folder: size %.2f, start-up %.2f\n", s / bs, t / bt }'
