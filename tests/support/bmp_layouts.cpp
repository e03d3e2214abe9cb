// The BMP layouts' files, written field by field with the little-endian
// writer, and the colours each one's pixels must come out as.
#include "tests/support/bmp_layouts.h"

#include <algorithm>
#include <initializer_list>

#include "formats/byte_order.h"

namespace testing_support {
namespace {

// Colours are written as 0xRRGGBB. Appended as three little-endian bytes they come out blue first,
// as BMP stores them: R becomes 00 00 FF.
constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;
constexpr uint32_t Y = 0xFFFF00, C = 0x00FFFF;
// It differs from black on purpose in what it tells: black is what an index past the colour table
// shows, so the expected colours can keep skipped pixels apart from bad indices.
constexpr uint32_t Grey = 0x808080;  // colour-table entry 0 of the run-length files: what their skipped pixels show

// Takes ints so that values above 127, such as the run length 255, need no cast in the tables.
// Zero bytes are kept, as they are pushed one by one and not read as a C string.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Rows in the file's order, each padded to 4 bytes.
template <class T>
std::string Rows(std::initializer_list<std::initializer_list<T>> rows, int bytesEach) {
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        // Writes the low bytesEach bytes of the value, least significant first, so 0x7C00 in two
        // bytes is 00 7C.
        for (T v : row) formats::AppendLe(line, static_cast<uint32_t>(v), bytesEach);
        // Rounds the row up to a multiple of 4: two bytes become (2 + 3) / 4 * 4 = 4, and four
        // stay four.
        line.resize((line.size() + 3) / 4 * 4, '\0');
        out += line;
    }
    return out;
}

// These wrappers fix the element type. A row such as {R, 0x123456} mixes uint32_t and int, from
// which the template alone could not deduce T.
std::string Rows8(std::initializer_list<std::initializer_list<int>> rows) { return Rows(rows, 1); }
std::string Rows16(std::initializer_list<std::initializer_list<uint32_t>> rows) { return Rows(rows, 2); }
std::string Rows32(std::initializer_list<std::initializer_list<uint32_t>> rows) { return Rows(rows, 4); }
std::string Rows24(std::initializer_list<std::initializer_list<uint32_t>> rows) { return Rows(rows, 3); }

// Masks are listed red, green, blue, the order in which they are written to the file.
const std::vector<uint32_t> kRgbMasks = {0xFF0000, 0x00FF00, 0x0000FF};
const std::vector<uint32_t> k565 = {0xF800, 0x07E0, 0x001F};

// The stream is made of byte pairs, a count and a colour index, with a count of 0 opening an
// escape. In a 2 x 2 picture, 2 1, 0 0, 2 3, 0 1 reads as two red pixels, the end of the line, two
// blue ones above them, and the end of the bitmap. The palette puts Grey at index 0, then red,
// green, blue and white at 1 to 4. A negative height passes through unchanged, which the refused
// files use.
BmpParts Rle8(int width, int height, std::string stream) {
    return {.width = width,
            .height = height,
            .bitCount = 8,
            .compression = 1,
            .palette = {Grey, R, G, B, W},
            .pixels = std::move(stream)};
}

// The palette is that of Rle8, but the second byte of a run holds two indices that alternate, high
// half first: 3 0x41 draws indices 4, 1, 4, so white, red, white. Counts are in pixels, not bytes.
BmpParts Rle4(int width, int height, std::string stream) {
    BmpParts s = Rle8(width, height, std::move(stream));
    s.bitCount = 4;
    s.compression = 2;
    return s;
}

// Puts the masks in as given, so it serves the sound layouts as well as the refused ones, with
// overlapping, zero or too few masks.
BmpParts Bitfields16(std::vector<uint32_t> masks, std::string pixels, int width = 1) {
    return {.width = width, .bitCount = 16, .compression = 3, .masks = std::move(masks), .pixels = std::move(pixels)};
}

}  // namespace

// Lays the file down in order: file header, information header, masks, colour table, pixels. The
// file's size and the pixels' offset are not known at the start, so zeros hold their places and
// are overwritten at bytes 2 and 10. Nothing is checked against anything else, which is what lets
// the callers make files that contradict themselves.
std::string BuildBmp(const BmpParts& s) {
    // The 12-byte core header has 16-bit dimensions, stops after the depth, and is followed by
    // colours of three bytes instead of four.
    const bool core = s.infoSize == 12;
    std::string b = "BM";
    formats::AppendLe(b, 0, 4);  // the file's size, once known
    formats::AppendLe(b, 0, 4);  // reserved
    formats::AppendLe(b, 0, 4);  // where the pixels start, once known
    formats::AppendLe(b, s.infoSize, 4);
    if (core) {
        formats::AppendLe(b, static_cast<uint32_t>(s.width), 2);
        formats::AppendLe(b, static_cast<uint32_t>(s.height), 2);
        formats::AppendLe(b, s.planes, 2);
        formats::AppendLe(b, s.bitCount, 2);
    } else {
        formats::AppendLe(b, static_cast<uint32_t>(s.width), 4);
        // A negative height marks a top-down picture and is stored in two's complement: -2 becomes
        // 0xFFFFFFFE.
        formats::AppendLe(b, static_cast<uint32_t>(s.height), 4);
        formats::AppendLe(b, s.planes, 2);
        formats::AppendLe(b, s.bitCount, 2);
        formats::AppendLe(b, s.compression, 4);
        formats::AppendLe(b, static_cast<uint32_t>(s.pixels.size()), 4);  // biSizeImage
        formats::AppendLe(b, 2835, 4);                                    // 72 dpi, both ways
        formats::AppendLe(b, 2835, 4);
        formats::AppendLe(b, s.colorsUsed, 4);
        formats::AppendLe(b, 0, 4);  // colours important
    }
    // The first 40 bytes of the header are written by now, so the masks start at byte 54. In a
    // header of 52 bytes or more they fall inside it; after a 40-byte one they follow it.
    for (uint32_t m : s.masks) formats::AppendLe(b, m, 4);
    // Fills a longer header with zeros up to its declared size. The max matters for the 40-byte
    // header with masks: the file is then already 54 + 12 = 66 bytes long, and resizing it to 54
    // would cut the masks off.
    b.resize(std::max<size_t>(b.size(), 14 + s.infoSize), '\0');
    // Byte 56 of the header comes right after four masks, 40 + 4 x 4, so a version 4 or 5 header
    // has room for four and a fifth would be overwritten. The bytes must exist already, hence the
    // resize first.
    if (s.infoSize >= 108) formats::StoreLe(b, 14 + 56, 0x73524742, 4);  // bV4CSType: LCS_sRGB
    for (uint32_t colour : s.palette) {
        formats::AppendLe(b, colour, 3);  // blue, green, red
        // The fourth, reserved byte of a colour, which the core header's table does not have.
        if (!core) b.push_back('\0');
    }
    // Without a given offset the pixels follow the colour table directly. For a core header with
    // two colours that is 14 + 12 + 2 x 3 = 32.
    const uint32_t offset = s.pixelOffset.value_or(static_cast<uint32_t>(b.size()));
    formats::StoreLe(b, 10, offset, 4);
    // Hostile files point past their end with no pixels at all: nothing to
    // pad then, so that a huge offset stays a small file.
    if (!s.pixels.empty() && offset > b.size()) b.resize(offset, '\0');
    // The pixels go to the end even when the given offset is smaller than what has been written;
    // the header then points into the headers or the table.
    b += s.pixels;
    // Comes last because the size counts the padding and the pixels too.
    formats::StoreLe(b, 2, static_cast<uint32_t>(b.size()), 4);
    return b;
}

// Asks for the colours with y = 0 as the top row, but runs from the last row up, since a positive
// height means that the file starts with the bottom row.
std::string Picture24(int width, int height, const std::function<uint32_t(int x, int y)>& colour) {
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) formats::AppendLe(row, colour(x, y), 3);  // blue, green, red
        // Three bytes a pixel seldom make a multiple of 4: a row 3 pixels wide has 9 bytes and is
        // padded to 12.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        rows += row;
    }
    return BuildBmp({.width = width, .height = height, .pixels = rows});
}

// File rows are bottom-up unless the height is negative; the colours are
// always the top row first.
const std::vector<DrawableBmp>& DrawableBmps() {
    // An entry is a description, the parts for BuildBmp and the expected colours. An index past
    // the table shows black. Narrow fields widen by placing their bits at the top of the byte and
    // repeating them once below: 16 in five bits, 10000, gives 10000100 or 0x84. Fields under four
    // bits are not filled further, so a full two-bit field is 0xF0 and a single set bit 0xC0.
    // Fields wider than 8 bits keep their top 8: 0x0FF of ten bits gives 0x3F.
    static const std::vector<DrawableBmp> table = {
        {"1 bit, 9 x 2: a row of two bytes and padding",
         {.width = 9,
          .height = 2,
          .bitCount = 1,
          .palette = {0x102030, 0xF0E0D0},
          .pixels = Rows8({{0b10110010, 0b10000000}, {0b01111111, 0b00000000}})},
         {0x102030, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0x102030,  //
          0xF0E0D0, 0x102030, 0xF0E0D0, 0xF0E0D0, 0x102030, 0x102030, 0xF0E0D0, 0x102030, 0xF0E0D0}},
        {"1 bit, a table of one colour: index 1 is past it",
         {.width = 2, .bitCount = 1, .colorsUsed = 1, .palette = {0x4080C0}, .pixels = Rows8({{0b01000000}})},
         {0x4080C0, K}},
        {"4 bits, 5 x 2, a table of three colours and an index past it",
         {.width = 5,
          .height = 2,
          .bitCount = 4,
          .colorsUsed = 3,
          .palette = {R, G, B},
          .pixels = Rows8({{0x01, 0x27, 0x00}, {0x22, 0x11, 0x00}})},
         {B, B, G, G, R,  //
          R, G, B, K, R}},
        {"8 bits, a table of four colours by biClrUsed",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .colorsUsed = 4,
          .palette = {R, G, B, W},
          .pixels = Rows8({{3, 0, 1}, {2, 200, 0}})},
         {B, K, R,  //
          W, R, G}},
        {"8 bits, no biClrUsed: the table is what lies before the pixels",
         {.width = 2, .bitCount = 8, .palette = {Y, C}, .pixels = Rows8({{1, 0}})},
         {C, Y}},
        {"8 bits, top-down",
         {.width = 2, .height = -2, .bitCount = 8, .palette = {R, G, B, W}, .pixels = Rows8({{0, 1}, {2, 3}})},
         {R, G,  //
          B, W}},
        {"24 bits, top-down",
         {.width = 2, .height = -2, .pixels = Rows24({{R, 0x123456}, {0xABCDEF, W}})},
         {R, 0x123456,  //
          0xABCDEF, W}},
        {"16 bits, 5-5-5: fields widened, the top bit unused",
         {.width = 3,
          .height = 2,
          .bitCount = 16,
          .pixels = Rows16({{0x7FFF, 0x4210, 0x8001}, {0x7C00, 0x03E0, 0x001F}})},
         {R, G, B,  //
          W, 0x848484, 0x000008}},
        {"16 bits, 5-5-5, top-down",
         {.width = 1, .height = -2, .bitCount = 16, .pixels = Rows16({{0x7C00}, {0x001F}})},
         {R,  //
          B}},
        {"16 bits, 5-6-5 masks after the header",
         {.width = 3,
          .height = 2,
          .bitCount = 16,
          .compression = 3,
          .masks = k565,
          .pixels = Rows16({{0xFFFF, 0x8410, 0x0821}, {0xF800, 0x07E0, 0x001F}})},
         {R, G, B,  //
          W, 0x848284, 0x080408}},
        {"16 bits, 4-4-4 masks in the low bits",
         Bitfields16({0x0F00, 0x00F0, 0x000F}, Rows16({{0xFF84, 0x0000}}), 2),
         {0xFF8844, K}},
        {"16 bits, 3-3-2 masks in the high byte",
         Bitfields16({0xE000, 0x1C00, 0x0300}, Rows16({{0xFFFF, 0x2100}}), 2),
         {0xFCFCF0, 0x240050}},
        {"16 bits, masks of one bit each", Bitfields16({0x4, 0x2, 0x1}, Rows16({{7, 5}}), 2), {0xC0C0C0, 0xC000C0}},
        {"32 bits, 10-10-10 masks: the 8 high bits of each",
         {.width = 2,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
          .pixels = Rows32({{0x3FFFFFFF, 0x200u << 20 | 0x0FFu << 10 | 0x3}})},
         {W, 0x803F00}},
        {"32 bits, red in the low byte, in a version 4 header",
         {.infoSize = 108,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x0000FF, 0x00FF00, 0xFF0000, 0},
          .pixels = Rows32({{0x00112233}})},
         {0x332211}},
        {"32 bits without masks in a version 5 header: the header's masks don't count",
         {.infoSize = 124, .bitCount = 32, .masks = {0x0F, 0xF0, 0xF00, 0}, .pixels = Rows32({{0xFF112233}})},
         {0x112233}},
        {"32 bits, masks in a 52-byte header",
         {.infoSize = 52, .bitCount = 32, .compression = 3, .masks = kRgbMasks, .pixels = Rows32({{0x80112233}})},
         {0x112233}},
        {"32 bits, masks and alpha in a 56-byte header",
         {.infoSize = 56,
          .width = 2,
          .height = -1,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          .pixels = Rows32({{0x00112233, 0xFFABCDEF}})},
         {0x112233, 0xABCDEF}},
        {"16 bits, 5-6-5 in a version 5 header, top-down",
         {.infoSize = 124,
          .width = 2,
          .height = -2,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F, 0},
          .pixels = Rows16({{0xF800, 0x07E0}, {0x001F, 0xFFFF}})},
         {R, G,  //
          B, W}},
        {"24 bits in a version 4 header",
         {.infoSize = 108, .width = 2, .masks = {0, 0, 0, 0}, .pixels = Rows24({{0x123456, 0xFEDCBA}})},
         {0x123456, 0xFEDCBA}},
        {"8 bits in a version 5 header",
         {.infoSize = 124,
          .width = 3,
          .bitCount = 8,
          .colorsUsed = 3,
          .masks = {0, 0, 0, 0},
          .palette = {R, G, B},
          .pixels = Rows8({{2, 1, 0}})},
         {B, G, R}},
        // OS/2 2.x's 64 bytes: the information header's 40, then units,
        // recording, rendering, two sizes, the colour encoding and an
        // identifier (set here, in the place of masks), none of which counts.
        {"8 bits in an OS/2 2.x header, its own fields set",
         {.infoSize = 64,
          .width = 3,
          .bitCount = 8,
          .colorsUsed = 3,
          .masks = {0, 0x00040000, 5, 7, 0, 0x12345678},
          .palette = {R, G, B},
          .pixels = Rows8({{2, 1, 0}})},
         {B, G, R}},
        {"24 bits in an OS/2 2.x header",
         {.infoSize = 64, .width = 2, .height = 2, .pixels = Rows24({{R, G}, {B, 0x123456}})},
         {B, 0x123456,  //
          R, G}},
        {"core header, 1 bit",
         {.infoSize = 12,
          .width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {0x112233, 0xDDEEFF},
          .pixels = Rows8({{0b10100000}, {0b01000000}})},
         {0x112233, 0xDDEEFF, 0x112233,  //
          0xDDEEFF, 0x112233, 0xDDEEFF}},
        {"core header, 4 bits",
         {.infoSize = 12,
          .width = 3,
          .bitCount = 4,
          .palette = {K, R, G, B, W, Y, C, Grey, K, K, K, K, K, K, K, 0x010203},
          .pixels = Rows8({{0x5F, 0x70}})},
         {Y, 0x010203, Grey}},
        {"core header, 8 bits, a table of two before the pixels",
         {.infoSize = 12, .width = 3, .bitCount = 8, .palette = {R, B}, .pixels = Rows8({{1, 0, 1}})},
         {B, R, B}},
        {"core header, 24 bits",
         {.infoSize = 12, .width = 2, .height = 2, .pixels = Rows24({{R, G}, {B, 0x123456}})},
         {B, 0x123456,  //
          R, G}},
        // Bottom row: a run of 3, an absolute run of 3 and its pad, the end of
        // the line. Then a run of 2 and a delta 2 right and 1 up, a run of 2
        // to the end of the third row, the end of that line; one pixel and
        // the end of the bitmap.
        {"RLE8: runs, an absolute run, a delta, ends of line and of the bitmap",
         Rle8(6, 4, Bytes({3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  //
                           2, 3, 0, 2, 2, 1,              //
                           2, 4, 0, 0,                    //
                           1, 2, 0, 1})),
         {G,    Grey, Grey, Grey, Grey, Grey,  //
          Grey, Grey, Grey, Grey, W,    W,     //
          B,    B,    Grey, Grey, Grey, Grey,  //
          R,    R,    R,    G,    B,    W}},
        {"RLE8: an absolute run of four needs no pad; every line ended, then the bitmap",
         Rle8(4, 2, Bytes({0, 4, 1, 2, 3, 4, 0, 0, 4, 2, 0, 0, 0, 1})),
         {G, G, G, G,  //
          R, G, B, W}},
        {"RLE8: the end of the bitmap right after the last pixel",
         Rle8(2, 2, Bytes({2, 1, 0, 0, 2, 3, 0, 1})),
         {B, B,  //
          R, R}},
        {"RLE8: the end of the bitmap at once", Rle8(2, 1, Bytes({0, 1})), {Grey, Grey}},
        // Bottom row: a run of 3 alternating 1 and 2, an absolute run of four,
        // the end of the line. An absolute run of five (three bytes and a
        // pad), a delta 1 right and 1 up, a run of one, the end.
        {"RLE4: runs, absolute runs, a delta, ends of line and of the bitmap",
         Rle4(7, 3, Bytes({3, 0x12, 0,    4,    0x34, 0x34, 0, 0,  //
                           0, 5,    0x43, 0x21, 0x40, 0,           //
                           0, 2,    1,    1,                       //
                           1, 0x30, 0,    1})),
         {Grey, Grey, Grey, Grey, Grey, Grey, B,     //
          W,    B,    G,    R,    W,    Grey, Grey,  //
          R,    G,    R,    B,    W,    B,    W}},
        {"RLE4: an odd run ends on its high half", Rle4(3, 1, Bytes({3, 0x41, 0, 1})), {W, R, W}},
        // Streams that don't keep to the format draw as StretchDIBits draws
        // them: a run past its row is cut at the row's end with whatever
        // follows it on the row, nothing is drawn past the last row or the
        // stream's end, and pixels that no escape closed are left out.
        {"RLE8: the second row's run has no end of line and no end of bitmap",
         Rle8(4, 2, Bytes({4, 1, 0, 0, 2, 2})),
         {Grey, Grey, Grey, Grey,  //
          R, R, R, R}},
        {"RLE8: a stream that ends without the end of the bitmap", Rle8(2, 1, Bytes({2, 1, 0, 0})), {R, R}},
        {"RLE8: a stream cut inside a pair", Rle8(2, 1, Bytes({2, 1, 0})), {Grey, Grey}},
        {"RLE8: a delta cut short", Rle8(2, 2, Bytes({0, 2, 1})), {Grey, Grey, Grey, Grey}},
        {"RLE8: an absolute run cut short", Rle8(4, 1, Bytes({0, 4, 1, 2, 3})), {Grey, Grey, Grey, Grey}},
        {"RLE8: an absolute run's pad cut off", Rle8(4, 1, Bytes({0, 3, 1, 2, 3})), {Grey, Grey, Grey, Grey}},
        {"RLE8: a run after the last row", Rle8(2, 1, Bytes({2, 1, 0, 0, 1, 1, 0, 1})), {R, R}},
        {"RLE8: a delta from past the last row", Rle8(2, 1, Bytes({2, 1, 0, 0, 0, 2, 0, 0, 0, 1})), {R, R}},
        {"RLE8: a delta up past the last row keeps the row it leaves",
         Rle8(2, 2, Bytes({2, 1, 0, 2, 0, 5, 1, 3, 0, 1})),
         {Grey, Grey,  //
          R, R}},
        {"RLE8: a run past the end of the row, then a run and the end of the line",
         Rle8(4, 2, Bytes({5, 1, 2, 2, 0, 0, 4, 3, 0, 1})),
         {B, B, B, B,  //
          R, R, R, R}},
        {"RLE8: a run that starts inside the row and passes its end",
         Rle8(4, 1, Bytes({2, 1, 4, 2, 2, 3, 0, 1})),
         {R, R, G, G}},
        {"RLE8: a run of 255 in a row of 3", Rle8(3, 1, Bytes({255, 1, 0, 1})), {R, R, R}},
        {"RLE8: an absolute run past the end of the row",
         Rle8(4, 1, Bytes({0, 5, 1, 2, 3, 4, 1, 0, 0, 1})),
         {R, G, B, W}},
        {"RLE8: a run after a delta, past the end of the row",
         Rle8(4, 1, Bytes({0, 2, 2, 0, 3, 1, 0, 1})),
         {Grey, Grey, R, R}},
        {"RLE8: a delta right past the end of the row, then a run",
         Rle8(4, 2, Bytes({0, 2, 5, 0, 1, 1, 0, 0, 4, 2, 0, 1})),
         {G, G, G, G,  //
          Grey, Grey, Grey, Grey}},
        {"RLE8: a delta up past the last row", Rle8(1, 3, Bytes({0, 2, 0, 3, 0, 1})), {Grey, Grey, Grey}},
        {"RLE8: ends of line past the last row", Rle8(1, 2, Bytes({0, 0, 0, 0, 0, 0, 0, 1})), {Grey, Grey}},
        {"RLE4: a run past the end of a row",
         Rle4(3, 2, Bytes({4, 0x12, 0, 1})),
         {Grey, Grey, Grey,  //
          R, G, R}},
        {"RLE4: a run past the end of the row by one", Rle4(5, 1, Bytes({6, 0x12, 0, 1})), {R, G, R, G, R}},
        {"RLE4: an absolute run past the end of the row",
         Rle4(5, 1, Bytes({0, 6, 0x12, 0x34, 0x12, 0, 0, 1})),
         {R, G, B, W, R}},
        {"RLE8, a table of two colours by biClrUsed",
         {.width = 3,
          .bitCount = 8,
          .compression = 1,
          .colorsUsed = 2,
          .palette = {Y, C},
          .pixels = Bytes({1, 1, 1, 7, 1, 0, 0, 1})},
         {C, K, Y}},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // references to its entries.
    return table;
}

// These entries hold finished file bytes, with the fault in each named by its description. Among
// the masks, 0x0FE0 shares bit 0x0800 with 0xF800, and 0x001D, 11101 in binary, has its hole at
// bit 1. The masks cut off by the file's end are two of three, with no pixels after them that
// could be read as the third.
const std::vector<RefusedBmp>& RefusedBmps() {
    static const std::vector<RefusedBmp> table = {
        {"RLE8, top-down", BuildBmp(Rle8(2, -2, Bytes({2, 1, 0, 0, 2, 2, 0, 1})))},
        {"RLE4, top-down", BuildBmp(Rle4(2, -1, Bytes({2, 0x12, 0, 1})))},
        {"RLE8 on 4 bits",
         [] {
             // Starts from a 4-bit picture and changes the compression alone, so that the mismatch
             // with the depth is what is wrong. The stream itself is a well-formed RLE8 one: a run
             // of two, then the end.
             BmpParts s = Rle4(2, 1, Bytes({2, 1, 0, 1}));
             s.compression = 1;
             return BuildBmp(s);
         }()},
        {"RLE4 on 8 bits",
         [] {
             // The mirror case: depth 8 from Rle8, with the compression number of RLE4.
             BmpParts s = Rle8(2, 1, Bytes({2, 1, 0, 1}));
             s.compression = 2;
             return BuildBmp(s);
         }()},
        {"RLE8 on 24 bits", BuildBmp({.bitCount = 24, .compression = 1, .pixels = Bytes({1, 1, 0, 1})})},
        {"bitfields on 24 bits",
         BuildBmp({.bitCount = 24, .compression = 3, .masks = kRgbMasks, .pixels = Rows24({{R}})})},
        {"bitfields on 8 bits",
         BuildBmp({.bitCount = 8, .compression = 3, .masks = kRgbMasks, .palette = {R}, .pixels = Rows8({{0}})})},
        {"masks that overlap", BuildBmp(Bitfields16({0xF800, 0x0FE0, 0x001F}, Rows16({{0}})))},
        {"a mask with a hole", BuildBmp(Bitfields16({0xF800, 0x07E0, 0x001D}, Rows16({{0}})))},
        {"a mask that is zero", BuildBmp(Bitfields16({0xF800, 0x0000, 0x001F}, Rows16({{0}})))},
        {"all masks zero", BuildBmp(Bitfields16({0, 0, 0}, Rows16({{0}})))},
        {"32-bit masks that overlap",
         BuildBmp(
             {.bitCount = 32, .compression = 3, .masks = {0xFFFF0000, 0x00FFFF00, 0xFF}, .pixels = Rows32({{0}})})},
        {"the masks cut off by the file's end", BuildBmp(Bitfields16({0xF800, 0x07E0}, ""))},
        {"no run-length stream at all", BuildBmp(Rle8(2, 1, ""))},
        {"OS/2 2.x's header cut to 16 bytes",
         [] {
             // The file's size, reserved, the pixels' offset; the header's
             // size, width and height, planes and depth; the pixels.
             std::string b = "BM";
             // Written by hand because BuildBmp lays down 40 header bytes for any size but 12. The
             // six fields are the file's size, to be patched, the reserved zero, the pixels'
             // offset 14 + 16 = 30, the header's size 16, and a width and height of 1.
             for (uint32_t field : {0u, 0u, 14u + 16u, 16u, 1u, 1u}) formats::AppendLe(b, field, 4);
             formats::AppendLe(b, 1, 2);
             formats::AppendLe(b, 24, 2);
             // With the two 16-bit fields the headers end at byte 30, just where the offset
             // points. One 24-bit pixel padded to 4 bytes then makes a file of 34.
             b += Rows24({{R}});
             formats::StoreLe(b, 2, static_cast<uint32_t>(b.size()), 4);
             return b;
         }()},
    };
    return table;
}

// Pairs of files on either side of a limit: the first just meets it, the second is one step past.
// Three 16-bit pixels take 6 bytes, padded to 8, so two rows need 16 bytes, and the second file
// has 15. In the other pair the red mask moves from bit 15, the top bit of a 16-bit pixel, to bit
// 16, which lies outside it.
const std::vector<BmpBound>& BmpBounds() {
    static const std::vector<BmpBound> table = {
        {"16-bit rows, every byte there",
         BuildBmp({.width = 3, .height = 2, .bitCount = 16, .pixels = std::string(16, 'x')}),
         BuildBmp({.width = 3, .height = 2, .bitCount = 16, .pixels = std::string(15, 'x')})},
        {"a 16-bit mask up to the pixel's top bit", BuildBmp(Bitfields16({0x8000, 0x07E0, 0x001F}, Rows16({{0}}))),
         BuildBmp(Bitfields16({0x10000, 0x07E0, 0x001F}, Rows16({{0}})))},
    };
    return table;
}

namespace {

// The layout pictures: 16 x 8, each quarter one colour.
constexpr int kLayoutWidth = 16, kLayoutHeight = 8;

// Here y = 0 is the top row. Red and green fill rows 0 to 3, blue and white rows 4 to 7, and the
// colour changes between x = 7 and x = 8.
uint32_t QuarterColour(int x, int y) {
    if (y < kLayoutHeight / 2) return x < kLayoutWidth / 2 ? R : G;
    return x < kLayoutWidth / 2 ? B : W;
}

// The quarters' rows in the file's order, each pixel as `pixel` writes its
// 0xRRGGBB, each row padded to 4 bytes.
std::string QuarterRows(const std::function<void(std::string&, uint32_t)>& pixel, bool topDown = false) {
    std::string out;
    for (int i = 0; i < kLayoutHeight; ++i) {
        // Turns the file's row into the picture's: bottom-up, file row 0 is picture row 7, and
        // top-down it is row 0.
        const int y = topDown ? i : kLayoutHeight - 1 - i;
        std::string row;
        for (int x = 0; x < kLayoutWidth; ++x) pixel(row, QuarterColour(x, y));
        // At 16 pixels a row the padding comes to nothing for pixels of 1, 2, 3 or 4 bytes; it
        // counts once the width is not a multiple of 4.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        out += row;
    }
    return out;
}

// One 8-bit channel in the field `mask` selects: cut to the field's width,
// or shifted up into a wider one with its low bits zero.
uint32_t ChannelInMask(uint32_t value, uint32_t mask) {
    // Finds the lowest set bit of the mask, so the mask must not be zero, or the search would have
    // nothing to stop at.
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    // Counts the unbroken run of ones from there up; bits above a hole would be ignored. The masks
    // used here end below bit 31, which keeps the shift under 32.
    int length = 0;
    while (mask >> (shift + length) & 1) ++length;
    // For 0x07E0 the shift is 5 and the length 6, so 0xFF becomes 0xFF >> 2 = 0x3F and lands as
    // 0x07E0. For a ten-bit field it becomes 0xFF << 2 = 0x3FC, whose top eight bits give 0xFF
    // back.
    const uint32_t scaled = length <= 8 ? value >> (8 - length) : value << (length - 8);
    return scaled << shift;
}

// Pixels of `bytes` each, red, green and blue in the first three masks.
std::function<void(std::string&, uint32_t)> Packed(int bytes, std::vector<uint32_t> masks) {
    // The masks are captured by value because the returned function is called after Packed has
    // ended.
    return [bytes, masks](std::string& row, uint32_t rgb) {
        // Splits 0xRRGGBB into its channels and joins the three fields. With the 5-6-5 masks red
        // 0xFF0000 becomes 0xF800, written as 00 F8.
        const uint32_t value = ChannelInMask(rgb >> 16 & 0xFF, masks[0]) | ChannelInMask(rgb >> 8 & 0xFF, masks[1]) |
                               ChannelInMask(rgb & 0xFF, masks[2]);
        formats::AppendLe(row, value, bytes);
    };
}

// Blue first in the colour table, so that what a run-length stream skips is blue.
const std::vector<uint32_t> kFourColours = {B, R, G, W};

// The index is the colour's place in kFourColours: blue 0, red 1, green 2, white 3. The colour
// must be one of these, as any other would give 4, which is past the table.
void FourColourIndex(std::string& row, uint32_t rgb) {
    row.push_back(static_cast<char>(std::find(kFourColours.begin(), kFourColours.end(), rgb) - kFourColours.begin()));
}

// Run lengths, bottom row first: blue then white below, red then green
// above. The second row skips its blue half with a delta, the fifth writes
// its green half as an absolute run, and the last row ends with the bitmap.
std::string QuarterRuns(bool fourBits) {
    // With four bits the index goes into both halves of the byte, 2 becoming 0x22, so that the
    // alternating halves draw one colour.
    const auto index = [fourBits](int i) { return static_cast<char>(fourBits ? i * 0x11 : i); };
    // The braces make a string of exactly these two bytes, even when the index is 0.
    const auto run = [&](int count, int i) { return std::string{static_cast<char>(count), index(i)}; };
    // The count is in pixels and has to be even with four bits, since two of them share a byte.
    const auto absolute = [&](int count, int i) {
        // Parentheses are needed here: braces would make a string of two characters instead of
        // repeating one.
        const std::string data(fourBits ? count / 2 : count, index(i));
        // Absolute data is padded to an even number of bytes. Eight pixels take 8 bytes or 4, so
        // nothing is added at this size.
        return std::string{'\0', static_cast<char>(count)} + data + std::string(data.size() % 2, '\0');
    };
    std::string out;
    // This y counts from the bottom, in the file's order, unlike the one in QuarterColour: rows 0
    // to 3 are the blue and white ones.
    for (int y = 0; y < kLayoutHeight; ++y) {
        // Written before every row but the first, so that the last row is closed by the end of the
        // bitmap alone.
        if (y > 0) out += std::string(2, '\0');  // the end of the line
        if (y < kLayoutHeight / 2) {
            // The delta moves 8 pixels right and 0 up. The skipped pixels show table entry 0,
            // which is blue, so the row must look like its neighbours.
            out += y == 1 ? Bytes({0, 2, 8, 0}) : run(8, 0);
            out += run(8, 3);
        } else {
            out += run(8, 1);
            // Row 4, the lowest of the upper half, writes its green pixels one by one; the rows
            // above it use runs.
            out += y == kLayoutHeight / 2 ? absolute(8, 2) : run(8, 2);
        }
    }
    return out + Bytes({0, 1});
}

// The low byte of 0xRRGGBB goes first, which gives BMP's order of blue, green, red.
void Bgr(std::string& row, uint32_t rgb) { formats::AppendLe(row, rgb, 3); }

}  // namespace

// The table, the expected colours and the list of names go by this one constant, so the odd
// picture out is recognised in all three.
const char kOverrunLayoutPicture[] = "layout-rle8-overrun.bmp";

// The same quarters are stored in many layouts: packed pixels, top-down rows, longer headers,
// colour tables and run lengths. The overrun picture is the exception. It swaps the first two
// bytes of the RLE8 stream, the run of 8 blue pixels, for a run of 17 red ones; the 8 white pixels
// that follow in the same row stay in the stream.
const std::vector<LayoutPicture>& LayoutPictures() {
    constexpr int w = kLayoutWidth, h = kLayoutHeight;
    // These local masks are read only while the static table is being built, on the first call.
    const std::vector<uint32_t> k555 = {0x7C00, 0x03E0, 0x001F};
    const std::vector<uint32_t> k101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
    // Red is the first mask and sits in the low byte, so a red pixel is stored as FF 00 00 00.
    const std::vector<uint32_t> kBgrMasks = {0x0000FF, 0x00FF00, 0xFF0000};
    static const std::vector<LayoutPicture> table = {
        {"layout-16-555.bmp", {.width = w, .height = h, .bitCount = 16, .pixels = QuarterRows(Packed(2, k555))}},
        {"layout-16-565.bmp",
         {.width = w,
          .height = h,
          .bitCount = 16,
          .compression = 3,
          .masks = k565,
          .pixels = QuarterRows(Packed(2, k565))}},
        {"layout-32-101010.bmp",
         {.width = w,
          .height = h,
          .bitCount = 32,
          .compression = 3,
          .masks = k101010,
          .pixels = QuarterRows(Packed(4, k101010))}},
        {"layout-top-down-24.bmp", {.width = w, .height = -h, .bitCount = 24, .pixels = QuarterRows(Bgr, true)}},
        {"layout-v4-16-565.bmp",
         {.infoSize = 108,
          .width = w,
          .height = h,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F, 0},
          .pixels = QuarterRows(Packed(2, k565))}},
        {"layout-v5-32-bitfields.bmp",
         {.infoSize = 124,
          .width = w,
          .height = h,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x0000FF, 0x00FF00, 0xFF0000, 0},
          .pixels = QuarterRows(Packed(4, kBgrMasks))}},
        {"layout-8-four-colours.bmp",
         {.width = w,
          .height = h,
          .bitCount = 8,
          .colorsUsed = 4,
          .palette = kFourColours,
          .pixels = QuarterRows(FourColourIndex)}},
        {"layout-core-8.bmp",
         {.infoSize = 12,
          .width = w,
          .height = h,
          .bitCount = 8,
          .palette = kFourColours,
          .pixels = QuarterRows(FourColourIndex)}},
        {"layout-rle8.bmp",
         {.width = w,
          .height = h,
          .bitCount = 8,
          .compression = 1,
          .colorsUsed = 4,
          .palette = kFourColours,
          .pixels = QuarterRuns(false)}},
        {"layout-rle4.bmp",
         {.width = w,
          .height = h,
          .bitCount = 4,
          .compression = 2,
          .colorsUsed = 4,
          .palette = kFourColours,
          .pixels = QuarterRuns(true)}},
        // The first run is 17 pixels long, in a row of 16.
        {kOverrunLayoutPicture,
         {.width = w,
          .height = h,
          .bitCount = 8,
          .compression = 1,
          .colorsUsed = 4,
          .palette = kFourColours,
          .pixels = Bytes({17, 1}) + QuarterRuns(false).substr(2)}},
    };
    return table;
}

// One set of colours does for the different layouts because the channels are 0 or 0xFF, and those
// come back exact from a field of 5, 6 or 10 bits. A name is compared with the overrun picture's
// alone; any other, even one not in the table, gets the plain quarters.
std::vector<uint32_t> LayoutPictureColours(const std::string& name) {
    std::vector<uint32_t> colours;
    // The 16 x 8 size is written out again here and must change together with kLayoutWidth and
    // kLayoutHeight. The top row comes first, for 128 colours in all.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) colours.push_back(y < 4 ? (x < 8 ? R : G) : (x < 8 ? B : W));
    // The last 16 colours are the bottom row, the first one in the file. Its run of 17 red pixels
    // is cut at 16, and the white run after it falls past the row's end, so the whole row is red.
    if (name == kOverrunLayoutPicture) std::fill(colours.end() - 16, colours.end(), R);
    return colours;
}

// Names the pictures that show the four plain quarters, in the table's order, and leaves out the
// overrun one with its red bottom row.
std::vector<std::string> LayoutPictureNames() {
    std::vector<std::string> names;
    for (const LayoutPicture& picture : LayoutPictures())
        if (std::string(picture.name) != kOverrunLayoutPicture) names.push_back(picture.name);
    return names;
}

}  // namespace testing_support
