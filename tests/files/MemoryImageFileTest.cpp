/*
 * Tests writing, reading, halving and dithering of 32-bit images. Pixels are u32 values with alpha
 * in the top byte, stored row by row in pImageData. Files are saved from one image object and
 * decoded by constructing another from the path, so the constructor is the reading path. Refusals
 * end in a fatal error, which catchFatalMessage turns into a string that can be compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "media/images/MemoryImageFile.h"
#include "support/FatalErrorCatcher.h"
#include "support/TempFolder.h"

namespace {


// The copy is not checked against the image size, so pixels must hold no more than w * h values,
// in row order.
std::unique_ptr<MemoryImageFile> image(i32 w, i32 h, std::vector<u32> pixels)
{
    auto m = std::make_unique<MemoryImageFile>(w, h);
    std::copy(pixels.begin(), pixels.end(), m->pImageData);
    return m;
}

TEST(MemoryImageFile, writersAndReadersRoundTripThroughFiles)
{
    TempFolder folder;
    auto source = image(3, 2, {0x10203040u, 0x80FF0000u, 0x0000FF00u, 0xFF0000FFu, 0x7F7F7F7Fu, 0u});
    source->saveTGA(folder.file("a.tga"));
    source->saveBMP(folder.file("a.bmp"));
    source->saveJPG(folder.file("a.jpg"), 60);

    MemoryImageFile tga(folder.file("a.tga"));
    EXPECT_EQ(tga.bHasAlpha, 1);
    EXPECT_EQ(std::vector<u32>(tga.pImageData, tga.pImageData + 6), std::vector<u32>(source->pImageData, source->pImageData + 6));
    EXPECT_EQ(tga.pData, nullptr);  // the file's bytes are freed once decoded

    // BMP drops alpha here: 0x10203040 comes back as 0xFF203040, hence the OR with an opaque top
    // byte.
    MemoryImageFile bmp(folder.file("a.bmp"));
    EXPECT_EQ(bmp.bHasAlpha, 0);
    for (int i = 0; i < 6; i++) EXPECT_EQ(bmp.pImageData[i], source->pImageData[i] | 0xFF000000u);

    // JPEG is lossy, so only the size and the missing alpha are compared, not the pixels.
    MemoryImageFile jpg(folder.file("a.jpg"));
    EXPECT_EQ(jpg.width, 3);
    EXPECT_EQ(jpg.height, 2);
    EXPECT_EQ(jpg.bHasAlpha, 0);

    source->saveTGA(folder.file("no/folder/x.tga"));  // silently nothing
    EXPECT_FALSE(std::filesystem::exists(folder.file("no")));
}

TEST(MemoryImageFile, refusalsAreFatalInTheReadersForm)
{
    TempFolder folder;
    auto source = image(2, 2, {1, 2, 3, 4});
    // The bytes are those of a TGA, yet the .png name is enough for the file to be refused.
    source->saveTGA(folder.file("x.png"));
    source->saveTGA(folder.file("flipped.tga"));
    std::string flipped = readWholeFile(folder.file("flipped.tga"));
    // Byte 17 of a TGA header is the image descriptor: 0x20 puts the origin at the top, 0x08
    // states eight alpha bits.
    flipped[17] = 0x28;
    writeWholeFile(folder.file("flipped.tga"), flipped);
    writeWholeFile(folder.file("short.tga"), flipped.substr(0, 30));

    std::string unknown = folder.file("x.png");
    EXPECT_EQ(catchFatalMessage([&] { MemoryImageFile m(unknown); }).rfind("Error: Unknown image format (" + unknown + ").\n Function: MemoryImageFile::MemoryImageFile()\n", 0), 0u);
    EXPECT_EQ(catchFatalMessage([&] { MemoryImageFile m(folder.file("flipped.tga")); }).rfind("Error: TGA is flipped vertically.\n Function: MemoryImageFile::loadTGA()\n", 0), 0u);
    EXPECT_NE(catchFatalMessage([&] { MemoryImageFile m(folder.file("short.tga")); }).find("Function: MemoryImageFile::loadTGA()"), std::string::npos);
}

TEST(MemoryImageFile, halvingDropsOddEdgesAndRoundsEachQuarterDown)
{
    // 5 x 3 halves to 2 x 1, leaving out the last column and row. Each channel is 3, and 3 / 4 is
    // 0 before adding, so the sum is 0 rather than 3.
    auto odd = image(5, 3, std::vector<u32>(15, 0x03030303u));
    odd->halveSize();
    EXPECT_EQ(odd->width, 2);
    EXPECT_EQ(odd->height, 1);
    EXPECT_EQ(odd->pImageData[0], 0u);
    EXPECT_EQ(odd->pImageData[1], 0u);

    auto box = image(2, 2, {0xFF102030u, 0x00000000u, 0x04040404u, 0xFFFFFFFFu});
    box->halveSize();
    // Per channel: a/4 + 0 + 4/4 + 255/4
    EXPECT_EQ(box->pImageData[0], u32(63 + 1 + 63) << 24 | u32(0x10 / 4 + 1 + 63) << 16 | u32(0x20 / 4 + 1 + 63) << 8 |
                                      u32(0x30 / 4 + 1 + 63));
}

TEST(MemoryImageFile, ditherSinglePixelWhiteAndErrorsThatStopAt255)
{
    // Each colour channel loses its low three bits (FF to F8, 0F to 08, 84 to 80) while alpha 7F
    // stays.
    auto one = image(1, 1, {0x7FFF0F84u});
    one->dither555();
    EXPECT_EQ(one->pImageData[0], 0x7FF80880u);

    auto white5 = image(64, 8, std::vector<u32>(64 * 8, 0xFFFFFFFFu));
    auto white4 = image(64, 8, std::vector<u32>(64 * 8, 0xFFFFFFFFu));
    white5->dither555();
    white4->dither444();
    for (int i = 0; i < 64 * 8; i++) {
        ASSERT_EQ(white5->pImageData[i], 0xFFF8F8F8u);
        ASSERT_EQ(white4->pImageData[i], 0xFFF0F0F0u);
    }

    // At the left edge a 4-bit error entry gathers 9e from above, 3e from beyond the left edge and
    // 7e from beyond the right edge: up to 285. Wrapped to 29 it would darken the next row's first pixel.
    auto flat = image(2, 4, std::vector<u32>(8, 0xFF070707u));
    flat->dither444();
    // Eight blue values of 7 total 56. The output comes in steps of 16, so a sum of 32 means two
    // steps were handed out.
    u32 sum = 0;
    for (int i = 0; i < 8; i++) sum += flat->pImageData[i] & 0xFF;
    EXPECT_EQ(sum, 32u);
}

}  // namespace
