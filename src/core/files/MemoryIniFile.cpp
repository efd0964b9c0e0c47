/*
 * Turns ini text into nested maps of strings and back, converting to numbers and booleans only
 * when a value is asked for. The constructor loads and parses the file if it exists; the getters,
 * setters and read functions then work on the maps alone, and nothing reaches the disk until save
 * writes the result of text. The read functions store a missing default first, so a later save
 * lists the keys that were asked for. Lookups go through operator[], so even asking about an
 * unknown section creates it.
 */
#include "core/files/MemoryIniFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/files/DataFolders.h"
#include "core/engine/ErrorManager.h"
#include "core/files/FileManager.h"
#include "core/files/MemoryFile.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/CLocale.h"

namespace {
constexpr const char* kBlanks = " \t\r\n";

// Also drops the "\r" that a CR LF line keeps after the split at "\n". A line of blanks alone
// comes back empty, which parse skips.
std::string trimmed(const std::string& line)
{
    size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    size_t last = line.find_last_not_of(kBlanks);
    return line.substr(first, last - first + 1);
}

// The file manager's archive-or-disk rule decides; without an engine the name is a disk path.
bool exists(const std::string& name)
{
    if (qel && qel->pFileManager) return qel->pFileManager->exists(name);
    return fileExists(name);
}

// The number at the start of the text, as the getters read it; false when there is none or it
// does not fit (integers are read in 64 bits, so a value beyond 32 bits is seen as such).
bool leadingInteger(const std::string& text, long long& number)
{
    // end stays at the start of the text when no digits were found, and errno is cleared because a
    // successful strtoll leaves an old value there. "12abc" gives 12, "abc" gives false.
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && errno != ERANGE;
}

bool leadingDouble(const std::string& text, double& number)
{
    // strtod follows the locale's decimal sign: where that is a comma, "0.5" would stop after the
    // 0.
    platform::CLocaleScope cLocale;
    char* end = nullptr;
    errno = 0;
    number = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite turns away.
    return end != text.c_str() && errno != ERANGE && std::isfinite(number);
}
}  // namespace

MemoryIniFile::MemoryIniFile(const std::string& fileName) : fileName(fileName)
{
    // The existence test comes first because opening a missing file through the file manager is
    // fatal. The name is kept either way, so save can create the file.
    if (fileName.empty() || !exists(fileName)) return;
    MemoryFile file(fileName);
    if (file.pData) parse(std::string(reinterpret_cast<const char*>(file.pData), file.size));
}

void MemoryIniFile::parse(const std::string& text)
{
    sections.clear();
    std::string section;  // key lines before the first header belong to the empty name
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts: start then moves past the end of the text
        // and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            // No comment syntax: any line without "=" names a section, its ends dropped unchecked.
            section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            // Creates the section even if no keys follow, so text writes it out again.
            sections[section];
            continue;
        }
        // Only the first "=" splits: "a=b=c" stores "b=c" under "a". Blanks next to the "=" stay
        // part of the key or value.
        sections[section].emplace(line.substr(0, equals), line.substr(equals + 1));  // the first value counts
    }
}

bool MemoryIniFile::hasKey(const std::string& section, const std::string& key)
{
    const auto& keys = sections[section];
    return keys.find(key) != keys.end();
}

std::string MemoryIniFile::getString(const std::string& section, const std::string& key)
{
    const auto& keys = sections[section];
    auto found = keys.find(key);
    // The end iterator must not be dereferenced, so the return below relies on QEL_ERROR not
    // coming back.
    if (found == keys.end())
        QEL_ERROR("Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str());
    return found->second;
}

i32 MemoryIniFile::getInt(const std::string& section, const std::string& key)
{
    std::string value = getString(section, key);
    platform::CLocaleScope cLocale;
    int number = 0;
    // Trailing text is ignored and a value without a number counts as 0: "42px" gives 42, "abc"
    // gives 0.
    if (std::sscanf(value.c_str(), "%d", &number) != 1) return 0;
    return number;
}

double MemoryIniFile::getDouble(const std::string& section, const std::string& key)
{
    std::string value = getString(section, key);
    platform::CLocaleScope cLocale;
    double number = 0.0;
    if (std::sscanf(value.c_str(), "%lf", &number) != 1) return 0.0;
    return number;
}

bool MemoryIniFile::getBool(const std::string& section, const std::string& key)
{
    std::string value = getString(section, key);
    return !value.empty() && value[0] == 'Y';
}

void MemoryIniFile::setString(const std::string& section, const std::string& key, const std::string& value)
{
    // emplace leaves an existing key alone, so the old value has to go first for the new one to
    // count.
    removeKey(section, key);
    sections[section].emplace(key, value);
}

void MemoryIniFile::setInt(const std::string& section, const std::string& key, i32 value)
{
    setString(section, key, format("%d", value));
}

void MemoryIniFile::setDouble(const std::string& section, const std::string& key, double value)
{
    // Eight decimals are kept, so 0.1 is stored as "0.10000000" and anything nearer to zero than
    // 0.000000005 is stored as zero.
    setString(section, key, format("%.8lf", value));
}

void MemoryIniFile::setBool(const std::string& section, const std::string& key, bool value)
{
    setString(section, key, value ? "Yes" : "No");
}

void MemoryIniFile::removeKey(const std::string& section, const std::string& key)
{
    sections[section].erase(key);
}

// Sections and keys come out in the maps' sorted order, not in the order of the file that was
// read. Keys of the empty section are written under "[]", which parse turns back into the empty
// name.
std::string MemoryIniFile::text() const
{
    std::string out;
    for (const auto& [name, keys] : sections) {
        out += "[" + name + "]\r\n";
        for (const auto& [key, value] : keys) out += key + "=" + value + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool MemoryIniFile::save()
{
    return saveFileAtomically(fileName, text());
}

std::string MemoryIniFile::readString(const std::string& section, const std::string& key, const std::string& fallback)
{
    if (!hasKey(section, key)) setString(section, key, fallback);
    return getString(section, key);
}

i32 MemoryIniFile::readInt(const std::string& section, const std::string& key, i32 fallback)
{
    if (!hasKey(section, key)) setInt(section, key, fallback);
    return getInt(section, key);
}

double MemoryIniFile::readDouble(const std::string& section, const std::string& key, double fallback)
{
    // A default is read back from its stored text, so the caller gets it rounded to eight
    // decimals, the same value a later run will read from the file.
    if (!hasKey(section, key)) setDouble(section, key, fallback);
    return getDouble(section, key);
}

i32 MemoryIniFile::readIntWithin(const std::string& section, const std::string& key, i32 fallback, i32 lowest,
                                 i32 highest)
{
    if (!hasKey(section, key)) setInt(section, key, fallback);
    const std::string value = getString(section, key);
    long long number = 0;
    // The range is tested in 64 bits, before narrowing: "4294967297" would otherwise turn into 1
    // and could pass. The fallback is returned below without a test of its own, so callers must
    // pass one that lies in range.
    if (leadingInteger(value, number) && number >= lowest && number <= highest) return i32(number);
    QEL_LOG("Key '%s' in section '%s' holds '%s', not a number from %d to %d: using %d.", key.c_str(),
            section.c_str(), value.c_str(), lowest, highest, fallback);
    setInt(section, key, fallback);
    return fallback;
}

double MemoryIniFile::readDoubleWithin(const std::string& section, const std::string& key, double fallback,
                                       double lowest, double highest)
{
    if (!hasKey(section, key)) setDouble(section, key, fallback);
    const std::string value = getString(section, key);
    double number = 0.0;
    if (leadingDouble(value, number) && number >= lowest && number <= highest) return number;
    QEL_LOG("Key '%s' in section '%s' holds '%s', not a number from %g to %g: using %g.", key.c_str(),
            section.c_str(), value.c_str(), lowest, highest, fallback);
    setDouble(section, key, fallback);
    // Returned as given, unlike a missing key's default, which has gone through the eight-decimal
    // text.
    return fallback;
}

bool MemoryIniFile::readBool(const std::string& section, const std::string& key, bool fallback)
{
    if (!hasKey(section, key)) setBool(section, key, fallback);
    return getBool(section, key);
}
