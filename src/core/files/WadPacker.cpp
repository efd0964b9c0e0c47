/*
 * Builds one archive from all the regular files below a folder. packFolder first lists and checks
 * the names, then sorts them, feeds each file's bytes to a WadWriter and writes the finished
 * archive through a temporary file. Names are checked before any content is read, so a bad name
 * stops the run early. The whole archive is held in memory until it is written. A failed step puts
 * its message in error and ends the run.
 */
#include "core/files/WadPacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/files/WadFormat.h"
#include "core/files/WadWriter.h"

namespace fs = std::filesystem;

namespace {

struct Input {
    std::string name;
    fs::path path;
};

bool readWhole(const fs::path& path, std::vector<u8>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // assign replaces the old contents, so one vector can serve every input in turn; an empty file
    // gives an empty vector and still succeeds.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the output and renamed over it, so a failed run leaves any old archive intact.
bool writeAtomically(const fs::path& output, const std::vector<u8>& bytes)
{
    fs::path temp = output;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, as Windows may refuse to rename a
        // file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes out buffered bytes now, so that a full disk shows in the stream's state before it
        // is tested.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, output, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

bool fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

}  // namespace

bool WadPacker::packFolder(const std::string& outputName, const std::string& folder, std::string& error,
                           size_t* entryCount)
{
    const fs::path output = outputName;
    const fs::path root = folder;
    // The paths' texts are named strings: GCC 12 takes text put in front of a temporary string
    // for an overlapping copy and, optimising, stops the build with a false -Werror=restrict.
    const std::string rootName = root.string();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return fail(error, "'" + rootName + "' is not a folder");
    // An output inside DIR must not pack an older copy of itself.
    const fs::path outputCanonical = fs::weakly_canonical(output, ec);

    std::vector<Input> inputs;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) return fail(error, "cannot read '" + rootName + "': " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) return fail(error, "cannot read '" + rootName + "': " + ec.message());
        if (!it->is_regular_file(ec)) continue;
        if (fs::weakly_canonical(it->path(), ec) == outputCanonical) continue;
        // Entry names are relative to the folder and use forward slashes on every platform:
        // "data/gfx/a.png" packed from "data" becomes "gfx/a.png".
        std::string name = it->path().lexically_relative(root).generic_string();
        if (name.size() > WAD_MAX_NAME_LENGTH)
            return fail(error, "name '" + name + "' is longer than " + std::to_string(WAD_MAX_NAME_LENGTH) + " bytes");
        if (!WadWriter::nameFits(name)) return fail(error, "name '" + name + "' does not start with an ASCII character");
        inputs.push_back({std::move(name), it->path()});
    }
    // Directory order is unspecified, so sorting makes the order of the entries depend on the
    // names alone.
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });

    WadWriter writer(true);
    std::vector<u8> bytes;
    for (const Input& in : inputs) {
        const std::string inputName = in.path.string();
        if (!readWhole(in.path, bytes)) return fail(error, "cannot read '" + inputName + "'");
        if (!writer.addEntry(in.name, bytes.data(), bytes.size()))
            return fail(error, "'" + inputName + "' is too large for the archive");
    }

    std::vector<u8> archive;
    if (!writer.build(archive)) return fail(error, "the archive would be larger than 4 GB");
    if (!writeAtomically(output, archive)) return fail(error, "cannot write '" + outputName + "'");
    // Set only on success; after a failure the caller's variable keeps its old value.
    if (entryCount) *entryCount = writer.entryCount();
    return true;
}
