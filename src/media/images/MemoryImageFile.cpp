/*
 * Turns the bytes held by the MemoryFile base into pixels, and pixels back into image files. The
 * file constructor picks a loader by file name; each loader has its codec fill a DecodedImage, and
 * take() copies that into pImageData, the array that the filters and writers then work on.
 * Decoding errors end in check(), while a file that cannot be written is only logged.
 */
#include "media/images/MemoryImageFile.h"

#include <algorithm>
#include <vector>

#include "core/engine/ErrorManager.h"
#include "core/files/FileStream.h"
#include "core/engine/Logger.h"
#include "media/images/BmpCodec.h"
#include "media/images/ImageFilters.h"
#include "media/images/ImageFormat.h"
#include "media/images/JpegCodec.h"
#include "media/images/TgaCodec.h"

namespace {

void writeBytes(const std::string& fileName, const std::vector<u8>& bytes)
{
    FileStream out(fileName, FILESTREAM_WRITE);
    const bool written = out.bOk && out.write(bytes.data(), i32(bytes.size()));
    // close() stands first so that it runs even after a failed write; testing written first would
    // skip it.
    if (!out.close() || !written) QEL_LOG("Could not write '%s'.", fileName.c_str());
}

// Decoding errors are fatal, reported from the reader function that found them.
void check(const ImageError& error)
{
    // __LINE__ always names this line, so error.function is what tells the loaders apart.
    if (error) qelFatalFormat(error.function, __FILE__, __LINE__, "%s", error.text.c_str());
}

}  // namespace

MemoryImageFile::MemoryImageFile(const std::string& fileName) : MemoryFile(fileName)
{
    switch (imageFormatOf(fileName)) {
    case ImageFormat::TGA: loadTGA(); break;
    case ImageFormat::BMP: loadBMP(); break;
    case ImageFormat::JPG: loadJPG(); break;
    case ImageFormat::Unknown: QEL_ERROR("Unknown image format (%s).", fileName.c_str());
    }
    // The encoded bytes have served their purpose. A later loadTGA() would find size 0 and fail as
    // shorter than its header.
    delete[] pData;
    pData = nullptr;
    size = 0;
}

MemoryImageFile::MemoryImageFile(int width_, int height_)
    : MemoryFile(""), bHasAlpha(1), width(std::max(width_, 0)), height(std::max(height_, 0))
{
    pImageData = new UColor[size_t(width) * size_t(height)];
}

MemoryImageFile::~MemoryImageFile()
{
    delete[] pImageData;
}

void MemoryImageFile::take(DecodedImage& image)
{
    width = image.width;
    height = image.height;
    bHasAlpha = image.bHasAlpha;
    delete[] pImageData;
    // The array is sized from the pixel vector, but later code indexes it by width and height, so
    // the decoder must keep the two in agreement.
    pImageData = new UColor[image.pixels.size()];
    std::copy(image.pixels.begin(), image.pixels.end(), pImageData);
}

void MemoryImageFile::loadTGA()
{
    DecodedImage image;
    check(TgaCodec::decode(pData, size, image));
    take(image);
}

void MemoryImageFile::loadBMP()
{
    DecodedImage image;
    check(BmpCodec::decode(pData, size, image));
    take(image);
}

void MemoryImageFile::loadJPG()
{
    DecodedImage image;
    check(JpegCodec::decode(pData, size, image));
    take(image);
}

void MemoryImageFile::halveSize()
{
    QEL_LOG("Halving texture size (original size: %dx%d)", width, height);
    const i32 w = width / 2, h = height / 2;
    UColor* halved = new UColor[size_t(w) * size_t(h)];
    // The filter needs the old size, so width and height change only afterwards. 5x3 becomes 2x1;
    // a side of 1 becomes 0 and leaves no pixels.
    ImageFilters::halve(pImageData, width, height, halved);
    delete[] pImageData;
    pImageData = halved;
    width = w;
    height = h;
}

void MemoryImageFile::dither555()
{
    ImageFilters::dither(pImageData, width, height, 5);
}

void MemoryImageFile::dither444()
{
    ImageFilters::dither(pImageData, width, height, 4);
}

void MemoryImageFile::saveBMP(const std::string& fileName)
{
    writeBytes(fileName, BmpCodec::encode(width, height, pImageData));
}

void MemoryImageFile::saveTGA(const std::string& fileName)
{
    writeBytes(fileName, TgaCodec::encode(width, height, pImageData));
}

void MemoryImageFile::saveJPG(const std::string& fileName, int quality)
{
    std::vector<u8> bytes;
    ImageError error;
    // An encoder error goes through check() and is fatal, unlike a failed write.
    if (!JpegCodec::encode(width, height, pImageData, quality, bytes, error)) check(error);
    writeBytes(fileName, bytes);
}
