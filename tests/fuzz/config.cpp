// A configuration file's text: parse, the typed getters on every key, and the saved form parsed again.
#include "FatalAsException.h"
#include "SeedCorpus.h"
#include "core/files/MemoryIniFile.h"

// Seeds one text from the writer and one with stray and broken lines, then drives parser, getters
// and writer with each input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    catchFatalErrors();
    MemoryIniFile seed("");
    seed.setBool("Qel", "bTickWhilePaused", true);
    seed.setInt("Qel", "defaultLanguage", 3);
    seed.setDouble("Qel", "maxFrameDuration", 0.05);
    seed.setString("QelGraphics", "bFullScreen", "No");
    plantSeeds(*argc, *argv, {bytesOf(seed.text()), bytesOf("key=before any section\n[a]\nx=1\n[b\ny==2\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    MemoryIniFile file("");
    file.parse(std::string(reinterpret_cast<const char*>(data), size));
    // Walks a copy, so nothing a getter does to file.sections can disturb the loop. A fatal error
    // from these typed getters is not caught and ends the run.
    for (const auto& [section, keys] : std::map(file.sections)) {
        for (const auto& [key, value] : keys) {
            file.getInt(section, key);
            file.getDouble(section, key);
            file.getBool(section, key);
        }
        try {
            // A missing key may be fatal here, so that exception is expected.
            file.getString(section, "no such key");
        } catch (const FuzzFatal&) {
        }
    }
    MemoryIniFile again("");
    again.parse(file.text());
    return 0;
}
