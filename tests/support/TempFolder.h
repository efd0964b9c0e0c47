#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    // The folder's path joined with name, as a string.
    std::string file(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
};

// Reads a whole file into a string ("" when it cannot be read).
std::string readWholeFile(const std::string& path);
// Writes a string to a file, replacing it.
void writeWholeFile(const std::string& path, const std::string& bytes);
