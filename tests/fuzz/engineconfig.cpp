// The user configuration as the engine reads it: from a file on disk, every key through the
// reading-with-default calls (the engine's own keys with their defaults and ranges, any other
// key by every type), saved back and read again. Ranged values must come out in their range, and
// a saved file must read back as it was written.
#include <string>
#include <vector>

#include "FatalAsException.h"
#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/files/MemoryIniFile.h"

namespace {
struct IntKey {
    const char *section, *key;
    i32 fallback, lowest, highest;
};
struct DoubleKey {
    const char *section, *key;
    double fallback, lowest, highest;
};
const IntKey INT_KEYS[] = {
    {"QelAudio", "frequency", 22050, 1000, 384000},
    {"QelGraphics", "fovWidth", 640, 1, 16384},
    {"QelGraphics", "fovHeight", 480, 1, 16384},
    {"QelGraphics", "screenWidth", 640, 1, 16384},
    {"QelGraphics", "screenHeight", 480, 1, 16384},
};
const DoubleKey DOUBLE_KEYS[] = {
    {"Qel", "frameRate", 0.015, 0.001, 1.0},
    {"Qel", "maxFrameDuration", 0.05, 0.0, 1.0},
    {"QelGraphics", "texelAlignment.x", 0.5, -1.0, 1.0},
    {"QelInput", "joystickDeadZone", 0.2, 0.0, 1.0},
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    catchFatalErrors();
    plantSeeds(*argc, *argv,
               {bytesOf("[Qel]\r\nframeRate=0.01500000\r\nmaxFrameDuration=-1\r\n[QelAudio]\r\nfrequency=1310721\r\n"
                        "[QelGraphics]\r\nscreenWidth=99999999999\r\ntexelAlignment.x=nan\r\nbFullScreen=No\r\n"),
                bytesOf("[Qel]\nframeRate=1e308\n[QelInput]\njoystickDeadZone=inf\nrepeatRate=0.1\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    const PrivateFolder& folder = PrivateFolder::instance();
    const std::string path = folder.file("ZK4.cfg");
    if (!PrivateFolder::write(path, data, size)) __builtin_trap();

    MemoryIniFile ini(path);
    for (const IntKey& k : INT_KEYS) {
        const i32 v = ini.readIntWithin(k.section, k.key, k.fallback, k.lowest, k.highest);
        if (v < k.lowest || v > k.highest) __builtin_trap();
    }
    for (const DoubleKey& k : DOUBLE_KEYS) {
        const double v = ini.readDoubleWithin(k.section, k.key, k.fallback, k.lowest, k.highest);
        if (!(v >= k.lowest && v <= k.highest)) __builtin_trap();
    }
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& [section, values] : ini.sections)
        for (const auto& [key, value] : values) keys.emplace_back(section, key);
    for (const auto& [section, key] : keys) {
        ini.readInt(section, key, 0);
        ini.readDouble(section, key, 0.0);
        ini.readBool(section, key, false);
        ini.readString(section, key, "");
    }
    ini.save();
    MemoryIniFile again(path);
    if (again.text() != ini.text()) __builtin_trap();
    return 0;
}
