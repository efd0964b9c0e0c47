#pragma once

#include "AssetCatalog.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Runs the catalog's jobs on a pool of threads and writes their files.
class Generator {
public:
    struct Output {
        std::string path;
        AssetCatalog::Place place;
        std::vector<std::uint8_t> bytes;
        std::string skinFile;  // empty when the image needs none
        Artwork art;           // kept for the contact sheet
        bool isImage = false;
    };

    static std::vector<Output> run(const AssetCatalog& catalog, unsigned threads);
    // Writes archive files below stageDir and working-folder files into diskDir.
    static void write(const std::vector<Output>& outputs, const std::filesystem::path& stageDir,
                      const std::filesystem::path& diskDir);

private:
    static Output make(const AssetCatalog::Job& job);
};
