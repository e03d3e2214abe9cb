#!/usr/bin/env bash
# The largest square progressive 4:4:4 JPEG the preview decodes within its
# decoder's 256 MiB (kPreviewDecoderMemory), by steps of 8 pixels: a 64 x 48
# JPEG whose frame header claims each size, decoded by preview-decode as the
# preview does, bisecting between a size that decodes and one that is refused.
# Prints each size tried, what the program said, its time and peak memory.
#
#   bench/preview-bound.sh                    # natively, between 6600 and 6704
#   bench/preview-bound.sh --win32            # preview-decode.exe under Wine
#   bench/preview-bound.sh [--win32] SIZE...  # these sizes only
#   LOW=6000 HIGH=7000 bench/preview-bound.sh
#
# Work files go under $VELMORA_BENCH_DIR/preview.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=bench/preview-pictures.sh
. "$root/bench/preview-pictures.sh"
work="${VELMORA_BENCH_DIR:-/tmp/velmora-bench}/preview"
low="${LOW:-6600}"
high="${HIGH:-6704}"

if [ "${1:-}" = --win32 ]; then
  shift
  preview="$root/build/win32/bench/preview-decode.exe"
  [ -f "$preview" ] || { echo "build it first: cmake --build --preset win32 --target preview-decode" >&2; exit 1; }
  decode=(bash "$root/tests/harness/run-windows-program.sh" "$preview")
  export VELMORA_WINE_PERSIST=60
else
  preview="$root/build/native/bench/preview-decode"
  [ -x "$preview" ] || { echo "build it first: cmake --build --preset native --target preview-decode" >&2; exit 1; }
  decode=("$preview")
fi

mkdir -p "$work"
cd "$work"
[ -f progressive-444.jpg ] || small_jpeg progressive-444.jpg -progressive -sample 1x1

# decodes SIZE: prints one line; true when the preview decoded the claim.
decodes() {
  local size="$1" start end said peak
  jpeg_claim progressive-444.jpg "$size" "$size" claim-444.jpg
  start=$EPOCHREALTIME
  said="$(/usr/bin/time -f '%M' -o .peak "${decode[@]}" claim-444.jpg 2>&1 | tr -d '\r')" || true
  end=$EPOCHREALTIME
  peak=$(grep -v '^Command' .peak | tail -n 1)
  printf '%5d x %-5d %-46s %7.1f s %7.1f MiB\n' "$size" "$size" "$said" \
    "$(awk -v s="$start" -v e="$end" 'BEGIN {print e - s}')" "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
  case "$said" in
    *"drawn from"*) return 0 ;;
    *"Erreur JPEG"*) return 1 ;;
    *) echo "neither decoded nor refused by the decoder" >&2; exit 1 ;;
  esac
}

echo "progressive 4:4:4 claims, by $(basename "$preview"):"
if [ $# -gt 0 ]; then
  for size in "$@"; do decodes "$size" || true; done
  exit 0
fi
decodes "$low" || { echo "$low is refused already; lower LOW" >&2; exit 1; }
! decodes "$high" || { echo "$high still decodes; raise HIGH" >&2; exit 1; }
while [ $((high - low)) -gt 8 ]; do
  mid=$(( (low + high) / 2 ))
  mid=$(( mid - mid % 8 ))
  if decodes "$mid"; then low=$mid; else high=$mid; fi
done
echo "largest that decodes: $low x $low ($(( low * low / 1000 )) kpixel); $high x $high is refused"
