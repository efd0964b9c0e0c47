#pragma once
// Seeds for a fuzz target, made by our own writers when the target starts: when the first corpus
// folder named on the command line is missing or empty, it is filled before fuzzing begins.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Types.h"

using Seeds = std::vector<std::vector<u8>>;

inline void plantSeeds(int argc, char** argv, const Seeds& seeds)
{
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] == '-') continue;
        std::filesystem::path folder = argv[i];
        std::error_code ec;
        if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) return;  // a crash file to replay
        std::filesystem::create_directories(folder, ec);
        if (!std::filesystem::is_empty(folder, ec)) return;
        for (size_t n = 0; n < seeds.size(); n++) {
            std::ofstream out(folder / ("seed-" + std::to_string(n)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[n].data()), std::streamsize(seeds[n].size()));
        }
        return;
    }
}

inline std::vector<u8> bytesOf(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// A small picture with varied colours and alpha for the image writers.
inline std::vector<u32> seedPixels(i32 w, i32 h)
{
    std::vector<u32> p(size_t(w) * size_t(h));
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++) p[size_t(y * w + x)] = u32(x * 40) | u32(y * 30) << 8 | u32(x ^ y) << 16 | u32(x + y * 7) << 24;
    return p;
}
