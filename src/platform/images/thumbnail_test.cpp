// Thumbnails: the image layer's sizes and kinds, the files it refuses, and a
// whole run with modern pages, where each photo page shows the thumbnail and
// links the picture, and a second run makes no thumbnail again.
#include "platform/images/thumbnail.h"

#include <cmath>
#include <csetjmp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "conversion/site/site.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace {

// A picture with the smooth shapes and the mild noise of a photograph.
std::vector<uint8_t> PhotoPixels(int w, int h, int channels) {
    std::vector<uint8_t> px((size_t)w * h * channels);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            int noise = (int)((seed >> 16) % 9) - 4;
            double r = std::hypot(x - w / 2.0, y - h / 2.0) / w;
            uint8_t *p = &px[((size_t)y * w + x) * channels];
            p[0] = (uint8_t)std::clamp(200 - (int)(r * 300) + noise, 0, 255);
            p[1] = (uint8_t)std::clamp(x * 255 / w + noise, 0, 255);
            p[2] = (uint8_t)std::clamp(y * 255 / h + noise, 0, 255);
            if (channels == 4) p[3] = r < 0.3 ? 255 : 0; // a disc on a clear ground
        }
    return px;
}

std::string JpegFile(int w, int h) {
    std::vector<uint8_t> px = PhotoPixels(w, h, 3);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buf, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &px[(size_t)cinfo.next_scanline * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<char *>(buf), size);
    jpeg_destroy_compress(&cinfo);
    free(buf);
    return out;
}

std::string PngFile(int w, int h, bool fAlpha) {
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = fAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> px = PhotoPixels(w, h, fAlpha ? 4 : 3);
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr));
    out.resize(size);
    return out;
}

struct Made {
    bool ok;
    ThumbnailMade thumb;
    std::string why;
};

Made Thumbnail(const std::string &file) {
    Made m;
    FILE *in = fmemopen(const_cast<char *>(file.data()), file.size(), "rb");
    m.ok = MakeThumbnail(in, kThumbnailSide, "stamp", &m.thumb, &m.why);
    fclose(in);
    return m;
}

} // namespace

TEST(Thumbnail, SizesAndKinds) {
    struct Case {
        const char *name;
        std::string file;
        int width, height;
        bool fPng;
    } cases[] = {
        {"4000 x 3000 photograph", JpegFile(4000, 3000), 300, 225, false},
        {"tall photograph", JpegFile(1000, 4000), 75, 300, false},
        {"small one keeps its size", JpegFile(120, 80), 120, 80, false},
        {"PNG with transparency stays PNG", PngFile(640, 480, true), 300, 225, true},
        {"PNG without transparency becomes JPEG", PngFile(800, 400, false), 300, 150, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Made m = Thumbnail(c.file);
        ASSERT_TRUE(m.ok) << m.why;
        EXPECT_EQ(m.thumb.width, c.width);
        EXPECT_EQ(m.thumb.height, c.height);
        EXPECT_EQ(m.thumb.fPng, c.fPng);
        // The file is of its kind, and its comment holds the stamp and the size.
        const std::string &b = m.thumb.bytes;
        ASSERT_GT(b.size(), 8u);
        if (c.fPng)
            EXPECT_EQ(b.substr(1, 3), "PNG");
        else
            EXPECT_EQ(b.substr(0, 3), "\xFF\xD8\xFF");
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NE(b.substr(0, 200).find("stamp " + size), std::string::npos);
        // A thumbnail reads back as a picture of that size.
        Made again = Thumbnail(b);
        ASSERT_TRUE(again.ok) << again.why;
        EXPECT_EQ(again.thumb.width, c.width);
    }
    EXPECT_LT(Thumbnail(cases[0].file).thumb.bytes.size(), 60u * 1024);
}

TEST(Thumbnail, FilesThatAreNoReadablePicture) {
    std::string jpeg = JpegFile(400, 300), png = PngFile(400, 300, true);
    struct Case {
        const char *name;
        std::string file;
    } cases[] = {
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG header only", jpeg.substr(0, 200)},
        {"text named .jpg", "This is not a picture.\n"},
        {"empty file", ""},
        {"PNG cut short", png.substr(0, png.size() - 40)},
        {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        // A header that claims 65000 x 65000 pixels is refused before decoding.
        {"JPEG claiming 4 gigapixels",
         [] {
             std::string j = JpegFile(16, 16);
             size_t sof = j.find("\xFF\xC0");
             j[sof + 5] = j[sof + 7] = (char)0xFD;
             j[sof + 6] = j[sof + 8] = (char)0xE8;
             return j;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Made m = Thumbnail(c.file);
        EXPECT_FALSE(m.ok);
        EXPECT_FALSE(m.why.empty());
    }
}

// ---------------------------------------------------------------- a whole run
class ThumbnailRun : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", "952257600", 1);
        testsupport::UseRunSettings("tree.ged");
        pfnMakeThumbnail = MakeThumbnail;
        modern = photos = 'Y';
        subdirs = 'Y';
        testsupport::WriteFile("tree.ged", "0 HEAD\n1 CHAR UTF-8\n"
                                           "0 @I1@ INDI\n1 NAME Anna /Bild/\n"
                                           "1 OBJE\n2 FILE big.jpg\n2 TITL Anna at the lake\n"
                                           "1 OBJE\n2 FILE logo.png\n2 TITL The crest\n"
                                           "1 OBJE\n2 FILE cut.jpg\n2 TITL Cut short\n"
                                           "1 OBJE\n2 FILE note.jpg\n2 TITL A text\n"
                                           "0 TRLR\n");
        testsupport::WriteFile("big.jpg", JpegFile(4000, 3000));
        testsupport::WriteFile("logo.png", PngFile(640, 480, true));
        std::string jpeg = JpegFile(400, 300);
        testsupport::WriteFile("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
        testsupport::WriteFile("note.jpg", "This is not a picture.\n");
    }
    void TearDown() override {
        pfnMakeThumbnail = nullptr;
        unsetenv("SOURCE_DATE_EPOCH");
    }
    // A modern photo page lies in its folder of 1,000 and reaches the pictures
    // by the way up to the top of the site.
    static std::string Page(int p) {
        return testsupport::ReadFile("html/" + strPagePath(PageOf(kPagePhoto, p)));
    }
    static long LogCount(const std::string &start) {
        long n = 0;
        for (const std::string &l : testsupport::ReadLines(strLogFile))
            if (l.rfind(start, 0) == 0) ++n;
        return n;
    }
    // A thumbnail made again is a new file renamed into place: another inode.
    static ino_t Made(const char *file) {
        struct stat st {};
        EXPECT_EQ(stat((std::string("html/pho/thumbs/") + file).c_str(), &st), 0) << file;
        return st.st_ino;
    }
    testsupport::ScratchDir scratch;
};

TEST_F(ThumbnailRun, PagesShowThumbnailsAndLinkWhatCannotBeRead) {
    ASSERT_EQ(CreateKinloom(), 0);
    // A thumbnail made smaller than its picture offers the picture to a dense screen.
    EXPECT_NE(Page(1).find("<a href=\"../../pho/big.jpg\"><img src=\"../../pho/thumbs/big.jpg\" "
                           "srcset=\"../../pho/thumbs/big.jpg 1x, ../../pho/big.jpg 2x\" "
                           "width=\"300\" height=\"225\" alt=\"Anna at the lake\" "
                           "loading=\"lazy\"></a>"),
              std::string::npos)
        << Page(1);
    EXPECT_NE(Page(2).find("<a href=\"../../pho/logo.png\"><img src=\"../../pho/thumbs/logo.png\" "
                           "srcset=\"../../pho/thumbs/logo.png 1x, ../../pho/logo.png 2x\" "
                           "width=\"300\" height=\"225\" alt=\"The crest\" loading=\"lazy\"></a>"),
              std::string::npos);
    EXPECT_NE(Page(3).find("<a href=\"../../pho/cut.jpg\">Cut short</a>"), std::string::npos);
    EXPECT_EQ(Page(3).find("<img"), std::string::npos);
    // A text named like a JPEG is no picture of its kind: refused, and no page shows it.
    EXPECT_FALSE(testsupport::FileExists("html/pho/000/pho000004.htm"));
    EXPECT_EQ(LogCount("Photo file refused: note.jpg: it is no picture"), 1);
    struct stat st;
    ASSERT_EQ(stat("html/pho/thumbs/big.jpg", &st), 0);
    EXPECT_LT(st.st_size, 60 * 1024);
    EXPECT_NE(stat("html/pho/thumbs/cut.jpg", &st), 0);
    EXPECT_EQ(LogCount("Picture only linked, no thumbnail: cut.jpg: "), 1);
    EXPECT_EQ(LogCount("Picture only linked"), 1);

    // A second run with nothing changed makes no thumbnail again; a picture that
    // changed gets its thumbnail made again.
    ino_t big = Made("big.jpg");
    sleep(1);
    testsupport::WriteFile("logo.png", PngFile(300, 600, false)); // now without transparency
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_EQ(Made("big.jpg"), big);
    EXPECT_NE(Page(2).find("<img src=\"../../pho/thumbs/logo.png.jpg\" srcset=\"../../pho/thumbs/"
                           "logo.png.jpg 1x, ../../pho/logo.png 2x\" width=\"150\" height=\"300\""),
              std::string::npos);
    EXPECT_NE(stat("html/pho/thumbs/logo.png", &st), 0) << "the old thumbnail is gone";
    // The same picture with another time is made again.
    const struct timespec later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "big.jpg", later, 0), 0);
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_NE(Made("big.jpg"), big);
}

// The classic pages show the picture itself, and no thumbnail is made.
TEST_F(ThumbnailRun, ClassicPagesMakeNone) {
    modern = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_NE(Page(1).find("<CENTER><img src=\"big.jpg\"><br>"), std::string::npos);
    struct stat st;
    EXPECT_NE(stat("html/pho/thumbs", &st), 0);
    EXPECT_EQ(LogCount("Picture only linked"), 0);
}
