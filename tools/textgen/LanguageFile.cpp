/*
 * Turns one language's source file into rows, kept in file order. The whole file is loaded and cut
 * at line ends; each line is split at its first two tabs, its number and key are checked, and its
 * text is decoded to Latin-1. A line that fails any step adds one message and no row, and reading
 * goes on, so a single run reports the problems of many lines. What the rows must have in common
 * across languages is left to TableChecker.
 */
#include "LanguageFile.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Returns 0 to 15, or -1 for any other character, so decodeText can use it both to test a digit
// and to get its value.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts names such as QUIT_2 but not 2QUIT or an empty key, since TableWriter makes C++
// constants from the keys. The casts matter: the cctype functions are undefined for negative char
// values.
bool isKeyName(const std::string& key)
{
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
    for (char c : key)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

}  // namespace

bool LanguageFile::read(const std::string& path, std::vector<std::string>& errors)
{
    filePath = path;
    // Cleared before the file is opened, so a failed read leaves no rows of an earlier one behind.
    rowList.clear();
    // Binary mode keeps the bytes as they are; a carriage return at a line's end then reaches
    // decodeText, which rejects it as a control character.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    const std::string data = content.str();
    if (!data.empty() && data.back() != '\n') errors.push_back(path + ": the last line has no line end");

    // The list may already hold problems of files read before, so success is judged by its growth.
    const size_t errorsBefore = errors.size();
    size_t start = 0;
    int lineNumber = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        parseLine(data.substr(start, end - start), ++lineNumber, errors);
        // Steps over the line end. For "a\n" start becomes 2, the size of the data, so a final
        // line end makes no extra empty line.
        start = end + 1;
    }
    return errors.size() == errorsBefore;
}

void LanguageFile::parseLine(const std::string& line, int lineNumber, std::vector<std::string>& errors)
{
    const std::string where = filePath + ":" + std::to_string(lineNumber) + ": ";
    const size_t tab1 = line.find('\t');
    // Only the first two tabs separate fields. A third one stays in the text and is refused there
    // as a control character.
    const size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) {
        errors.push_back(where + "expected \"<row>\\t<KEYNAME>\\t<text>\"");
        return;
    }
    TextRowSource row;
    row.line = lineNumber;
    const char* numberBegin = line.data();
    const char* numberEnd = line.data() + tab1;
    auto [parsedEnd, failure] = std::from_chars(numberBegin, numberEnd, row.number);
    // The number must fill the whole field: "12a" stops at the 'a' and fails, as does a value too
    // large for int. A negative number passes here and is caught by the row order check.
    if (failure != std::errc() || parsedEnd != numberEnd || tab1 == 0) {
        errors.push_back(where + "the row number is not a number");
        return;
    }
    // With "12\tQUIT\t..." the tabs are at 2 and 7, so 7 - 2 - 1 = 4 characters are taken from
    // index 3.
    row.key = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (!isKeyName(row.key)) {
        errors.push_back(where + "key name '" + row.key + "' is not made of capitals, digits and '_'");
        return;
    }
    std::string reason;
    if (!decodeText(line.substr(tab2 + 1), row.text, reason)) {
        errors.push_back(where + reason);
        return;
    }
    rowList.push_back(std::move(row));
}

// Walks the source one character or escape at a time. On failure latin1 holds just the part
// decoded so far, and reason says what stopped it.
bool LanguageFile::decodeText(const std::string& source, std::string& latin1, std::string& reason)
{
    latin1.clear();
    for (size_t i = 0; i < source.size();) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (c == '\\') {
            if (i + 1 < source.size() && source[i + 1] == '\\') {
                latin1 += '\\';
                i += 2;
                continue;
            }
            // The length test comes first so that no digit is read past the end. "\xE9" gives 14 *
            // 16 + 9 = 233. Any byte value can be written this way; TableChecker decides which
            // ones a row may hold.
            if (i + 3 < source.size() && source[i + 1] == 'x' && hexDigit(source[i + 2]) >= 0 &&
                hexDigit(source[i + 3]) >= 0) {
                latin1 += static_cast<char>(hexDigit(source[i + 2]) * 16 + hexDigit(source[i + 3]));
                i += 4;
                continue;
            }
            reason = "a backslash starts neither \"\\\\\" nor \"\\xHH\"";
            return false;
        }
        if (c < 0x20 || c == 0x7F) {
            reason = "control character in the text (write it as \\xHH)";
            return false;
        }
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
            ++i;
            continue;
        }
        // Two-byte UTF-8 sequences cover U+0080 to U+07FF; Latin-1 ends at U+00FF.
        if ((c & 0xE0) == 0xC0 && i + 1 < source.size() &&
            (static_cast<unsigned char>(source[i + 1]) & 0xC0) == 0x80) {
            // Joins five bits of the first byte and six of the second: C3 A9 gives (3 << 6) | 0x29
            // = 0xE9, an e with acute accent.
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(source[i + 1]) & 0x3Fu);
            // C1 81, for example, would give 0x41, a plain 'A' that UTF-8 must write as one byte.
            if (code < 0x80) {
                reason = "overlong UTF-8 sequence";
                return false;
            }
            if (code > 0xFF) {
                std::ostringstream text;
                text << "character U+" << std::hex << std::uppercase << code << " is not in Latin-1";
                reason = text.str();
                return false;
            }
            latin1 += static_cast<char>(code);
            i += 2;
            continue;
        }
        // Either a continuation byte with no lead byte before it, or a value that cannot begin a
        // UTF-8 sequence.
        if ((c & 0xC0) == 0x80 || c >= 0xF8) {
            reason = "invalid UTF-8";
            return false;
        }
        reason = "a character beyond Latin-1 (multi-byte UTF-8)";
        return false;
    }
    return true;
}
