/*
 * Compares the languages row by row, with the first one as the reference. Row numbers are checked
 * in every file first, and the rest runs only if they are all right, because rows are then paired
 * by index. After that the reference's keys must be unique, and each row is tested alone for its
 * bytes, fields and line breaks, then against the reference row of the same index. The helpers
 * above the class reduce a text to its fields or icons, which are compared as lists, and word the
 * messages.
 */
#include "TableChecker.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Icons of the font textures that the table may use (Quit/Cancel, four arrows, Back, Next).
constexpr unsigned char iconBytes[] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A};
// No field is the beginning of another, so at most one matches at a given '%' and their order here
// is free.
constexpr const char* formattingFields[] = {"%.2lf", "%s", "%d"};

// Rows with a rule of their own, by key name.
const std::string lineBreakRow = "CHANGELANGUAGETEXT";
const std::string separatorRow = "THOUSANDSEPARATOR";
// English leads "Cancel" with the Quit icon; the other languages show the bare word.
const std::string iconOptionalRow = "CANCEL";

std::string where(const LanguageFile& language, const TextRowSource& row)
{
    return language.path() + ":" + std::to_string(row.line) + ": row " + std::to_string(row.number) + " (" +
           row.key + "): ";
}

std::string hexByte(unsigned char c)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", c);
    return text;
}

// The formatting fields in order of appearance; an unknown field is reported as "?".
std::vector<std::string> fieldsOf(const std::string& text)
{
    std::vector<std::string> fields;
    // The search resumes one character after each '%', so "%s of %d" gives "%s" and "%d", while
    // "%%" gives "?" twice.
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        std::string found = "?";
        for (const char* field : formattingFields)
            if (text.compare(i, std::char_traits<char>::length(field), field) == 0) found = field;
        fields.push_back(found);
    }
    return fields;
}

// Collects every byte below 0x20 in order, whether or not the font has an icon for it; checkBytes
// judges that.
std::string iconsOf(const std::string& text)
{
    std::string icons;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20) icons += c;
    return icons;
}

// Appended piece by piece: GCC 12 takes a prefix added in front of a temporary string for an
// overlapping copy and, optimising, stops the build with a false -Werror=restrict.
std::string join(const std::vector<std::string>& parts)
{
    std::string all;
    for (const auto& part : parts) {
        if (!all.empty()) all += ' ';
        all += part;
    }
    // An empty list reads as "none", so a message still says something after "expected".
    return all.empty() ? "none" : all;
}

std::string describeIcons(const std::string& icons)
{
    std::vector<std::string> bytes;
    for (char c : icons) bytes.push_back(hexByte(static_cast<unsigned char>(c)));
    return join(bytes);
}

}  // namespace

// Expects errors to be empty on entry: problems already in the list would end the check after the
// row numbers.
void TableChecker::check(const std::vector<LanguageFile>& languages, std::vector<std::string>& errors) const
{
    if (languages.empty()) return;
    for (const auto& language : languages) checkRowNumbers(language, errors);
    if (!errors.empty()) return;  // the row-by-row comparison needs complete, ordered files

    std::set<std::string> keys;
    // Checking the reference is enough, since every other language must repeat its keys row for
    // row.
    for (const auto& row : languages[0].rows())
        if (!keys.insert(row.key).second) errors.push_back(where(languages[0], row) + "the key name is used twice");

    for (const auto& language : languages)
        for (size_t i = 0; i < language.rows().size(); ++i) {
            const auto& row = language.rows()[i];
            checkBytes(language, row, errors);
            // The index is valid in the reference because every language was found to have exactly
            // expectedRows rows. The reference is also compared with itself, which finds nothing.
            checkAgainstReference(language, row, languages[0].rows()[i], errors);
        }
}

// Rows count from 0 without gaps. With the numbers 0, 1, 3 the third row is reported as "expected
// row 2 here", and the check stops there, because one missing row would put all later ones out of
// step.
void TableChecker::checkRowNumbers(const LanguageFile& language, std::vector<std::string>& errors) const
{
    const auto& rows = language.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number != static_cast<int>(i)) {
            errors.push_back(where(language, rows[i]) + "expected row " + std::to_string(i) + " here");
            return;
        }
    // Gaps and repeats have returned above, so this finds rows missing or added at the end.
    if (static_cast<int>(rows.size()) != expectedRows)
        errors.push_back(language.path() + ": " + std::to_string(rows.size()) + " rows, expected " +
                         std::to_string(expectedRows));
}

// The rules a row must keep on its own. Checking goes on after a problem, so one row can give
// several messages.
void TableChecker::checkBytes(const LanguageFile& language, const TextRowSource& row, std::vector<std::string>& errors)
{
    for (char c : row.text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // These values are control codes in Latin-1. They pass decodeText, either as a \xHH escape
        // or as a two-byte sequence such as C2 80.
        if (byte >= 0x80 && byte <= 0x9F)
            errors.push_back(where(language, row) + "byte " + hexByte(byte) + " is no Latin-1 letter");
        if (byte == 0x7F) errors.push_back(where(language, row) + "byte 0x7F is no Latin-1 letter");
        if (byte < 0x20 && std::find(std::begin(iconBytes), std::end(iconBytes), byte) == std::end(iconBytes))
            errors.push_back(where(language, row) + "byte " + hexByte(byte) + " is not one of the font's icons");
    }
    const auto fields = fieldsOf(row.text);
    if (std::count(fields.begin(), fields.end(), "?") > 0)
        errors.push_back(where(language, row) + "a '%' that starts none of %s, %d, %.2lf");

    const auto breaks = std::count(row.text.begin(), row.text.end(), '|');
    // The one row named by lineBreakRow needs a single '|'; in all other rows the character is
    // refused.
    if (row.key == lineBreakRow ? breaks != 1 : breaks != 0)
        errors.push_back(where(language, row) + (row.key == lineBreakRow ? "needs exactly one '|'"
                                                                          : "'|' belongs only in " + lineBreakRow));
    if (row.key == separatorRow && row.text.size() != 1)
        errors.push_back(where(language, row) + "the thousands separator must be one character");
}

void TableChecker::checkAgainstReference(const LanguageFile& language, const TextRowSource& row,
                                         const TextRowSource& reference, std::vector<std::string>& errors)
{
    // With different keys the two rows are different texts, so comparing their fields and icons
    // would only add misleading messages.
    if (row.key != reference.key) {
        errors.push_back(where(language, row) + "key name differs from '" + reference.key + "'");
        return;
    }
    // Order counts as well as number: "%d %s" does not match "%s %d".
    if (fieldsOf(row.text) != fieldsOf(reference.text))
        errors.push_back(where(language, row) + "formatting fields " + join(fieldsOf(row.text)) + ", expected " +
                         join(fieldsOf(reference.text)));
    const std::string icons = iconsOf(row.text);
    // Excuses only a complete lack of icons; a wrong icon in this row is still reported.
    const bool iconsMayBeDropped = row.key == iconOptionalRow && icons.empty();
    if (icons != iconsOf(reference.text) && !iconsMayBeDropped)
        errors.push_back(where(language, row) + "icon bytes " + describeIcons(icons) + ", expected " +
                         describeIcons(iconsOf(reference.text)));
}
