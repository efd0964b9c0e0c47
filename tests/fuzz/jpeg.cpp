// The JPEG reader with its memory source and error handler on any bytes.
#include <tuple>

#include "SeedCorpus.h"
#include "media/images/JpegCodec.h"

// Seeds the corpus from the encoder at three sizes and qualities, then decodes each input and
// ignores the result.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seeds seeds;
    // JPEG works in 8 by 8 blocks: 16 by 8 fills them exactly, 17 by 9 spills over both edges.
    for (auto [w, h, quality] : {std::tuple{1, 1, 50}, std::tuple{16, 8, 75}, std::tuple{17, 9, 95}}) {
        std::vector<u32> pixels = seedPixels(w, h);
        std::vector<u8> bytes;
        ImageError error;
        if (JpegCodec::encode(w, h, pixels.data(), quality, bytes, error)) seeds.push_back(bytes);
    }
    plantSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    DecodedImage image;
    JpegCodec::decode(data, size, image);
    return 0;
}
