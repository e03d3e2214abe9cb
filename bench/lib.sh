# shellcheck shell=bash
# What the benchmarks share: a timed run of a whole process, the median,
# minimum and maximum of its figures, the verdict against a target, the
# check that two BMPs hold the same pixels, the test picture they convert,
# and the line of the preview's figures. Sourced by bench.sh, bench-win32.sh
# and soak.sh; it knows nothing of Wine, which the scripts that run Windows
# programs take from the harness.
#
# The scripts set bench_work, the folder where a run's by-products go.

bench_work="${bench_work:-${TMPDIR:-/tmp}}"
# What preview_line runs and how (the scripts set them): the command before
# the picture's path, the runs of each picture, and the figure of their
# times it gives (median or minimum).
preview_cmd=()
preview_runs=5
preview_stat=median

# median, minimum, maximum: of the numbers on stdin, one a line; the median
# of none is "-".
median() {
  sort -g | awk '{v[NR]=$1} END {if (NR) print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; else print "-"}'
}
minimum() { sort -g | head -n 1; }
maximum() { sort -g | tail -n 1; }

# timed_run CMD...: prints "MILLISECONDS PEAK_KIB" of one whole run of CMD,
# its wall time and its largest resident size as GNU time sees it. What the
# program said, stdout and stderr, is left in $bench_work/.said (bench_said
# prints it); a program that fails is timed all the same.
timed_run() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$bench_work/.peak" "$@" >"$bench_work/.said" 2>&1 || true
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$bench_work/.peak")" 'BEGIN {printf "%.1f %d\n", (e - s) * 1000, k}'
}

# bench_said: what the last timed run's program said, without the carriage
# returns a Windows program ends its lines with.
bench_said() { tr -d '\r' <"$bench_work/.said"; }

# verdict VALUE TARGET: " (<= TARGET ok)", or " (> TARGET MISSED)", for a
# figure held at or under TARGET; nothing when TARGET is "-", for none.
verdict() {
  [ "$2" = "-" ] && return 0
  awk -v r="$1" -v t="$2" 'BEGIN {printf (r <= t) ? " (<= %s ok)" : " (> %s MISSED)", t}'
}

# same_pixels OURS DJPEGS [NAME]: says whether the two BMPs hold the same
# pixels, whichever tool wrote them (djpeg leaves biSizeImage at 0), and
# fails when they don't.
same_pixels() {
  local name="${3:-$(basename "$1")}"
  if cmp -s <(head -c 34 "$1"; tail -c +39 "$1") <(head -c 34 "$2"; tail -c +39 "$2"); then
    echo "  output identical to djpeg's (biSizeImage aside): $name"
  else
    echo "  OUTPUT DIFFERS from djpeg's: $name"; return 1
  fi
}

# test_picture OUT.ppm WIDTH HEIGHT [DRAWN_WIDTH DRAWN_HEIGHT]: the picture
# the benchmarks convert, a plasma with detail at every scale, as JPEG
# encoders meet in photographs, softened a little as a camera's are. A
# plasma takes ImageMagick minutes at the largest sizes: given a DRAWN size,
# it is drawn that size and enlarged, which softens it enough.
test_picture() {
  local out="$1" width="$2" height="$3"
  if [ $# -ge 5 ]; then
    convert -size "$4x$5" plasma:fractal -resize "${width}x${height}!" -depth 8 "$out"
  else
    convert -size "${width}x${height}" plasma:fractal -blur 0x1 -depth 8 "$out"
  fi
}

# preview_line NAME FILE [RUNS [LIMIT_MIB]]: the preview's load and decoding
# of FILE, run as "${preview_cmd[@]}" FILE, against the same program started
# idle (FILE --idle, which reads nothing), RUNS times each ($preview_runs
# unless told). Prints the time (the $preview_stat of the runs, median or
# minimum, less the idle program's), the largest peak of the runs above the
# smallest idle one (the file's bytes the preview holds count) held at or
# under LIMIT_MIB (16 unless told), and what the last run said.
preview_line() {
  local name="$1" file="$2" n="${3:-$preview_runs}" limit="${4:-16}" it=() im=() dt=() dm=() t m
  for _ in $(seq "$n"); do
    read -r t m < <(timed_run "${preview_cmd[@]}" "$file" --idle); it+=("$t"); im+=("$m")
    read -r t m < <(timed_run "${preview_cmd[@]}" "$file"); dt+=("$t"); dm+=("$m")
  done
  local net idle above
  net=$(awk -v d="$(printf '%s\n' "${dt[@]}" | "$preview_stat")" -v i="$(printf '%s\n' "${it[@]}" | "$preview_stat")" \
        'BEGIN {printf "%.3f", (d - i) / 1000}')
  idle=$(printf '%s\n' "${im[@]}" | minimum)
  above=$(awk -v p="$(printf '%s\n' "${dm[@]}" | maximum)" -v i="$idle" 'BEGIN {printf "%.1f", (p - i) / 1024}')
  printf '%-44s %8s s %7s MiB above idle (%.1f MiB)%s\n  %s\n' "$name" "$net" "$above" \
    "$(awk -v k="$idle" 'BEGIN {print k/1024}')" "$(verdict "$above" "$limit")" "$(bench_said)"
}
