// libjpeg decompression of a JPEG held in memory, with the decoder settings
// every conversion uses. Every fatal decoder error leaves as EJPEG with libjpeg's
// own message code, running out of memory inside the decoder included: a
// picture too big to decode is as unusable as a damaged one, and the rotation
// passes over both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pictures {

struct PaletteEntry {
    uint8_t red, green, blue;
};

class JpegDecoder {
public:
    enum class Output {
        Bgr,      // 3 bytes a pixel, in a BMP's blue, green, red order
        Cmyk,     // 4 bytes a pixel, as a four-component file stores them
        Indexed,  // 1 byte a pixel, an index into at most 236 colours
    };

    // `data` must outlive the decoder.
    JpegDecoder(const uint8_t* data, size_t size);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Parses the headers up to the first scan.
    void ReadHeader();
    // What the decoder may hold at once, its whole-picture buffers above all
    // (a progressive file's coefficients, the two-pass colour reduction's
    // histogram and rows): past it, Start fails with the decoder's error.
    // 1 GiB unless set; set it before Start.
    void SetMemoryLimit(long bytes);
    uint32_t Width() const;
    uint32_t Height() const;
    bool IsGrayscale() const;
    bool IsFourComponent() const;
    // Whether the whole picture comes in one scan (a baseline file): then
    // SkipRows passes over rows by reading only their entropy-coded data.
    bool IsSingleScan() const;

    // `scaleDenominator` (1, 2, 4 or 8) makes libjpeg decode the picture that
    // many times smaller, for much less work and memory.
    void Start(Output output, uint32_t scaleDenominator = 1);
    // The size of the rows ReadRows gives, once started.
    uint32_t OutputWidth() const;
    uint32_t OutputHeight() const;
    // The colour map of Indexed output, in the decoder's order.
    std::vector<PaletteEntry> Palette() const;
    // Decodes up to `count` rows, top first; returns how many.
    uint32_t ReadRows(uint8_t** rows, uint32_t count);
    // The rows a row of blocks makes, once started: skipping a whole number
    // of them from the top decodes no pixels of the rows passed over.
    uint32_t RowsPerBlockRow() const;
    // Passes over the next `count` rows (not with Indexed output); the rows
    // after them come out as they would have after reading these.
    void SkipRows(uint32_t count);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Converts one row of Adobe CMYK samples to blue, green, red, as libjpeg's own
// tools do: four-component files are stored inverted.
void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, uint32_t width);

}  // namespace pictures
