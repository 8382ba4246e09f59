// Thumbnails of the site's pictures with libjpeg-turbo and libpng, the one file
// of the program that reads or writes picture data. A JPEG is decoded already
// scaled down by its DCT (1/2, 1/4 or 1/8), which keeps a camera's 4000 × 3000
// picture at a few hundred kilobytes and a fraction of the work; the rest of the
// way is an average over each thumbnail pixel's area. Every warning of either
// library counts as a failure: a picture cut short is not shown grey at the foot.
#include "platform/images/thumbnail.h"

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// PNG has no scaled decoding: the whole picture is held as RGBA while it is read.
constexpr long long kMaxPngPixels = 40LL * 1000 * 1000;
// libjpeg's own working memory (a progressive JPEG keeps all its coefficients).
constexpr long kJpegMemory = 300L * 1024 * 1024;
// On libjpeg's scale of 0 to 100; only WriteJpeg uses it, so PNG thumbnails are unaffected.
constexpr int kJpegQuality = 85;

// Rows are packed from the top with no padding: pixel (x, y) starts at (y * width + x) * channels.
// Shrink and both writers step through data by that rule, so channels must match what data holds.
struct Pixels {
    // A 4000 × 3000 JPEG for a 300 pixel thumbnail has these at 4000 × 3000 and the decoded width
    // and height at 500 × 375. Shrink leaves them 0 in its result.
    int fullWidth = 0, fullHeight = 0; // of the picture, before any DCT scaling
    int width = 0, height = 0, channels = 0; // 3 RGB or 4 RGBA
    std::vector<uint8_t> data;
};

// The thumbnail's size: the picture's proportions within maxSide each way.
void FitInto(int w, int h, int maxSide, int *tw, int *th) {
    // A picture that already fits keeps its size; nothing is enlarged.
    if (w <= maxSide && h <= maxSide) {
        *tw = w;
        *th = h;
    } else if (w >= h) {
        *tw = maxSide;
        *th = (int)(((long long)h * maxSide + w / 2) / w);
    } else {
        *th = maxSide;
        *tw = (int)(((long long)w * maxSide + h / 2) / h);
    }
    // The rounded division gives 0 for a very long, thin picture: 3000 × 2 into 300 is (600 +
    // 1500) / 3000 = 0. Neither output format can hold an image with an empty side.
    if (*tw < 1) *tw = 1;
    if (*th < 1) *th = 1;
}

// Each thumbnail pixel is the average of the source pixels its area covers; with
// transparency the colours are weighted by their alpha, so that the colour of
// invisible pixels does not bleed into the edges.
Pixels Shrink(const Pixels &src, int tw, int th) {
    Pixels out;
    out.width = tw;
    out.height = th;
    out.channels = src.channels;
    out.data.resize((size_t)tw * th * src.channels);
    const int c = src.channels;
    // Totals for one thumbnail row, four per pixel: the three colours times their weight, then the
    // alpha. They are zeroed for each row.
    std::vector<uint64_t> sum((size_t)tw * 4);
    std::vector<uint64_t> count(tw);
    for (int y = 0; y < th; ++y) {
        // Source rows y0 up to but not including y1 feed this row. From 375 rows to 225 the bands
        // are 0-1, 1-3, 3-5: each begins where the last ended, so no source row is skipped or
        // counted twice.
        int y0 = (int)((long long)y * src.height / th);
        int y1 = (int)((long long)(y + 1) * src.height / th);
        // An empty band would leave count at 0, and the alpha average below divides by count
        // unchecked.
        if (y1 <= y0) y1 = y0 + 1;
        std::fill(sum.begin(), sum.end(), 0);
        std::fill(count.begin(), count.end(), 0);
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t *row = &src.data[(size_t)sy * src.width * c];
            for (int x = 0; x < tw; ++x) {
                int x0 = (int)((long long)x * src.width / tw);
                int x1 = (int)((long long)(x + 1) * src.width / tw);
                if (x1 <= x0) x1 = x0 + 1;
                uint64_t *s = &sum[(size_t)x * 4];
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t *p = row + (size_t)sx * c;
                    // Without alpha each pixel weighs 1, so the sums are plain and count is the
                    // divisor.
                    uint64_t a = c == 4 ? p[3] : 1;
                    s[0] += p[0] * a;
                    s[1] += p[1] * a;
                    s[2] += p[2] * a;
                    s[3] += c == 4 ? p[3] : 0;
                    ++count[x];
                }
            }
        }
        for (int x = 0; x < tw; ++x) {
            uint8_t *p = &out.data[((size_t)y * tw + x) * c];
            const uint64_t *s = &sum[(size_t)x * 4];
            uint64_t weight = c == 4 ? s[3] : count[x];
            // Half the divisor is added to round to nearest. An opaque red of 200 beside a clear
            // pixel gives (200 * 255 + 127) / 255 = 200, not 100, while the alpha becomes 128. A
            // wholly clear area has weight 0 and is stored as black.
            for (int k = 0; k < 3; ++k) p[k] = weight ? (uint8_t)((s[k] + weight / 2) / weight) : 0;
            if (c == 4) p[3] = (uint8_t)((s[3] + count[x] / 2) / count[x]);
        }
    }
    return out;
}

// ---------------------------------------------------------------- JPEG
struct JpegErrors {
    // Must stay the first member: JpegFail gets a pointer to pub from libjpeg and casts it back to
    // the whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error_exit does not return. The text is formatted into JpegErrors
// first, and the jump then lands in the setjmp of ReadJpeg or WriteJpeg, which cleans up and
// reports it.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    JpegErrors *e = reinterpret_cast<JpegErrors *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}

// Warnings (level -1: data cut short, corrupt data) fail the picture too.
void JpegMessage(j_common_ptr cinfo, int level) {
    // Levels from 0 up are trace messages and are dropped.
    if (level < 0) JpegFail(cinfo);
}

// The smallest of 1/1, 1/2, 1/4, 1/8 that still leaves at least the thumbnail.
unsigned JpegScale(unsigned w, unsigned h, int tw, int th) {
    unsigned denom = 1;
    // For 4000 × 3000 to 300 × 225 the halves, quarters and eighths (500 × 375) all suffice, so
    // the result is 8. For 400 × 300 a half is 200 wide, too small, and it stays 1.
    while (denom < 8 && w / (denom * 2) >= (unsigned)tw && h / (denom * 2) >= (unsigned)th)
        denom *= 2;
    return denom;
}

bool ReadJpeg(FILE *in, int maxSide, Pixels *px, std::string *why) {
    jpeg_decompress_struct cinfo;
    JpegErrors err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegFail;
    err.pub.emit_message = JpegMessage;
    err.message[0] = '\0';
    // Any libjpeg error below resumes here. Declare no local with a destructor after this point,
    // as the jump would skip it; the pixel buffer belongs to the caller and is released normally.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        *why = std::string("not a readable JPEG (") + err.message + ")";
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemory;
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    // Checked as soon as the header is known, before the decoder and the pixel buffer take memory
    // for the claimed size.
    if ((long long)cinfo.image_width * cinfo.image_height > kMaxPicturePixels) {
        jpeg_destroy_decompress(&cinfo);
        *why = "larger than " + std::to_string(kMaxPicturePixels / 1000000) + " megapixels";
        return false;
    }
    int tw, th;
    FitInto((int)cinfo.image_width, (int)cinfo.image_height, maxSide, &tw, &th);
    // The scale and colour space must be set between jpeg_read_header, which fills in defaults,
    // and jpeg_start_decompress, which fixes the output size.
    cinfo.scale_num = 1;
    cinfo.scale_denom = JpegScale(cinfo.image_width, cinfo.image_height, tw, th);
    // Grey pictures also come out as three channels, as Shrink expects; a colour space libjpeg
    // cannot turn into RGB ends in JpegFail.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    px->fullWidth = (int)cinfo.image_width;
    px->fullHeight = (int)cinfo.image_height;
    px->width = (int)cinfo.output_width;
    px->height = (int)cinfo.output_height;
    px->channels = 3;
    px->data.resize((size_t)px->width * px->height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &px->data[(size_t)cinfo.output_scanline * px->width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Expects three channels. On failure bytes is left as it was, since it is assigned only once the
// file is complete.
bool WriteJpeg(const Pixels &px, const char *comment, std::string *bytes, std::string *why) {
    jpeg_compress_struct cinfo;
    JpegErrors err;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegFail;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        *why = std::string("thumbnail not written (") + err.message + ")";
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)px.width;
    cinfo.image_height = (JDIMENSION)px.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space, so that comes first; quality and coding options come after, or the
    // defaults would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts an extra marker only after jpeg_start_compress and before the first
    // scanline.
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(comment),
                      (unsigned)strlen(comment));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&px.data[(size_t)cinfo.next_scanline * px.width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress; libjpeg may have moved to
    // a larger buffer on the way.
    bytes->assign(reinterpret_cast<const char *>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    // jpeg_destroy_compress does not release the memory destination's buffer; that is left to the
    // caller.
    free(buffer);
    return true;
}

// ---------------------------------------------------------------- PNG
// The simplified reader of libpng: its errors come back as a result.
bool ReadPng(FILE *in, Pixels *px, bool *fAlpha, std::string *why) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, in)) {
        *why = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    // Multiplied as long long: 65536 × 65536 would wrap to 0 in 32 bits and pass the limit.
    if ((long long)image.width * image.height > kMaxPngPixels) {
        png_image_free(&image);
        *why = "larger than " + std::to_string(kMaxPngPixels / 1000000) + " megapixels";
        return false;
    }
    *fAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Replaces the file's own format with the wanted one, so the alpha flag has to be read before
    // it, and PNG_IMAGE_SIZE used after it.
    image.format = PNG_FORMAT_RGBA;
    px->fullWidth = px->width = (int)image.width;
    px->fullHeight = px->height = (int)image.height;
    px->channels = 4;
    px->data.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px->data.data(), 0, nullptr) ||
        (image.warning_or_error & PNG_IMAGE_ERROR)) {
        *why = std::string("not a readable PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    return true;
}

// Without transparency the colours alone go on, as for a JPEG.
void DropAlpha(Pixels *px) {
    size_t n = (size_t)px->width * px->height;
    // Works in place because the target 3k + c is not ahead of the source 4k + c: pixel 1 moves
    // from bytes 4-6 to 3-5, which have been read already.
    for (size_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) px->data[k * 3 + c] = px->data[k * 4 + c];
    px->data.resize(n * 3);
    px->channels = 3;
}

void PngAppend(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(data), length);
}

// Nothing to flush in memory, but a null function would make libpng use its own, which takes the
// string pointer for a FILE.
void PngFlush(png_structp) {}

struct PngWriteError {
    char message[200];
};

// libpng requires that this does not return. The message is copied, cut to fit, into WritePng's
// own struct, which outlives the png structure.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    PngWriteError *e = static_cast<PngWriteError *>(png_get_error_ptr(png));
    snprintf(e->message, sizeof e->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// Expects four channels and an empty bytes, as PngAppend only adds to it; after a failure it may
// hold part of a file.
bool WritePng(const Pixels &px, const char *comment, std::string *bytes, std::string *why) {
    PngWriteError err{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, PngFail, PngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *why = "thumbnail not written (out of memory)";
        return false;
    }
    // Set only after both structures exist; failures while creating them show as null above.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *why = std::string("thumbnail not written (") + err.message + ")";
        return false;
    }
    png_set_write_fn(png, bytes, PngAppend, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)px.width, (png_uint_32)px.height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text;
    memset(&text, 0, sizeof text);
    // Left uncompressed and set before png_write_info, so the comment stands as plain text ahead
    // of the image data.
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Comment");
    text.text = const_cast<png_charp>(comment);
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    for (int y = 0; y < px.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&px.data[(size_t)y * px.width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// The kind is told by the first bytes, not by a name. The stream must be seekable and stays open
// for the caller. made counts only when the result is true, since its size is filled in before the
// writing can fail.
bool MakeThumbnail(FILE *in, int maxSide, const char *stamp, ThumbnailMade *made,
                   std::string *why) {
    unsigned char magic[8] = {0};
    size_t n = fread(magic, 1, sizeof magic, in);
    rewind(in);
    Pixels px;
    bool fAlpha = false;
    if (n >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        if (!ReadJpeg(in, maxSide, &px, why)) return false;
    } else if (n == 8 && png_sig_cmp(magic, 0, 8) == 0) {
        if (!ReadPng(in, &px, &fAlpha, why)) return false;
        // Keeps the channels in step with fAlpha, which alone picks the writer at the end.
        if (!fAlpha) DropAlpha(&px);
    } else {
        *why = "neither a JPEG nor a PNG picture";
        return false;
    }
    int tw, th;
    // Uses the full size, as ReadJpeg did when choosing its scale, so both arrive at the same
    // thumbnail and the decoded picture is large enough for it.
    FitInto(px.fullWidth, px.fullHeight, maxSide, &tw, &th);
    Pixels small = Shrink(px, tw, th);
    made->width = tw;
    made->height = th;
    made->fPng = fAlpha;
    made->bytes.clear();
    std::string comment = std::string(stamp) + " " + std::to_string(tw) + "x" + std::to_string(th);
    return fAlpha ? WritePng(small, comment.c_str(), &made->bytes, why)
                  : WriteJpeg(small, comment.c_str(), &made->bytes, why);
}
