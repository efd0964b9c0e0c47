/*
 * Serves data files by exact name, either from disk or through a directory that maps each name to
 * its place in a mounted archive. In creation mode the same directory works the other way: disk
 * opens record names under the current archive, and saving reads those files again, writes each
 * archive and empties its entries. Packed user-data files bypass the directory. Saving and loading
 * them share a key made from file name and version, and a set of paths that must not be
 * overwritten.
 */
#include "core/files/FileManager.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/objects/ClassInfo.h"
#include "core/files/DataFolders.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/files/FileStream.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryStream.h"
#include "core/files/PackedFile.h"
#include "core/engine/Qel.h"
#include "core/files/WadFormat.h"
#include "core/files/WadReader.h"
#include "core/files/WadWriter.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"

QEL_REGISTER_CLASS(FileManager, FileManager, nullptr);

namespace {

u8 randomFiller(void*)
{
    return u8(platform::random() % 255);
}

// The data folders end in "/" already; a second one would show in every path logged.
std::string pathIn(const std::string& folder, const std::string& fileName)
{
    // "./" with "a" gives "./a", and "./x" with "a" gives "./x/a".
    return !folder.empty() && folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

}  // namespace

FileManager::FileManager()
{
    QEL_LOG("Starting...");
    if (bCreateWad) QEL_ASSERT(!bUseWad);
}

ClassInfo* FileManager::getClassInfo()
{
    return &classInfo;
}

FileManager::~FileManager()
{
    if (bCreateWad) saveAllWads();
}

std::unique_ptr<InputStream> FileManager::open(const std::string& name, u32* size)
{
    return archiveMode() ? openWad(name, size) : openDisk(name, size);
}

bool FileManager::exists(const std::string& name)
{
    return archiveMode() ? existsWad(name) : existsDisk(name);
}

void FileManager::verifyFile(const std::string& name)
{
    if (archiveMode())
        verifyFileWad(name);
    else
        verifyFileDisk(name);
}

const FileEntry* FileManager::findEntry(const std::string& name) const
{
    auto it = directory.find(name);
    return it == directory.end() ? nullptr : &it->second;
}

bool FileManager::existsDisk(const std::string& name) const
{
    return fileExists(name);
}

bool FileManager::existsWad(const std::string& name) const
{
    return directory.count(name) != 0;
}

void FileManager::verifyFileDisk(const std::string& name)
{
    if (!existsDisk(name)) QEL_ERROR("%s", ("File '" + name + "' does not exist.").c_str());
}

void FileManager::verifyFileWad(const std::string& name)
{
    if (!existsWad(name)) QEL_ERROR("%s", ("File '" + name + "' does not exist.").c_str());
}

std::unique_ptr<FileStream> FileManager::openDiskStream(const std::string& name)
{
    verifyFileDisk(name);
    std::unique_ptr<FileStream> f = std::make_unique<FileStream>(name, FILESTREAM_READ);
    // A file that is there but cannot be read stops the program, saying which file and why.
    if (!f->bOk) QEL_ERROR("File '%s' cannot be read: %s.", name.c_str(), f->failure.c_str());
    return f;
}

std::unique_ptr<InputStream> FileManager::openDisk(const std::string& name, u32* size)
{
    std::unique_ptr<FileStream> f = openDiskStream(name);
    if (size) *size = u32(f->size);
    // In creation mode, opening a file is what enlists it for the archive. Offset 0 and equal
    // sizes are provisional, since the real values are worked out by the writer at saving time. A
    // name already listed stays with the archive it was first recorded under.
    if (bCreateWad && !bForceDisk) {
        if (directory.count(name))
            QEL_LOG("Skipping already existing file '%s' in wad creation.", name.c_str());
        else
            directory[name] = FileEntry{name, currentWad, 0, u32(f->size), u32(f->size)};
    }
    return f;
}

std::unique_ptr<InputStream> FileManager::openWad(const std::string& name, u32* size)
{
    verifyFileWad(name);
    // The check above has to come first, because indexing the map with an unknown name would add
    // an empty entry. The entry is copied, so later changes to the directory do not affect this
    // read.
    const FileEntry entry = directory[name];
    std::unique_ptr<FileStream> f = openDiskStream(entry.wadName);
    // The archive was checked when it was mounted; a file changed since then must still not be read past its end.
    QEL_ASSERT(f->seek(i32(entry.offset)) && u64(entry.offset) + entry.storedSize <= u64(f->size));
    if (size) *size = entry.uncompressedSize;
    // Equal sizes mean the data is stored raw, and the archive's own stream is returned,
    // positioned at the entry. It does not end where the entry ends, so the caller must stop after
    // the reported size.
    if (entry.storedSize == entry.uncompressedSize) return f;

    uLong compressedSize = entry.storedSize;
    // At least one byte is allocated so that zlib gets a real pointer even for an entry with no
    // stored bytes.
    std::vector<u8> compressed(std::max<uLong>(compressedSize, 1));
    Bytef* compressedData = compressed.data();
    QEL_ASSERT(f->read(compressedData, i32(compressedSize)) == i32(compressedSize));
    f.reset();

    const uLongf correctUncompressedSize = entry.uncompressedSize;
    std::unique_ptr<MemoryStream> m = std::make_unique<MemoryStream>(i32(correctUncompressedSize));
    u8 none = 0;
    // An entry that should unpack to nothing still needs a valid target, so it gets this one spare
    // byte with a stated capacity of 0.
    Bytef* uncompressedData = correctUncompressedSize ? m->data() : &none;
    uLongf uncompressedSize = correctUncompressedSize;
    // On entry uncompressedSize is the room available, and on return it is the number of bytes
    // produced. Data that needs more room fails here; data that comes out shorter is caught by the
    // comparison below.
    QEL_ASSERT(uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK);
    QEL_ASSERT(correctUncompressedSize==uncompressedSize);
    return m;
}

void FileManager::useWad(const std::string& wadPath)
{
    // Set before the early returns because creation mode mounts nothing but still needs to know
    // which archive newly opened files belong to.
    currentWad = wadPath;
    if (bCreateWad || !bUseWad) return;
    if (directory.count(wadPath)) return;
    // The marker makes a second call for the same archive return early. It goes in before the
    // records are read, so a record bearing the archive's own path cannot replace it.
    directory[wadPath] = FileEntry{wadPath, wadPath, 0, 0, 0};
    readArchiveDirectory(wadPath);
}

void FileManager::readArchiveDirectory(const std::string& wadPath)
{
    std::unique_ptr<FileStream> f = openDiskStream(wadPath);
    const u64 archiveSize = u64(f->size);
    u8 header[WAD_HEADER_SIZE] = {};
    if (f->read(header, WAD_HEADER_SIZE) != i32(WAD_HEADER_SIZE))
        QEL_ERROR("Archive '%s' is damaged: %s.", wadPath.c_str(), "shorter than its header");
    WadReader::Header h = WadReader::parseHeader(header);
    const u32 wadVersion = h.version;
    QEL_ASSERT(wadVersion==WAD_VERSION);
    // The count comes from the file, so it is checked against the archive's size before a buffer
    // is sized from it.
    if (const char* why = WadReader::checkCount(h.count, archiveSize))
        QEL_ERROR("Archive '%s' is damaged: %s.", wadPath.c_str(), why);
    if (h.count <= 0) return;

    std::vector<u8> records(size_t(h.count) * WAD_RECORD_SIZE);
    if (f->read(records.data(), i32(records.size())) != i32(records.size()))
        QEL_ERROR("Archive '%s' is damaged: %s.", wadPath.c_str(), "directory cannot be read");
    std::vector<WadRecord> parsed;
    if (const char* why = WadReader::parseRecords(records.data(), h.count, archiveSize, parsed))
        QEL_ERROR("Archive '%s' is damaged: %s.", wadPath.c_str(), why);

    const bool debugMode = qel && !qel->bRelease;
    for (WadRecord& r : parsed) {
        // The first archive that names a file wins; a later record of the same name is dropped.
        directory.emplace(r.name, FileEntry{r.name, wadPath, r.offset, r.uncompressedSize, r.storedSize});
        if (debugMode)
            QEL_LOG("%s WAD contents: %s @ %d (%d/%d bytes) %s", wadPath.c_str(), r.name.c_str(), i32(r.offset),
                    i32(r.storedSize), i32(r.uncompressedSize), r.isCompressed() ? "COMPRESSED" : "OK");
    }
}

std::string FileManager::readDiskFile(const std::string& name)
{
    // Forcing disk mode makes open() bypass the archives and also keeps creation mode from
    // enlisting the file again. The earlier value is put back, so a caller that had already forced
    // disk mode keeps it.
    const bool wasForced = bForceDisk;
    bForceDisk = true;
    u32 size = 0;
    std::unique_ptr<InputStream> in = open(name, &size);
    bForceDisk = wasForced;
    std::string bytes(size, '\0');
    QEL_ASSERT(in->read(bytes.data(), i32(size)) == i32(size));
    return bytes;
}

// Each pass removes at least the entry it started from, even when the archive could not be
// written, so the loop ends.
void FileManager::saveAllWads()
{
    while (!directory.empty()) saveSubWad(directory.begin()->second.wadName);
}

void FileManager::saveSubWad(const std::string& wadPath)
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : directory)
        if (entry.wadName == wadPath) names.push_back(name);
    // The map's order is not fixed; sorting gives the same entry order for the same set of names.
    std::sort(names.begin(), names.end());
    QEL_LOG("Writing: WAD %s (%d entries).", wadPath.c_str(), i32(names.size()));

    // Records first (with the compression decision), then the data in the same order.
    WadWriter writer(bCompress);
    // Holds only the names the writer accepted, so index i here matches record i there. Using
    // names instead would shift the log lines after the first file left out.
    std::vector<std::string> written;
    for (const std::string& name : names) {
        std::string bytes = readDiskFile(name);
        if (!writer.addEntry(name, reinterpret_cast<const u8*>(bytes.data()), bytes.size())) {
            QEL_LOG("Name does not fit the archive, file %s left out", name.c_str());
            continue;
        }
        written.push_back(name);
        if (bCompress && !writer.record(writer.entryCount() - 1).isCompressed())
            QEL_LOG("Compression NOT worth it for file %s", name.c_str());
    }
    for (size_t i = 0; i < written.size(); i++)
        QEL_LOG("Writing: %s (%d bytes).", written[i].c_str(), i32(writer.record(i).uncompressedSize));
    std::vector<u8> archive;
    if (!writer.build(archive, randomFiller, nullptr))
        QEL_LOG("WAD %s is too large for its format and was not written.", wadPath.c_str());
    else if (!saveFileAtomically(wadPath, std::string_view(reinterpret_cast<const char*>(archive.data()), archive.size())))
        QEL_LOG("WAD %s could not be written.", wadPath.c_str());
    // Entries go whether or not the archive was written, including files left out. When called
    // from saveAllWads, wadPath refers to a string inside one of these entries, so it must not be
    // used once erasing begins.
    for (const std::string& name : names) directory.erase(name);
}

bool FileManager::saveBlob(u32 size, const std::string& folder, const std::string& fileName,
                           const std::string& version, const void* data)
{
    if (size == 0) return true;
    const std::string path = pathIn(folder, fileName);
    if (keptAsFound.count(path)) {
        QEL_LOG("Not saving '%s': the file there could not be read and is left as it was.", path.c_str());
        return false;
    }
    PackedFile packed;
    // loadBlob must build its key in the same way, or files saved here would no longer be
    // accepted.
    if (!packed.pack(data, size, hashString(fileName + version))) return false;
    return packed.writeFile(path);
}

bool FileManager::loadBlob(const std::string& folder, const std::string& fileName, const std::string& version,
                           void* data, u32 size)
{
    if (size == 0) return true;
    const std::string path = pathIn(folder, fileName);
    // A file that does not exist yet is an ordinary case: nothing is logged or moved aside.
    if (!fileExists(path)) return false;
    PackedFile packed;
    if (packed.readFile(path, hashString(fileName + version), size)) {
        // The caller's buffer is written only after the whole file has been accepted, so after a
        // false result it still holds what it held before, such as defaults.
        std::copy(packed.pData, packed.pData + size, static_cast<u8*>(data));
        return true;
    }
    if (packed.bUnreadable) {
        // Not damage: the player's file may be fine, only out of reach. It stays as it is, unsaved over.
        if (!keptAsFound.insert(path).second) return false;
        // Reached only the first time a path is found unreadable; later loads return above without
        // repeating the message.
        const std::string line = "Not using '" + path + "': " + packed.failure + ". It is left as it is and not saved over.";
        QEL_LOG("%s", line.c_str());
        std::fprintf(stderr, "%s\n", line.c_str());
    } else {
        QEL_LOG("Rejected '%s': %s.%s", path.c_str(), packed.failure, keepDamagedCopy(path).c_str());
    }
    return false;
}

std::string FileManager::keepDamagedCopy(const std::string& path)
{
    // The defaults take its place at the next save; the damaged file is kept aside under a free
    // name, never over an earlier copy.
    for (i32 n = 0; n <= MAX_DAMAGED_COPIES; n++) {
        // Built in steps: GCC 12 takes "." put in front of the temporary number for an overlapping
        // copy and, optimising, stops the build with a false -Werror=restrict.
        std::string kept = path + ".damaged";
        // The first try is "x.damaged", then "x.damaged.1" up to "x.damaged.9", ten names in all.
        if (n > 0) {
            kept += '.';
            kept += std::to_string(n);
        }
        if (platform::renameWithoutReplacing(path, kept)) return " It was kept as '" + kept + "'.";
        // Only a taken name is worth another try. Any other failure would not be cured by a
        // different number, so the search ends with the file still at its own path and no note for
        // the log.
        if (errno != EEXIST) return "";
    }
    return format(" No further copy is kept: '.damaged' to '.damaged.%d' are all taken.", MAX_DAMAGED_COPIES);
}
