/*
 * Checks the TGA, BMP and JPEG codecs on images built in memory, and the choice of a format from a
 * file name. The round trips encode the pixels of gradient, decode the bytes into a DecodedImage
 * and compare; the refusal tests alter header bytes or cut the end off a good file and expect an
 * error. Results read in opposite ways: the ImageError returned by decode is true when something
 * went wrong, while JpegCodec::encode returns true on success.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/images/BmpCodec.h"
#include "media/images/ImageFilters.h"
#include "media/images/ImageFormat.h"
#include "media/images/JpegCodec.h"
#include "media/images/TgaCodec.h"

namespace {

// A smooth picture with varied alpha: JPEG keeps it within a small tolerance.
std::vector<u32> gradient(i32 w, i32 h)
{
    // From the lowest byte up, a pixel holds the x ramp, the y ramp, a constant 128 and the alpha
    // x + y. In a 5 by 3 picture the pixel at x 1, y 1 has 51, 85, 128 and 2, which makes
    // 0x02805533.
    std::vector<u32> p(size_t(w) * size_t(h));
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            p[size_t(y * w + x)] = u32((x * 255) / w) | u32((y * 255) / h) << 8 | u32(128) << 16 | u32((x + y) & 0xFF) << 24;
    return p;
}

int channel(u32 p, int c) { return int((p >> (8 * c)) & 0xFF); }

TEST(TgaCodec, roundTripsWithAlphaAndRowOrder)
{
    std::vector<u32> pixels = gradient(5, 3);
    std::vector<u8> file = TgaCodec::encode(5, 3, pixels.data());
    // The descriptor byte: its low four bits announce 8 bits of alpha, and bit 5 is clear because
    // the origin is at the bottom.
    EXPECT_EQ(file[17], 8);
    // Bottom row first in the file.
    EXPECT_EQ(std::memcmp(&file[18], &pixels[10], 4), 0);
    DecodedImage image;
    ASSERT_FALSE(TgaCodec::decode(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.bHasAlpha, 1);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(TgaCodec, skipsImageIdAndColourMap)
{
    std::vector<u32> pixels = gradient(2, 2);
    std::vector<u8> file = TgaCodec::encode(2, 2, pixels.data());
    file[0] = 3;                  // three bytes of image ID
    file[1] = 1;                  // a colour map of two 24-bit entries
    file[5] = 2;
    file[7] = 24;
    // The pixels move back by 3 bytes of ID and 2 * 3 bytes of colour map. A decoder that ignored
    // either length would take the 0xEE filler for pixels.
    file.insert(file.begin() + 18, 3 + 6, 0xEE);
    DecodedImage image;
    ASSERT_FALSE(TgaCodec::decode(file.data(), file.size(), image));
    EXPECT_EQ(image.pixels, pixels);
}

TEST(BmpCodec, roundTripsPaddedRowsWithOpaqueAlpha)
{
    std::vector<u32> pixels = gradient(3, 2);
    std::vector<u8> file = BmpCodec::encode(3, 2, pixels.data());
    ASSERT_EQ(file.size(), 54u + 2 * 12);  // width 3: 9 bytes of pixels and 3 of padding per row
    // Offsets 9 and 11 are the first and last padding bytes of the first stored row.
    EXPECT_EQ(file[54 + 9], 0);
    EXPECT_EQ(file[54 + 11], 0);
    DecodedImage image;
    ASSERT_FALSE(BmpCodec::decode(file.data(), file.size(), image));
    EXPECT_EQ(image.bHasAlpha, 0);
    // A 24-bit file has no room for alpha, so the decoder fills in 255 and the expected value is
    // forced to match.
    for (size_t i = 0; i < pixels.size(); i++) EXPECT_EQ(image.pixels[i], pixels[i] | 0xFF000000u) << i;
}

TEST(JpegCodec, roundTripsWithinTolerance)
{
    std::vector<u32> pixels = gradient(40, 24);
    std::vector<u8> file;
    ImageError error;
    ASSERT_TRUE(JpegCodec::encode(40, 24, pixels.data(), 90, file, error));
    DecodedImage image;
    ASSERT_FALSE(JpegCodec::decode(file.data(), file.size(), image));
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 24);
    EXPECT_EQ(image.bHasAlpha, 0);
    for (size_t i = 0; i < pixels.size(); i++) {
        // JPEG is lossy, so a colour may be off by up to 12 steps; alpha is not stored and must
        // come back as exactly 255.
        for (int c = 0; c < 3; c++) EXPECT_NEAR(channel(image.pixels[i], c), channel(pixels[i], c), 12) << i;
        EXPECT_EQ(channel(image.pixels[i], 3), 255);
    }
}

std::vector<u8> greyJpeg()
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller to free. The
    // final pointer and length are set by jpeg_finish_compress, so the copy has to wait until
    // after it.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE row[8] = {0, 30, 60, 90, 120, 150, 180, 210};
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < 8) jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<u8> out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

using Decoder = ImageError (*)(const u8*, size_t, DecodedImage&);

TEST(ImageCodecs, refuseUnsupportedVariantsWithTheirMessages)
{
    std::vector<u32> pixels = gradient(4, 4);
    std::vector<u8> tga = TgaCodec::encode(4, 4, pixels.data());
    std::vector<u8> rle = tga, grey = tga, deep24 = tga, flipped = tga, negative = tga;
    // Type 10 is run-length coded true colour and type 3 is plain greyscale; both are answered
    // with the same message.
    rle[2] = 10;
    grey[2] = 3;
    deep24[16] = 24;
    // Bit 5 of the descriptor moves the origin to the top.
    flipped[17] |= 0x20;
    // The width is stored low byte first, so bytes 12 and 13 now read 0x8004, which is negative as
    // a signed 16-bit number.
    negative[13] = 0x80;  // width -32764
    std::vector<u8> bmp = BmpCodec::encode(4, 4, pixels.data());
    std::vector<u8> bmp8 = bmp, topDown = bmp;
    bmp8[28] = 8;
    // A negative height is how BMP marks rows stored from the top. Bytes 22 to 25, low byte first,
    // become 0xFFFFFFFC.
    topDown[25] = 0xFF;
    topDown[24] = 0xFF;
    topDown[23] = 0xFF;
    topDown[22] = 0xFC;  // height -4
    std::vector<u8> cutJpeg;
    ImageError encodeError;
    ASSERT_TRUE(JpegCodec::encode(4, 4, pixels.data(), 80, cutJpeg, encodeError));
    // The end marker takes only two bytes, so cutting ten also removes the last of the scan data
    // and the decoder runs out of input among the pixels.
    cutJpeg.resize(cutJpeg.size() - 10);
    struct Case {
        const char* what;
        Decoder decode;
        std::vector<u8> bytes;
        const char* function;
        const char* text;
    };
    const Case cases[] = {
        {"RLE TGA", TgaCodec::decode, rle, "MemoryImageFile::loadTGA", "TGA is compressed."},
        {"grey TGA", TgaCodec::decode, grey, "MemoryImageFile::loadTGA", "TGA is compressed."},
        {"24-bit TGA", TgaCodec::decode, deep24, "MemoryImageFile::loadTGA", "TGA depth is not 32 bits"},
        {"flipped TGA", TgaCodec::decode, flipped, "MemoryImageFile::loadTGA", "TGA is flipped vertically."},
        {"negative TGA", TgaCodec::decode, negative, "MemoryImageFile::loadTGA", nullptr},
        {"8-bit BMP", BmpCodec::decode, bmp8, "MemoryImageFile::loadBMP", "Only 24-bit BMPs are supported."},
        {"top-down BMP", BmpCodec::decode, topDown, "MemoryImageFile::loadBMP", nullptr},
        {"grey JPEG", JpegCodec::decode, greyJpeg(), "MemoryImageFile::loadJPG", "Not implemented."},
        {"not a JPEG", JpegCodec::decode, tga, "my_error_exit", nullptr},
        {"JPEG ending mid-scan", JpegCodec::decode, cutJpeg, "kb_fill_input_buffer", "Should not ever be called."},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        ImageError e = c.decode(c.bytes.data(), c.bytes.size(), image);
        ASSERT_TRUE(e) << c.what;
        EXPECT_STREQ(e.function, c.function) << c.what;
        // A null text marks the cases where only the reporting function is compared.
        if (c.text) {
            EXPECT_EQ(e.text, c.text) << c.what;
        }
    }
}

TEST(ImageCodecs, truncatedFilesGiveErrorsAtEveryLength)
{
    std::vector<u32> pixels = gradient(9, 7);
    std::vector<u8> jpeg;
    ImageError error;
    ASSERT_TRUE(JpegCodec::encode(9, 7, pixels.data(), 75, jpeg, error));
    const std::pair<Decoder, std::vector<u8>> files[] = {
        {TgaCodec::decode, TgaCodec::encode(9, 7, pixels.data())},
        {BmpCodec::decode, BmpCodec::encode(9, 7, pixels.data())},
        {JpegCodec::decode, jpeg},
    };
    // Even a file short by its last byte must be refused. At length 0 the vector is empty and its
    // data pointer may be null, so the decoders have to check the size before they read.
    for (const auto& [decode, bytes] : files)
        for (size_t length = 0; length < bytes.size(); length++) {
            // A copy of exactly the first bytes, so the sanitizer sees any read past them.
            std::vector<u8> cut(bytes.begin(), bytes.begin() + long(length));
            DecodedImage image;
            EXPECT_TRUE(decode(cut.data(), cut.size(), image)) << length << " of " << bytes.size();
        }
}

TEST(ImageFormat, choosesByTheFirstExtensionFoundInTheLowerCasedName)
{
    // With two extensions in one name the later one does not count, and "picture.jpeg" stays
    // unknown because it does not contain ".jpg".
    const std::pair<const char*, ImageFormat> cases[] = {
        {"picture.tga.jpg", ImageFormat::TGA}, {"PICTURE.JPG", ImageFormat::JPG},
        {"a.bmp", ImageFormat::BMP},           {"gfx/x.Tga", ImageFormat::TGA},
        {"picture.jpeg", ImageFormat::Unknown}, {"picture.png", ImageFormat::Unknown},
    };
    for (auto [name, format] : cases) EXPECT_EQ(imageFormatOf(name), format) << name;
}

}  // namespace
