#!/usr/bin/env bash
# Makes the small pictures under tests/data that the conversion and apply tests
# use, with each JPEG's reference BMP as djpeg writes it with Velmora's decoder
# settings (float IDCT; 236 colours for 8-bit output). Run it again only to
# change the pictures; the results are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/tests/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A 64 x 48 picture with smooth gradients and sharp edges, so that every
# decoder stage (upsampling, IDCT, dithering) shows in the pixels.
convert -size 64x48 gradient:'#ff2000-#0030ff' \
  \( -size 64x48 gradient:'#00ff00-#000000' -rotate 90 -resize 64x48! \) -compose screen -composite \
  -fill white -draw 'rectangle 20,10 40,20' -fill black -draw 'circle 48,34 54,40' \
  -depth 8 "$work/colour.ppm"
convert -size 3x2 xc:none -depth 8 \
  -fill '#ff0000' -draw 'point 0,0' -fill '#00ff00' -draw 'point 1,0' -fill '#0000ff' -draw 'point 2,0' \
  -fill '#ffffff' -draw 'point 0,1' -fill '#808080' -draw 'point 1,1' -fill '#000000' -draw 'point 2,1' \
  -background black -flatten "$work/tiny.ppm"

cjpeg -quality 90 "$work/colour.ppm" > "$out/colour.jpg"
jpegtran -progressive "$out/colour.jpg" > "$out/colour-progressive.jpg"
cjpeg -quality 90 -grayscale "$work/colour.ppm" > "$out/grey.jpg"
cjpeg -quality 100 -sample 1x1 "$work/tiny.ppm" > "$out/tiny.jpg"
convert "$work/colour.ppm" -colorspace CMYK -quality 90 "$out/cmyk.jpg"
head -c 700 "$out/colour.jpg" > "$out/truncated.jpg"
# The other samplings, restart markers and a height that ends inside a row of
# blocks: where the conversion splits a picture between two decoders, each
# has its own upsampling context at the seam.
cjpeg -quality 90 -sample 1x1 "$work/colour.ppm" > "$out/colour-444.jpg"
cjpeg -quality 90 -sample 2x1 "$work/colour.ppm" > "$out/colour-422.jpg"
cjpeg -quality 90 -sample 1x2 "$work/colour.ppm" > "$out/colour-440.jpg"
convert "$work/colour.ppm" -crop 64x45+0+0 +repage "$work/short.ppm"
cjpeg -quality 90 -restart 1 "$work/short.ppm" > "$out/colour-short-restart.jpg"

djpeg -dct float -bmp "$out/colour.jpg" > "$out/colour.24.bmp"
djpeg -dct float -colors 236 -bmp "$out/colour.jpg" > "$out/colour.8.bmp"
djpeg -dct float -colors 236 -bmp "$out/grey.jpg" > "$out/grey.8.bmp"
djpeg -dct float -bmp "$out/cmyk.jpg" > "$out/cmyk.24.bmp"
for sampling in 444 422 440 short-restart; do
  djpeg -dct float -bmp "$out/colour-$sampling.jpg" > "$out/colour-$sampling.24.bmp"
done
# The headers of the two small colour pictures rewritten to claim 65500 x
# 65500 (the frame header's height and width), the largest size libjpeg reads:
# their 1.5 KB hold the top of a picture that, reduced 8 times, is still
# 8188 x 8188 pixels; the decoder fills in the rest. What the preview must
# draw, or refuse, in little memory.
claim_65500() {
  local at
  at=$(LC_ALL=C grep -obUaP "\\xff\\x$2" "$out/$1.jpg" | head -n 1 | cut -d: -f1)
  cp "$out/$1.jpg" "$out/$1-claims-65500.jpg"
  printf '\xff\xdc\xff\xdc' | dd of="$out/$1-claims-65500.jpg" bs=1 seek=$((at + 5)) conv=notrunc status=none
}
claim_65500 colour c0
claim_65500 colour-progressive c2

# djpeg exits 2 after its warning about the missing end
djpeg -dct float -bmp "$out/truncated.jpg" > "$out/truncated.24.bmp" 2>/dev/null || true

# Bitmaps in a few of the variants a user may have: 24-bit, 8-bit with a
# palette, 1-bit, and a top-down one.
convert "$work/colour.ppm" -type TrueColor BMP3:"$out/picture-24.bmp"
convert "$work/colour.ppm" -colors 16 -type Palette BMP3:"$out/picture-8.bmp"
convert "$work/colour.ppm" -monochrome BMP3:"$out/picture-1.bmp"
ls -l "$out"
