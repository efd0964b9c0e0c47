/*
 * Makes a uniquely named folder and deletes it again, and moves whole files to and from strings in
 * binary mode, so no line end is converted.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zk4test.XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    root = pattern;
}

TempFolder::~TempFolder()
{
    // Takes the error, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
