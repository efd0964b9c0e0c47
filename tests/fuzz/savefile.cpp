// Save files as the game reads them: written to a data folder and loaded through the file
// manager (the settings block "ZK4.hst" or the profiles "ZK4.pro"), either as the bytes stand or
// resealed, so that the checks behind the seal are reached too. A rejected file is kept aside.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/files/FileManager.h"
#include "core/files/MD5.h"
#include "core/files/PackedFile.h"

namespace {
struct SaveFile {
    const char* name;
    u32 size;
};
constexpr SaveFile FILES[] = {{"ZK4.hst", 864}, {"ZK4.pro", 208}};
const std::string VERSION = "2.80int";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seeds seeds;
    for (u8 choice : {0, 1, 2, 3}) {
        const SaveFile& f = FILES[choice % 2];
        std::vector<u8> block(f.size);
        for (u32 i = 0; i < f.size; i++) block[i] = u8(i * 31 + choice);
        PackedFile p;
        p.pack(block.data(), f.size, hashString(f.name + VERSION));
        std::vector<u8> seed{choice};
        seed.insert(seed.end(), p.pData, p.pData + p.size);
        seeds.push_back(seed);
    }
    plantSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1) return 0;
    const SaveFile& f = FILES[data[0] % 2];
    std::vector<u8> file(data + 1, data + size);
    if ((data[0] & 2) && file.size() >= PACKED_HEADER_SIZE) {
        const MD5Digest d = checksumMD5(hashString(f.name + VERSION), file.data() + PACKED_HEADER_SIZE,
                                        file.size() - PACKED_HEADER_SIZE);
        std::memcpy(file.data() + PACKED_DIGEST_OFFSET, d.data(), d.size());
    }
    const PrivateFolder& folder = PrivateFolder::instance();
    const std::string path = folder.file(f.name);
    if (!PrivateFolder::write(path, file.data(), file.size())) __builtin_trap();

    FileManager manager;
    std::vector<u8> block(f.size, 0xA5);
    const bool loaded = manager.loadBlob(folder.file(""), f.name, VERSION, block.data(), f.size);
    // A file that loads is the caller's whole block; one that does not leaves the buffer alone
    // and is moved aside, never lost.
    if (!loaded) {
        for (u8 b : block)
            if (b != 0xA5) __builtin_trap();
        std::FILE* kept = std::fopen((path + ".damaged").c_str(), "rb");
        if (!kept) __builtin_trap();
        std::fclose(kept);
    }
    std::remove((path + ".damaged").c_str());
    return 0;
}
