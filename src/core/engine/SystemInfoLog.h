#pragma once
// The lines the engine logs about the machine right after the log opens: operating system,
// memory figures and the tree of running processes, all under "Qel::dumpSystemInfo".
#include <string>
#include <vector>

#include "platform/system/SystemSnapshot.h"

class SystemInfoLog {
public:
    // Logs the snapshot and returns the operating system's name for Qel::osName: the names that
    // the frame timer knows belong to other systems, so this one stays "unknown".
    static std::string write(const platform::SystemSnapshot& snapshot);
    // "Process tree:" and the tree, each process under its parent, orphans under the root.
    static void writeProcessTree(const std::vector<platform::ProcessRecord>& processes);
};
