/*
 * Works out where the program keeps its data and wraps the platform layer's file calls.
 * dataFolder() picks a base folder, creates the levels below it one at a time and returns the path
 * with a trailing slash, so callers can append a file name directly.
 */
#include "core/DataFolders.h"

#include <stdlib.h>

#include "platform/Files.h"

namespace {
constexpr const char* kMakerFolder = "/Ornavel studios";
constexpr const char* kProductFolder = "/ZK4";
constexpr const char* kVersionFolder = "/2.80int";

// A smart drive's application-data path counts only when it names an existing absolute folder.
const char* smartDrivePath()
{
    const char* path = ::getenv("U3_APP_DATA_PATH");
    // Tests run left to right: path[0] is read only after the null check, and an empty value fails
    // the '/' test.
    if (!path || path[0] != '/' || !platform::isDirectory(path)) return nullptr;
    return path;
}

// Creates the missing levels of an absolute path, one by one.
void createParents(const std::string& path)
{
    // The search starts at 1 to skip the root slash: "/home/a/b" creates "/home", "/home/a", then
    // the full path.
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
        createDirectory(folder);
        return folder + "/";
    }
    std::string folder = specialFolderPath() + kMakerFolder;
    createDirectory(folder);
    folder += kProductFolder;
    createDirectory(folder);
    folder += kVersionFolder;
    createDirectory(folder);
    return folder + "/";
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
    // Creation reports nothing here, so the folder is tested again before it is trusted as a base.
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
