#pragma once
// The engine's data folders and small file helpers. The per-user data folder holds the user
// configuration, saved settings and profiles, screenshots and crash copies; the log goes to the
// log folder (the same folder, except on a smart drive where it is the working folder).
#include <string>
#include <string_view>
#include <vector>

// The user data folder (true) or the log folder (false), ending in "/", created when missing. Its
// levels are kept for the user alone; one that belongs to another user is not used.
std::string dataFolder(bool userFolder);
// The lines said about unusable folders before a log existed, for the log to take over once.
std::vector<std::string> takeFolderReports();
// dataFolder(true).
std::string userDataFolder();
// The per-user application-data folder, created when missing; "." when it cannot be obtained.
std::string specialFolderPath();
// Whether something exists at the path (a folder counts too).
bool fileExists(const std::string& path);
// Copies a file over the destination; a failure is ignored.
void copyFile(const std::string& source, const std::string& destination);
// Creates the folder for the user alone when it does not exist; an existing folder is not changed.
void createDirectory(const std::string& path);
// Saves the bytes under path through a temporary file in the same folder renamed over the old file,
// so a crash or a full disk keeps the previous contents. False when nothing was replaced; the file
// and the reason are then said on the error stream and in the log, once per file.
bool saveFileAtomically(const std::string& path, std::string_view bytes);
