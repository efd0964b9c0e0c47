// A skin file's text: the configuration reader's parse, then every skin's keys.
#include "FatalAsException.h"
#include "SeedCorpus.h"
#include "core/files/MemoryIniFile.h"
#include "media/images/SkinFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    catchFatalErrors();
    plantSeeds(*argc, *argv,
               {bytesOf("[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=32\r\nheight=32\r\n[Skin 1]\r\nleft=32\r\ntop=0\r\n"
                        "width=31\r\nheight=20\r\norigin_adjust_x=4\r\norigin_adjust_y=-2\r\n"),
                bytesOf("[Skin 0]\nleft=-5\ntop=2147483647\nwidth=0\nheight=9999999999\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    MemoryIniFile file("");
    file.parse(std::string(reinterpret_cast<const char*>(data), size));
    try {
        SkinFile::read(file);
    } catch (const FuzzFatal&) {
    }
    return 0;
}
