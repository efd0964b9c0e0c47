#include "core/files/DataFolders.h"

#include <stdlib.h>

#include <cstdio>
#include <set>

#include "platform/system/Files.h"

namespace {
constexpr const char* kMakerFolder = "/Ornavel studios";
constexpr const char* kProductFolder = "/ZK4";
constexpr const char* kVersionFolder = "/2.80int";

// A smart drive's application-data path counts only when it names an existing absolute folder.
const char* smartDrivePath()
{
    const char* path = ::getenv("U3_APP_DATA_PATH");
    if (!path || path[0] != '/' || !platform::isDirectory(path)) return nullptr;
    return path;
}

// Creates a level of the data folder when it is missing and keeps it for the user alone; false
// (said once on the error stream, since the log itself lives there) when it belongs to another user.
bool usableLevel(const std::string& path)
{
    createDirectory(path);
    if (platform::keepFolderPrivate(path)) return true;
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        std::fprintf(stderr, "Not using the folder '%s': it belongs to another user.\n", path.c_str());
    return false;
}

// The maker, product and version levels below base, ending in "/"; "" when one is refused.
std::string levelsBelow(const std::string& base)
{
    std::string folder = base;
    for (const char* level : {kMakerFolder, kProductFolder, kVersionFolder}) {
        folder += level;
        if (!usableLevel(folder)) return "";
    }
    return folder + "/";
}

// Creates the missing levels of an absolute path, one by one.
void createParents(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        createDirectory(path.substr(0, slash));
    createDirectory(path);
}
}  // namespace

std::string dataFolder(bool userFolder)
{
    if (const char* smartDrive = smartDrivePath()) {
        if (!userFolder) return "./";
        std::string folder = std::string(smartDrive) + kVersionFolder;
        return usableLevel(folder) ? folder + "/" : "./";
    }
    // A refused folder is treated like a data home that cannot be obtained: the levels go below
    // the working folder instead, or into it.
    std::string folder = levelsBelow(specialFolderPath());
    if (folder.empty()) folder = levelsBelow(".");
    return folder.empty() ? "./" : folder;
}

std::string userDataFolder()
{
    return dataFolder(true);
}

std::string specialFolderPath()
{
    std::string home = platform::userDataHome();
    if (home.empty()) return ".";
    createParents(home);
    if (!platform::isDirectory(home)) return ".";
    return home;
}

bool fileExists(const std::string& path)
{
    return platform::pathExists(path);
}

void copyFile(const std::string& source, const std::string& destination)
{
    std::string bytes;
    if (platform::readFile(source, bytes)) platform::writeFileAtomically(destination, bytes);
}

void createDirectory(const std::string& path)
{
    platform::makeDirectory(path);
}

bool saveFileAtomically(const std::string& path, std::string_view bytes)
{
    return platform::writeFileAtomically(path, bytes);
}
