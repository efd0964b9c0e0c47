// Draws every image, font and small file of the game's data into a staging folder.
#include "AssetCatalog.h"
#include "ContactSheet.h"
#include "Generator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

namespace {
// Returns 2 for a bad command line, apart from the 1 that main returns when generating fails.
int usage() {
    std::fprintf(stderr,
                 "usage: gfxgen --stage DIR --disk DIR [--contact-sheet FILE.png] [--threads N]\n"
                 "  --stage DIR           archive files, named as in the archive (gfx/...)\n"
                 "  --disk DIR            files read from the working folder (channel.tga, ZK4.cfg.static)\n"
                 "  --contact-sheet FILE  also writes one labelled PNG of every image\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path stageDir, diskDir;
    std::string contactSheet;
    // hardware_concurrency may return 0, which becomes 1, and 16 cores give 8. The --threads
    // option can go above 8.
    unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no branch and ends in usage. Otherwise
        // the next argument is taken as the value, whatever it looks like.
        const bool hasValue = i + 1 < argc;
        if (arg == "--stage" && hasValue) stageDir = argv[++i];
        else if (arg == "--disk" && hasValue) diskDir = argv[++i];
        else if (arg == "--contact-sheet" && hasValue) contactSheet = argv[++i];
        else if (arg == "--threads" && hasValue) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else return usage();
    }
    if (stageDir.empty() || diskDir.empty()) return usage();

    try {
        // All outputs are made before the old tree is removed, so an exception while generating
        // leaves the previous files in place.
        const auto outputs = Generator::run(AssetCatalog::full(), threads);
        // Only our own tree is cleared, so renamed assets leave nothing stale behind to be packed.
        std::filesystem::remove_all(stageDir / "gfx");
        // The removal above must come before this call, or it would delete the new files. The disk
        // folder is not cleared here.
        Generator::write(outputs, stageDir, diskDir);
        if (!contactSheet.empty()) ContactSheet::write(outputs, contactSheet);
        std::printf("gfxgen: %zu files\n", outputs.size());
    } catch (const std::exception& e) {
        // Exceptions from generating, clearing or writing end here as one message and a failing
        // exit code.
        std::fprintf(stderr, "gfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
