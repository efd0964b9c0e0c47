/*
 * Turns catalog jobs into encoded files in two phases. A pool of threads in run makes the outputs
 * in memory, each in its job's slot, so their order follows the catalog whatever the thread
 * timing; write then puts them on disk one after another. If a job throws, run rethrows once the
 * pool has ended, so the caller gets no outputs to write.
 */
#include "Generator.h"

#include "JpegEncoder.h"
#include "SkinFile.h"
#include "TgaEncoder.h"

#include <atomic>
#include <exception>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {
void writeFile(const std::filesystem::path& path, const void* data, size_t size) {
    // The stream creates a missing file but not a missing folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

Generator::Output Generator::make(const AssetCatalog::Job& job) {
    Output out{job.path, job.place, {}, {}, {}, false};
    switch (job.encoding) {
        case AssetCatalog::Encoding::Text: {
            const std::string text = job.text();
            out.bytes.assign(text.begin(), text.end());
            // Leaves before the image steps, so isImage stays false and skinFile empty.
            return out;
        }
        case AssetCatalog::Encoding::Tga: out.art = job.draw(); out.bytes = TgaEncoder::encode(out.art.image); break;
        case AssetCatalog::Encoding::Jpeg: out.art = job.draw(); out.bytes = JpegEncoder::encode(out.art.image, 92); break;
    }
    out.isImage = true;
    if (out.art.needsSkinFile()) out.skinFile = SkinFile::format(out.art.skins);
    return out;
}

std::vector<Generator::Output> Generator::run(const AssetCatalog& catalog, unsigned threads) {
    const auto& jobs = catalog.jobs();
    std::vector<Output> outputs(jobs.size());
    std::atomic<size_t> nextJob{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        while (true) {
            // The atomic increment gives an index to one thread alone, and outputs already has its
            // full size, so the slots need no lock.
            const size_t i = nextJob++;
            if (i >= jobs.size()) return;
            try {
                outputs[i] = make(jobs[i]);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                // Keeps the first exception; the workers still go on with the remaining jobs.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // Comes after the joins: destroying a joinable std::thread ends the program.
    if (failure) std::rethrow_exception(failure);
    return outputs;
}

void Generator::write(const std::vector<Output>& outputs, const std::filesystem::path& stageDir,
                      const std::filesystem::path& diskDir) {
    for (const Output& o : outputs) {
        const auto& dir = o.place == AssetCatalog::Place::Archive ? stageDir : diskDir;
        writeFile(dir / o.path, o.bytes.data(), o.bytes.size());
        if (!o.skinFile.empty()) writeFile(dir / (o.path + ".ini"), o.skinFile.data(), o.skinFile.size());
    }
}
