// libjpeg reports fatal errors by calling back into the error manager, which
// must not return. Each library call therefore runs inside a small function of
// its own that holds the setjmp, has no C++ objects below it, and turns the
// longjmp into a status; exceptions are thrown only above that edge.
#include "pictures/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "base/exceptions.h"

namespace pictures {
namespace {

// Whole-picture buffers (progressive files, two-pass colour reduction) beyond
// this fail instead of taking the machine's memory. A progressive picture
// needs two bytes a sample: 1 GiB holds 179 megapixels of 4:4:4 colour, 358 of
// 4:2:0, and leaves room for the rest in the 4 GiB that the 32-bit program has
// on a 64-bit Windows.
constexpr long kMaxDecoderMemory = 1024L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct MemorySource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
    size_t position;
    bool startOfFile;
    JOCTET endOfImage[2];
};

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings, trace and message output are all discarded.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (src->position >= src->size) {
        if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Data ran out before the end: end the image here and let the decoder
        // fill in what is missing.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->endOfImage[0] = 0xFF;
        src->endOfImage[1] = JPEG_EOI;
        src->pub.next_input_byte = src->endOfImage;
        src->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    // All of it at once: libjpeg-turbo takes its fast Huffman path only while
    // a few kilobytes lie ahead in the buffer, never across a refill.
    src->pub.next_input_byte = src->data + src->position;
    src->pub.bytes_in_buffer = src->size - src->position;
    src->position = src->size;
    src->startOfFile = false;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        FillInput(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// --- the setjmp edge: each returns 0, or libjpeg's message code ------------

int GuardedCreate(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    return 0;
}

int GuardedReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    jpeg_read_header(cinfo, TRUE);
    return 0;
}

int GuardedStart(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    jpeg_start_decompress(cinfo);
    return 0;
}

int GuardedReadRows(jpeg_decompress_struct* cinfo, ErrorManager* err, JSAMPARRAY rows, JDIMENSION count,
                    JDIMENSION* got) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    *got = jpeg_read_scanlines(cinfo, rows, count);
    return 0;
}

int GuardedHasMultipleScans(jpeg_decompress_struct* cinfo, ErrorManager* err, boolean* multiple) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    *multiple = jpeg_has_multiple_scans(cinfo);
    return 0;
}

int GuardedSkipRows(jpeg_decompress_struct* cinfo, ErrorManager* err, JDIMENSION count) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    jpeg_skip_scanlines(cinfo, count);
    return 0;
}

int GuardedFinish(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    if (setjmp(err->jump)) return err->pub.msg_code;
    jpeg_finish_decompress(cinfo);
    return 0;
}

// --- above the edge ---------------------------------------------------------

// The memory limit reached (JERR_NO_BACKING_STORE) and an allocation refused
// (JERR_OUT_OF_MEMORY) are the decoder's errors like any other.
void ThrowIfFailed(int code) {
    if (code != 0) throw base::EJPEG(code);
}

}  // namespace

struct JpegDecoder::State {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    MemorySource src{};
    bool created = false;
};

JpegDecoder::JpegDecoder(const uint8_t* data, size_t size) : s_(std::make_unique<State>()) {
    s_->cinfo.err = jpeg_std_error(&s_->err.pub);
    s_->err.pub.error_exit = OnFatalError;
    s_->err.pub.emit_message = OnMessage;
    s_->err.pub.output_message = OnOutput;
    int code = GuardedCreate(&s_->cinfo, &s_->err);
    s_->created = true;
    ThrowIfFailed(code);

    MemorySource& src = s_->src;
    src.pub.init_source = InitSource;
    src.pub.fill_input_buffer = FillInput;
    src.pub.skip_input_data = SkipInput;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = TermSource;
    src.data = data;
    src.size = size;
    src.position = 0;
    src.startOfFile = true;
    s_->cinfo.src = &src.pub;
}

JpegDecoder::~JpegDecoder() {
    if (s_->created) jpeg_destroy_decompress(&s_->cinfo);
}

void JpegDecoder::SetMemoryLimit(long bytes) { s_->cinfo.mem->max_memory_to_use = bytes; }

void JpegDecoder::ReadHeader() { ThrowIfFailed(GuardedReadHeader(&s_->cinfo, &s_->err)); }

uint32_t JpegDecoder::Width() const { return s_->cinfo.image_width; }
uint32_t JpegDecoder::Height() const { return s_->cinfo.image_height; }
bool JpegDecoder::IsGrayscale() const { return s_->cinfo.jpeg_color_space == JCS_GRAYSCALE; }
bool JpegDecoder::IsFourComponent() const { return s_->cinfo.out_color_space == JCS_CMYK; }
bool JpegDecoder::IsSingleScan() const {
    boolean multiple = FALSE;
    ThrowIfFailed(GuardedHasMultipleScans(&s_->cinfo, &s_->err, &multiple));
    return !multiple;
}
uint32_t JpegDecoder::OutputWidth() const { return s_->cinfo.output_width; }
uint32_t JpegDecoder::OutputHeight() const { return s_->cinfo.output_height; }

void JpegDecoder::Start(Output output, uint32_t scaleDenominator) {
    jpeg_decompress_struct& c = s_->cinfo;
    c.scale_num = 1;
    c.scale_denom = scaleDenominator;
    c.dct_method = JDCT_FLOAT;
    c.do_block_smoothing = TRUE;
    c.do_fancy_upsampling = TRUE;
    c.buffered_image = FALSE;
    switch (output) {
        case Output::Bgr:
            c.out_color_space = JCS_EXT_BGR;
            break;
        case Output::Cmyk:
            break;  // jpeg_read_header chose CMYK already
        case Output::Indexed:
            // Two-pass reduction with Floyd-Steinberg dithering for colour;
            // libjpeg falls back to one pass for other than three components.
            c.quantize_colors = TRUE;
            c.desired_number_of_colors = 236;
            c.two_pass_quantize = TRUE;
            c.dither_mode = JDITHER_FS;
            break;
    }
    ThrowIfFailed(GuardedStart(&c, &s_->err));
}

std::vector<PaletteEntry> JpegDecoder::Palette() const {
    const jpeg_decompress_struct& c = s_->cinfo;
    std::vector<PaletteEntry> palette;
    if (!c.colormap) return palette;
    for (int i = 0; i < c.actual_number_of_colors; ++i) {
        PaletteEntry e{};
        if (c.out_color_components == 1) {
            e.red = e.green = e.blue = c.colormap[0][i];
        } else if (c.out_color_components == 4) {
            const uint8_t cmyk[4] = {c.colormap[0][i], c.colormap[1][i], c.colormap[2][i], c.colormap[3][i]};
            uint8_t bgr[3];
            CmykRowToBgr(cmyk, bgr, 1);
            e = PaletteEntry{bgr[2], bgr[1], bgr[0]};
        } else {
            e = PaletteEntry{c.colormap[0][i], c.colormap[1][i], c.colormap[2][i]};
        }
        palette.push_back(e);
    }
    return palette;
}

uint32_t JpegDecoder::ReadRows(uint8_t** rows, uint32_t count) {
    JDIMENSION got = 0;
    ThrowIfFailed(GuardedReadRows(&s_->cinfo, &s_->err, rows, count, &got));
    // The source never suspends, so the decoder always makes progress.
    if (got == 0) throw base::EJPEG(JERR_CANT_SUSPEND);
    return got;
}

uint32_t JpegDecoder::RowsPerBlockRow() const {
    return static_cast<uint32_t>(s_->cinfo.max_v_samp_factor * s_->cinfo.min_DCT_scaled_size);
}

void JpegDecoder::SkipRows(uint32_t count) { ThrowIfFailed(GuardedSkipRows(&s_->cinfo, &s_->err, count)); }

void JpegDecoder::Finish() { ThrowIfFailed(GuardedFinish(&s_->cinfo, &s_->err)); }

void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, uint32_t width) {
    // round(c * k / 255), in integers
    auto scale = [](unsigned v, unsigned k) { return static_cast<uint8_t>((2 * v * k + 255) / 510); };
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        bgr[0] = scale(cmyk[2], cmyk[3]);
        bgr[1] = scale(cmyk[1], cmyk[3]);
        bgr[2] = scale(cmyk[0], cmyk[3]);
    }
}

}  // namespace pictures
