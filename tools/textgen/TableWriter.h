#pragma once
// Writes the checked table as C++: a header of row constants named after the key names and a
// source holding every text as a Latin-1 string literal in static storage.
#include <string>
#include <vector>

#include "LanguageFile.h"

class TableWriter {
public:
    // The constant for a key name: the key itself, unless it is a name the language reserves.
    static std::string constantName(const std::string& key);
    // A C++ string literal of Latin-1 bytes; bytes outside printable ASCII become octal escapes.
    static std::string literal(const std::string& latin1);

    static std::string header(const LanguageFile& reference);
    static std::string source(const std::vector<LanguageFile>& languages, const std::string& headerInclude);
    static bool writeFile(const std::string& path, const std::string& content);
};
