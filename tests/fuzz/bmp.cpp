// The BMP reader on any bytes.
#include "SeedCorpus.h"
#include "media/images/BmpCodec.h"

// Seeds the corpus with three small encoded pictures, then decodes each input and ignores the
// outcome, since refusing malformed bytes is as acceptable as decoding them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seeds seeds;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{7, 5}}) {
        std::vector<u32> pixels = seedPixels(w, h);
        seeds.push_back(BmpCodec::encode(w, h, pixels.data()));
    }
    plantSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    DecodedImage image;
    BmpCodec::decode(data, size, image);
    return 0;
}
