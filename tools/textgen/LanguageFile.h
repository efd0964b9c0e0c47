#pragma once
// One language's rows as read from its UTF-8 source: "<row>\t<KEYNAME>\t<text>" per line, the
// text decoded to the single-byte Latin-1 form the engine draws.
#include <string>
#include <vector>

struct TextRowSource {
    int number = 0;
    int line = 0;       // line in the source file, for messages
    std::string key;
    std::string text;   // Latin-1 bytes
};

class LanguageFile {
public:
    // Reads and decodes the file; every problem found is appended to errors as "file:line: text".
    bool read(const std::string& path, std::vector<std::string>& errors);

    const std::string& path() const { return filePath; }
    const std::vector<TextRowSource>& rows() const { return rowList; }

private:
    void parseLine(const std::string& line, int lineNumber, std::vector<std::string>& errors);
    // UTF-8 with the escapes "\xHH" and "\\" to Latin-1; false with a reason when it cannot be.
    static bool decodeText(const std::string& source, std::string& latin1, std::string& reason);

    std::string filePath;
    std::vector<TextRowSource> rowList;
};
