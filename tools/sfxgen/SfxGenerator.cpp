/*
 * Renders catalogue entries to Ogg bytes and writes them to disk with several threads. The workers
 * share one atomic job counter and a list of failures behind a mutex. An error ends only its own
 * job, and the list is returned after all workers have finished.
 */
#include "SfxGenerator.h"

#include "OggVorbisEncoder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

std::vector<std::uint8_t> SfxGenerator::renderFile(const SoundSpec& sound)
{
    const PcmBuffer pcm = sound.render(sound.rate);
    // Catches a render function that disagrees with its catalogue entry before anything is
    // encoded.
    if (pcm.rate != sound.rate || pcm.channels != sound.channels)
        throw std::logic_error("synthesis returned another format than the catalogue names");
    return OggVorbisEncoder(sound.quality).encode(pcm, sound.path);
}

std::vector<std::string> SfxGenerator::generate(const std::filesystem::path& outputDir, std::vector<const SoundSpec*> specs) const
{
    // Longest jobs first, so the music does not start last and leave the other threads idle.
    std::stable_sort(specs.begin(), specs.end(), [](const SoundSpec* a, const SoundSpec* b) { return a->cost > b->cost; });

    std::atomic<std::size_t> nextJob{0};
    std::mutex failureLock;
    std::vector<std::string> failures;

    auto work = [&] {
        // Each increment hands out an index once, so no two workers take the same entry.
        for (std::size_t job = nextJob++; job < specs.size(); job = nextJob++) {
            const SoundSpec& sound = *specs[job];
            try {
                const std::vector<std::uint8_t> bytes = renderFile(sound);
                const std::filesystem::path target = outputDir / sound.path;
                std::filesystem::create_directories(target.parent_path());
                std::ofstream file(target, std::ios::binary | std::ios::trunc);
                file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                if (!file)
                    throw std::runtime_error("cannot write " + target.string());
            } catch (const std::exception& e) {
                std::lock_guard lock(failureLock);
                failures.push_back(std::string(sound.path) + ": " + e.what());
            }
        }
    };

    std::vector<std::jthread> pool;
    const unsigned count = std::min<unsigned>(threads, static_cast<unsigned>(specs.size()));
    // Starts at 1 because the calling thread works too. With no specs, no thread starts and work
    // returns at once.
    for (unsigned i = 1; i < count; ++i)
        pool.emplace_back(work);
    work();
    // Clearing the pool joins the threads; failures must not be returned while a worker could
    // still append to it.
    pool.clear();
    return failures;
}
