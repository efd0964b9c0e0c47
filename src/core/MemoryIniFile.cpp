/*
 * Keeps an INI file in memory as sections of key and value strings. The constructor loads and
 * parses the file if it exists, the typed getters and setters convert to and from those strings,
 * and save() writes the whole text back. Changes stay in memory until save() is called. The read
 * functions store their fallback for a missing key first, so the getter they then call finds it.
 */
#include "core/MemoryIniFile.h"

#include <cstdio>

#include "core/DataFolders.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/MemoryFile.h"
#include "core/Formatting.h"
#include "core/Qel.h"
#include "platform/CLocale.h"

namespace {
constexpr const char* kBlanks = " \t\r\n";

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
}  // namespace

MemoryIniFile::MemoryIniFile(const std::string& fileName) : fileName(fileName)
{
    // A missing file is no error: the object starts empty and keeps the name for save().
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
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            // No comment syntax: any line without "=" names a section, its ends dropped unchecked.
            section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            // Indexing alone creates the section, so a header without keys survives a load and
            // save.
            sections[section];
            continue;
        }
        // Splits at the first "=" only: "a=b=c" gives key "a" and value "b=c". Blanks next to the
        // "=" stay part of the key or value.
        sections[section].emplace(line.substr(0, equals), line.substr(equals + 1));  // the first value counts
    }
}

bool MemoryIniFile::hasKey(const std::string& section, const std::string& key)
{
    // Indexing adds an absent section, which is why this lookup cannot be const.
    const auto& keys = sections[section];
    return keys.find(key) != keys.end();
}

std::string MemoryIniFile::getString(const std::string& section, const std::string& key)
{
    const auto& keys = sections[section];
    auto found = keys.find(key);
    // A missing key ends the process, so callers unsure of a key test hasKey() first or use a read
    // function.
    if (found == keys.end())
        QEL_ERROR("Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str());
    return found->second;
}

i32 MemoryIniFile::getInt(const std::string& section, const std::string& key)
{
    std::string value = getString(section, key);
    // Number parsing follows the process locale; the scope object must live until sscanf is done.
    platform::CLocaleScope cLocale;
    int number = 0;
    // Leading digits are enough: "12abc" gives 12, while "abc" or an empty value gives 0.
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
    // Only the first character counts, and in upper case: "Yes" and "Y" are true, "yes" and "1"
    // are false.
    return !value.empty() && value[0] == 'Y';
}

void MemoryIniFile::setString(const std::string& section, const std::string& key, const std::string& value)
{
    // The old entry must go first, because emplace leaves an existing key unchanged.
    removeKey(section, key);
    sections[section].emplace(key, value);
}

void MemoryIniFile::setInt(const std::string& section, const std::string& key, i32 value)
{
    setString(section, key, format("%d", value));
}

void MemoryIniFile::setDouble(const std::string& section, const std::string& key, double value)
{
    // Eight decimals are kept: 0.1 is stored as "0.10000000", and 0.000000001 becomes zero.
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

void MemoryIniFile::save()
{
    saveFileAtomically(fileName, text());
}

std::string MemoryIniFile::readString(const std::string& section, const std::string& key, const std::string& fallback)
{
    // The fallback becomes a real entry, so a later save() writes it to the file.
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
    if (!hasKey(section, key)) setDouble(section, key, fallback);
    return getDouble(section, key);
}

bool MemoryIniFile::readBool(const std::string& section, const std::string& key, bool fallback)
{
    if (!hasKey(section, key)) setBool(section, key, fallback);
    return getBool(section, key);
}
