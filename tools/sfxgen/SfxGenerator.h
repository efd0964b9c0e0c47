#pragma once

#include "SoundCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Synthesises and encodes catalogue entries into a folder laid out as the archive names them,
// one job per file on a pool of threads.
class SfxGenerator
{
public:
    explicit SfxGenerator(unsigned threadCount) : threads(threadCount == 0 ? 1 : threadCount) {}

    // The Ogg file image of one entry.
    static std::vector<std::uint8_t> renderFile(const SoundSpec& sound);

    // Writes the given entries below outputDir; returns the messages of the jobs that failed.
    std::vector<std::string> generate(const std::filesystem::path& outputDir, std::vector<const SoundSpec*> specs) const;

private:
    unsigned threads;
};
