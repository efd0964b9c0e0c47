#pragma once
// The rules every language of the table keeps, so that a row reads the same way to the code in
// every language: the same rows and keys, formatting fields, icons and line breaks.
#include <string>
#include <vector>

#include "LanguageFile.h"

class TableChecker {
public:
    explicit TableChecker(int rowCount) : expectedRows(rowCount) {}

    // The first language is the reference for keys, fields and icons. Problems go to errors.
    void check(const std::vector<LanguageFile>& languages, std::vector<std::string>& errors) const;

private:
    void checkRowNumbers(const LanguageFile& language, std::vector<std::string>& errors) const;
    static void checkBytes(const LanguageFile& language, const TextRowSource& row, std::vector<std::string>& errors);
    static void checkAgainstReference(const LanguageFile& language, const TextRowSource& row,
                                      const TextRowSource& reference, std::vector<std::string>& errors);

    int expectedRows;
};
