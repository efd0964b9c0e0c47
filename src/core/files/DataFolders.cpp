#include "core/files/DataFolders.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "core/engine/Logger.h"
#include "core/engine/Qel.h"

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

std::vector<std::string>& pendingReports()
{
    static std::vector<std::string> lines;
    return lines;
}

// Said once per folder: at once on the error stream, since the log itself may live there, and in
// the log as soon as one is written.
void reportFolder(const std::string& path, const std::string& line)
{
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    const std::string logLine = "dataFolder(): " + line;
    if (qel && qel->pLogger)
        qel->pLogger->log("%s", logLine.c_str());
    else
        pendingReports().push_back(logLine);
}

// A lost save is said once per file: a full disk would otherwise repeat it at every save.
void reportFailedSave(const std::string& path, int error)
{
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    const std::string line = "Could not save '" + path + "': " + std::strerror(error) + ". The file is left as it was.";
    std::fprintf(stderr, "%s\n", line.c_str());
    if (qel && qel->pLogger) qel->pLogger->log("saveFileAtomically(): %s", line.c_str());
}

enum class Level { usable, refused, unusable };

// Creates a level of the data folder when it is missing and keeps it for the user alone. One that
// belongs to another user is refused; one that cannot hold anything (a link to nothing, a file in
// its place, the last level without write right) is said once, and nothing can be saved in it.
Level checkLevel(const std::string& path, bool lastLevel)
{
    createDirectory(path);
    if (!platform::keepFolderPrivate(path)) {
        reportFolder(path, "Not using the folder '" + path + "': it belongs to another user.");
        return Level::refused;
    }
    const std::string problem = platform::folderProblem(path, lastLevel);
    if (problem.empty()) return Level::usable;
    reportFolder(path, "Nothing can be saved in the folder '" + path + "': " + problem + ".");
    return Level::unusable;
}

// The maker, product and version levels below base, ending in "/"; "" when one is refused. Below an
// unusable level nothing more is created or said.
std::string levelsBelow(const std::string& base)
{
    std::string folder = base;
    bool checking = true;
    for (const char* level : {kMakerFolder, kProductFolder, kVersionFolder}) {
        folder += level;
        if (!checking) continue;
        const Level state = checkLevel(folder, level == kVersionFolder);
        if (state == Level::refused) return "";
        checking = state == Level::usable;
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
        return checkLevel(folder, true) == Level::refused ? "./" : folder + "/";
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

std::vector<std::string> takeFolderReports()
{
    std::vector<std::string> lines;
    lines.swap(pendingReports());
    return lines;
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
    if (platform::writeFileAtomically(path, bytes)) return true;
    reportFailedSave(path, errno);
    return false;
}
