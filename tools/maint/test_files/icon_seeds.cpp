// The icon target's seeds: ImageMagick's icon of two sizes, copied as
// committed, and entries made field by field: each depth Windows reads (1,
// 4, 8, 24, 32 bits, colours then mask), PNG entries (one of 256 x 256,
// written as 0) and broken directories.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/byte_order.h"
#include "tools/maint/test_files/test_files.h"

namespace test_files {
namespace {

int Stride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// A square entry image: its 40-byte header with twice the height, the
// colours, the pixels, the mask.
std::string EntryImage(int size, int bits) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    std::string out;
    formats::AppendLe(out, 40, 4);
    formats::AppendLe(out, static_cast<uint32_t>(size), 4);
    formats::AppendLe(out, static_cast<uint32_t>(2 * size), 4);  // colours and mask
    formats::AppendLe(out, 1, 2);                                // planes
    formats::AppendLe(out, static_cast<uint32_t>(bits), 2);
    out.append(24, '\0');  // compression to colours important, all 0
    for (int k = 0; k < colours; ++k) {
        out.push_back(static_cast<char>(k * 37 & 0xFF));  // blue
        out.push_back(static_cast<char>(k * 91 & 0xFF));  // green
        out.push_back(static_cast<char>(k * 13 & 0xFF));  // red
        out.push_back('\0');
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < Stride(size, bits); ++x) out.push_back(static_cast<char>((x * 7 + y * 3) & 0xFF));
    for (int y = 0; y < size; ++y) out.append(static_cast<size_t>(Stride(size, 1)), y % 2 ? '\xf0' : '\x0f');
    return out;
}

// A directory entry; its size and offset are the data's own unless forced.
struct Entry {
    int width, height, bits;  // width and height as the directory's bytes: 0 for 256
    std::string data;
    std::optional<uint32_t> size{}, offset{};
};

struct Directory {
    std::vector<Entry> entries;
    std::optional<uint16_t> count{};  // the entries' number unless forced
    uint16_t kind = 1;                // 1 icon, 2 cursor
    uint16_t reserved = 0;
};

std::string IcoFile(const Directory& d) {
    std::string out;
    formats::AppendLe(out, d.reserved, 2);
    formats::AppendLe(out, d.kind, 2);
    formats::AppendLe(out, d.count.value_or(static_cast<uint16_t>(d.entries.size())), 2);
    uint32_t at = static_cast<uint32_t>(6 + 16 * d.entries.size());
    std::string datas;
    for (const Entry& e : d.entries) {
        out.push_back(static_cast<char>(e.width));
        out.push_back(static_cast<char>(e.height));
        out.append(2, '\0');           // colour count, reserved
        formats::AppendLe(out, 1, 2);  // planes
        formats::AppendLe(out, static_cast<uint32_t>(e.bits), 2);
        formats::AppendLe(out, e.size.value_or(static_cast<uint32_t>(e.data.size())), 4);
        formats::AppendLe(out, e.offset.value_or(at), 4);
        at += static_cast<uint32_t>(e.data.size());
        datas += e.data;
    }
    return out + datas;
}

// The data of a committed icon's entry `index`: where the PNGs ImageMagick
// drew are kept.
std::string EntryData(const std::string& ico, size_t index) {
    const size_t entry = 6 + 16 * index;
    return ico.substr(formats::ReadLe32(ico, entry + 12), formats::ReadLe32(ico, entry + 8));
}

}  // namespace

void WriteIconSeeds(const Folder& folder) {
    // convert -size 32x32 gradient:'#ff2000-#0030ff' -fill white -draw 'circle 16,16 22,22' icon.png
    // convert icon.png -define icon:auto-resize=32,16 two-sizes.ico
    folder.Copy("two-sizes.ico");
    // convert icon.png -resize 64x64 -strip; convert -size 256x256 xc:'#3060c0' -strip
    const std::string png64 = EntryData(folder.Read("png-64.ico"), 0);
    const std::string png256 = EntryData(folder.Read("png-256-and-16.ico"), 0);

    for (int bits : {1, 4, 8, 24, 32}) {
        const int size = bits == 1 ? 32 : 16;
        folder.Put("depth-" + std::to_string(bits) + "-" + std::to_string(size) + ".ico",
                   IcoFile({{{size, size, bits, EntryImage(size, bits)}}}));
    }
    folder.Put("png-64.ico", IcoFile({{{64, 64, 32, png64}}}));
    folder.Put("png-256-and-16.ico", IcoFile({{{0, 0, 32, png256}, {16, 16, 4, EntryImage(16, 4)}}}));
    folder.Put(
        "first-48-best-32.ico",
        IcoFile({{{48, 48, 8, EntryImage(16, 8)}, {32, 32, 8, EntryImage(16, 8)}, {32, 32, 32, EntryImage(16, 32)}}}));

    const std::string good = EntryImage(16, 4);
    const uint32_t goodSize = static_cast<uint32_t>(good.size());
    std::string noDirectory;
    formats::AppendLe(noDirectory, 0, 2);
    formats::AppendLe(noDirectory, 1, 2);
    formats::AppendLe(noDirectory, 0, 2);
    const struct {
        const char* name;
        Directory directory;
    } broken[] = {
        {"a-cursor.ico", {{{16, 16, 4, good}}, {}, 2}},
        {"reserved-set.ico", {{{16, 16, 4, good}}, {}, 1, 1}},
        {"count-past-entries.ico", {{{16, 16, 4, good}}, 2}},
        {"count-65535.ico", {{{16, 16, 4, good}}, 65535}},
        {"offset-past-end.ico", {{{16, 16, 4, good, goodSize, 100000}}}},
        {"size-zero.ico", {{{16, 16, 4, good, 0}}}},
        {"size-past-end.ico", {{{16, 16, 4, good, goodSize + 1}}}},
        {"size-wraps-with-offset.ico", {{{16, 16, 4, good, 0xFFFFFFF0, 22}}}},
        {"data-neither-bitmap-nor-png.ico",
         {{{16, 16, 4, "neither a header nor a PNG, but long enough to be" + std::string(40, '\0')}}}},
        {"data-is-the-directory.ico", {{{16, 16, 4, good, 22, 0}}}},
        {"png-cut-in-its-signature.ico", {{{16, 16, 32, png64.substr(0, 7)}}}},
        {"header-size-12.ico", {{{16, 16, 4, std::string("\x0c\0\0\0", 4) + good.substr(4)}}}},
        {"best-entry-broken.ico", {{{16, 16, 4, good}, {32, 32, 32, std::string(40, 'x')}}}},
    };
    folder.Put("empty.ico", "");
    folder.Put("directory-only.ico", noDirectory);
    for (const auto& b : broken) folder.Put(b.name, IcoFile(b.directory));
}

}  // namespace test_files
