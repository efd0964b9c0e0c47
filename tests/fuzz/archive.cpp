// Mounting a data archive: the directory checks and the extraction of every entry.
#include <string>

#include "SeedCorpus.h"
#include "core/WadReader.h"
#include "core/WadWriter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seeds seeds;
    for (bool compress : {false, true}) {
        WadWriter writer(compress);
        std::string text(300, 'a');
        writer.addEntry("gfx/zk4/fighter.tga", reinterpret_cast<const u8*>(text.data()), text.size());
        writer.addEntry("empty", nullptr, 0);
        writer.addEntry("sfx/x.ogg", reinterpret_cast<const u8*>("ogg"), 3);
        std::vector<u8> bytes;
        writer.build(bytes);
        seeds.push_back(bytes);
    }
    plantSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    WadReader reader;
    std::string error;
    if (!reader.open(data, size, error)) return 0;
    std::vector<u8> contents;
    for (const WadRecord& r : reader.records()) reader.extract(r, contents);
    return 0;
}
