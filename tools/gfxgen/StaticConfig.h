#pragma once

#include <string>

// The read-only configuration beside the program; the engine reads every key without defaults.
class StaticConfig {
public:
    static std::string text();
};
