// textgen: checks the text table sources and writes them as C++.
// Usage: textgen <header out> <source out> <include of the data header> <language files...>
#include <cstdio>
#include <string>
#include <vector>

#include "LanguageFile.h"
#include "TableChecker.h"
#include "TableWriter.h"

namespace {
// Each language must hold the rows 0 to 768. Adding or removing a row in the language files means
// changing this number too.
constexpr int rowCount = 769;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <header out> <source out> <data header include> <language files...>\n",
                     argv[0]);
        return 2;
    }
    const std::string headerPath = argv[1];
    const std::string sourcePath = argv[2];
    const std::string dataInclude = argv[3];

    std::vector<std::string> errors;
    // At least one language, as argc is 5 or more here; the first one given becomes the reference
    // for the checks and the header.
    std::vector<LanguageFile> languages(static_cast<size_t>(argc - 4));
    // The result is not needed: problems of all files gather in errors, which decides below.
    for (size_t i = 0; i < languages.size(); ++i) languages[i].read(argv[4 + i], errors);
    // A line that failed to parse has left no row, so checking now would report row numbers that
    // are merely shifted.
    if (errors.empty()) TableChecker(rowCount).check(languages, errors);

    if (!errors.empty()) {
        for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "textgen: %zu problem(s) in the text table\n", errors.size());
        return 1;
    }
    // Reached only with a table free of reported problems, so a failed check leaves earlier output
    // as it was.
    if (!TableWriter::writeFile(headerPath, TableWriter::header(languages[0])) ||
        !TableWriter::writeFile(sourcePath, TableWriter::source(languages, dataInclude))) {
        std::fprintf(stderr, "textgen: cannot write %s or %s\n", headerPath.c_str(), sourcePath.c_str());
        return 1;
    }
    return 0;
}
