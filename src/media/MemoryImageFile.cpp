/*
 * Owns a pixel buffer and saves it in three formats. Each save encodes the whole image into bytes
 * in memory first and then writes them out in one go.
 */
#include "media/MemoryImageFile.h"

#include <vector>

#include "core/FileStream.h"
#include "media/BmpCodec.h"
#include "media/JpegCodec.h"
#include "media/TgaCodec.h"

namespace {

// The writers fail silently when the file cannot be created.
void writeBytes(const std::string& fileName, const std::vector<u8>& bytes)
{
    FileStream out(fileName, 2);
    if (!out.bOk) return;
    out.write(bytes.data(), i32(bytes.size()));
    out.close();
}

}  // namespace

MemoryImageFile::MemoryImageFile(int width_, int height_)
    : width(width_ > 0 ? width_ : 0), height(height_ > 0 ? height_ : 0)
{
    // Negative sizes have already become 0, as they would otherwise turn into huge size_t values.
    // A zero size still gives a valid, empty array that the destructor can delete.
    pImageData = new UColor[size_t(width) * size_t(height)];
}

MemoryImageFile::~MemoryImageFile()
{
    delete[] pImageData;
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
    // The file is opened only once encoding has succeeded, so a failed encoding leaves an existing
    // file as it was.
    if (JpegCodec::encode(width, height, pImageData, quality, bytes, error)) writeBytes(fileName, bytes);
}
