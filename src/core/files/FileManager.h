#pragma once
// The single gate through which the engine reads its data files: by exact name from the mounted
// data archives, or from disk, by one fixed rule with no fallback between the two. Also writes the
// archives in creation mode and saves and loads the packed user-data files.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "core/files/FileEntry.h"
#include "core/Types.h"

class ClassInfo;
class FileStream;
class InputStream;

class FileManager {
public:
    FileManager();
    virtual ClassInfo* getClassInfo();
    // In creation mode the archives are written first.
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // The caller reads exactly *size bytes from the stream's current position.
    std::unique_ptr<InputStream> open(const std::string& name, u32* size = nullptr);
    bool exists(const std::string& name);
    // A missing file is fatal: "File '<name>' does not exist."
    void verifyFile(const std::string& name);
    void useWad(const std::string& wadPath);
    const FileEntry* findEntry(const std::string& name) const;

    // Packed user-data files named fileName in folder (with or without its last "/"), sealed with the file name and version. A
    // damaged file is moved aside to the first free "<name>.damaged", "<name>.damaged.1", ... (at
    // most MAX_DAMAGED_COPIES numbered ones); one that cannot be read at all is left in place and
    // not saved over for the life of this manager. saveBlob is false when the file was not written.
    bool saveBlob(u32 size, const std::string& folder, const std::string& fileName, const std::string& version,
                  const void* data);
    bool loadBlob(const std::string& folder, const std::string& fileName, const std::string& version, void* data,
                  u32 size);

    void saveAllWads();
    void saveSubWad(const std::string& wadPath);

    static ClassInfo classInfo;
    static constexpr i32 MAX_DAMAGED_COPIES = 9;

    bool bForceDisk = false;
    bool bCreateWad = false;
    std::unordered_map<std::string, FileEntry> directory;
    std::string currentWad;
    bool bUseWad = true;
    bool bCompress = false;

private:
    bool archiveMode() const { return bUseWad && !bForceDisk; }
    std::unique_ptr<InputStream> openDisk(const std::string& name, u32* size);
    std::unique_ptr<InputStream> openWad(const std::string& name, u32* size);
    std::unique_ptr<FileStream> openDiskStream(const std::string& name);
    bool existsDisk(const std::string& name) const;
    bool existsWad(const std::string& name) const;
    void verifyFileDisk(const std::string& name);
    void verifyFileWad(const std::string& name);
    void readArchiveDirectory(const std::string& wadPath);
    std::string readDiskFile(const std::string& name);
    // Moves a damaged save file aside; the log's note on where it went.
    std::string keepDamagedCopy(const std::string& path);

    std::set<std::string> keptAsFound;  // save files found unreadable, never written over
};
