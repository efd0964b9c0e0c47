// sfxgen: synthesises every sound effect and music track of the game as Ogg Vorbis files.
// Usage: sfxgen OUTPUT_DIR [ARCHIVE_PATH...]   (no paths: the whole set)

#include "SfxGenerator.h"

#include <algorithm>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [ARCHIVE_PATH...]\n", argv[0]);
        return 2;
    }

    std::vector<const SoundSpec*> specs;
    if (argc == 2) {
        for (const SoundSpec& sound : SoundCatalogue::all())
            specs.push_back(&sound);
    }
    for (int i = 2; i < argc; ++i) {
        const SoundSpec* sound = SoundCatalogue::find(argv[i]);
        if (sound == nullptr) {
            std::fprintf(stderr, "sfxgen: no sound is made at '%s'\n", argv[i]);
            return 2;
        }
        specs.push_back(sound);
    }

    // Other build steps run beside this one; stay within the build's usual job count.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::vector<std::string> failures = SfxGenerator(threads).generate(argv[1], specs);
    for (const std::string& failure : failures)
        std::fprintf(stderr, "sfxgen: %s\n", failure.c_str());
    if (!failures.empty())
        return 1;
    std::printf("sfxgen: wrote %zu sound files to %s\n", specs.size(), argv[1]);
    return 0;
}
