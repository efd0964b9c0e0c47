#include "SfxGenerator.h"

#include "OggVorbisEncoder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

std::vector<std::uint8_t> SfxGenerator::renderFile(const SoundSpec& spec)
{
    const PcmBuffer pcm = spec.render(spec.rate);
    if (pcm.rate != spec.rate || pcm.channels != spec.channels)
        throw std::logic_error("synthesis returned another format than the catalogue names");
    return OggVorbisEncoder(spec.quality).encode(pcm, spec.path);
}

std::vector<std::string> SfxGenerator::generate(const std::filesystem::path& outputDir, std::vector<const SoundSpec*> specs) const
{
    // Longest jobs first, so the music does not start last and leave the other threads idle.
    std::stable_sort(specs.begin(), specs.end(), [](const SoundSpec* a, const SoundSpec* b) { return a->cost > b->cost; });

    std::atomic<std::size_t> nextJob{0};
    std::mutex failureLock;
    std::vector<std::string> failures;

    auto work = [&] {
        for (std::size_t job = nextJob++; job < specs.size(); job = nextJob++) {
            const SoundSpec& spec = *specs[job];
            try {
                const std::vector<std::uint8_t> bytes = renderFile(spec);
                const std::filesystem::path target = outputDir / spec.path;
                std::filesystem::create_directories(target.parent_path());
                std::ofstream file(target, std::ios::binary | std::ios::trunc);
                file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                if (!file)
                    throw std::runtime_error("cannot write " + target.string());
            } catch (const std::exception& e) {
                std::lock_guard lock(failureLock);
                failures.push_back(std::string(spec.path) + ": " + e.what());
            }
        }
    };

    std::vector<std::jthread> pool;
    const unsigned count = std::min<unsigned>(threads, static_cast<unsigned>(specs.size()));
    for (unsigned i = 1; i < count; ++i)
        pool.emplace_back(work);
    work();
    pool.clear();
    return failures;
}
