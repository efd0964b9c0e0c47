#pragma once
// An ini-style text file held in memory as sections of key and value strings, with typed getters
// and setters; save() writes the whole file back. Names, keys and values are exact byte strings.
#include <map>
#include <string>

#include "core/Types.h"

class MemoryIniFile {
public:
    // Reads and parses the file when the file manager finds it; otherwise starts empty.
    explicit MemoryIniFile(const std::string& fileName);
    virtual ~MemoryIniFile() = default;

    // Replaces the contents with the parsed text.
    void parse(const std::string& text);

    // Creates the section (empty) when it is missing.
    bool hasKey(const std::string& section, const std::string& key);
    // A missing key is fatal ("Key '%s' could not be found in section '%s'.").
    std::string getString(const std::string& section, const std::string& key);
    i32 getInt(const std::string& section, const std::string& key);
    double getDouble(const std::string& section, const std::string& key);
    // True exactly when the value begins with an upper-case "Y".
    bool getBool(const std::string& section, const std::string& key);

    void setString(const std::string& section, const std::string& key, const std::string& value);
    void setInt(const std::string& section, const std::string& key, i32 value);
    void setDouble(const std::string& section, const std::string& key, double value);
    void setBool(const std::string& section, const std::string& key, bool value);
    void removeKey(const std::string& section, const std::string& key);

    // Reading with a default, as every component reads its keys: a missing key is first stored
    // with the default, then read back.
    std::string readString(const std::string& section, const std::string& key, const std::string& fallback);
    i32 readInt(const std::string& section, const std::string& key, i32 fallback);
    double readDouble(const std::string& section, const std::string& key, double fallback);
    bool readBool(const std::string& section, const std::string& key, bool fallback);
    // The same for a number its component can only work with from lowest to highest: a value that
    // is no number, not finite or out of that range gives the default instead, which is stored
    // back, and a log line names the key.
    i32 readIntWithin(const std::string& section, const std::string& key, i32 fallback, i32 lowest, i32 highest);
    double readDoubleWithin(const std::string& section, const std::string& key, double fallback, double lowest,
                            double highest);

    // The saved form: "[%s]", then "%s=%s" per key, then an empty line, every line ending in CR LF.
    std::string text() const;
    // Replaces the file on disk through a temporary file; false when it could not (said once per file).
    bool save();

    std::string fileName;
    std::map<std::string, std::map<std::string, std::string>> sections;
};
