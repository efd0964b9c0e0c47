// Mounting a data archive: the in-memory reader's checks and extraction of every entry, then the
// file manager's own mount and reads of the same bytes from a file (its fatal errors caught).
#include <memory>
#include <string>

#include "FatalAsException.h"
#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/files/FileManager.h"
#include "core/files/InputStream.h"
#include "core/files/WadReader.h"
#include "core/files/WadWriter.h"

namespace {

// True when the mount itself ended in a fatal error.
bool mountAndReadAll(const u8* data, size_t size)
{
    const std::string path = PrivateFolder::instance().file("archive.dat");
    if (!PrivateFolder::write(path, data, size)) __builtin_trap();
    FileManager manager;
    try {
        manager.useWad(path);
    } catch (const FuzzFatal&) {
        return true;
    }
    try {
        std::vector<std::string> names;
        for (const auto& [name, entry] : manager.directory)
            if (name != path) names.push_back(name);
        std::vector<u8> bytes;
        for (const std::string& name : names) {
            u32 length = 0;
            std::unique_ptr<InputStream> in = manager.open(name, &length);
            bytes.resize(length);
            in->read(bytes.data(), i32(length));
        }
    } catch (const FuzzFatal&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    catchFatalErrors();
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
    if (!reader.open(data, size, error)) {
        // The file manager must refuse it too, fatally and cleanly.
        if (!mountAndReadAll(data, size)) __builtin_trap();
        return 0;
    }
    std::vector<u8> contents;
    for (const WadRecord& r : reader.records()) reader.extract(r, contents);
    mountAndReadAll(data, size);
    return 0;
}
