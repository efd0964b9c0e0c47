#pragma once
// File-system calls behind the engine's data-folder helpers. Everything created is for the user
// alone: folders 0700, files 0600; symbolic links planted where we write are not followed.
#include <string>
#include <string_view>

namespace platform {

// Creates one folder (0700); true only when it was newly created.
bool makeDirectory(const std::string& path);
// For an existing folder: false when it belongs to a user other than owner (it is left as it
// is); otherwise group and other rights are taken away and true returned. A missing folder
// gives true: there is nothing to refuse.
bool keepFolderPrivate(const std::string& path, unsigned owner);
// The same for the user the program runs as.
bool keepFolderPrivate(const std::string& path);
// Whether something exists at the path (a folder counts too).
bool pathExists(const std::string& path);
// Whether the path names an existing folder.
bool isDirectory(const std::string& path);
// Reads a whole regular file, refusing a symbolic link; false when it cannot be read.
bool readFile(const std::string& path, std::string& bytes);
// Writes the bytes to a new temporary file in the destination's folder, flushes it to the disk and
// renames it over the destination, so that a failure at any point leaves the old file as it was.
// On failure errno tells why.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
// Renames from to to unless something already exists at to; false when it does (or the rename fails).
bool renameWithoutReplacing(const std::string& from, const std::string& to);
// Why the folder at path cannot be used: missing, a link to nothing, something else in its place,
// and when files are to be kept in it, no write right for this process; "" when it is usable.
std::string folderProblem(const std::string& path, bool forFiles);
// The per-user data home: $XDG_DATA_HOME when absolute, else $HOME/.local/share; "" when neither
// is known.
std::string userDataHome();

}  // namespace platform
