#pragma once
// What the system information log reports about the machine: the kernel's version, the memory
// figures and the running processes, read from uname, sysinfo and /proc.
#include <optional>
#include <string>
#include <vector>

#include "platform/BaseTypes.h"

namespace platform {

struct ProcessRecord {
    i64 processId;
    i64 parentProcessId;
    std::string exeName;
};

struct SystemSnapshot {
    std::string systemName;  // uname's system name, e.g. "Linux"
    u32 majorVersion = 0;
    u32 minorVersion = 0;
    u32 buildNumber = 0;
    std::string versionText;  // uname's version text

    u32 memoryLoad = 0;  // per cent of physical memory in use
    u64 totalPhys = 0;   // bytes
    u64 availPhys = 0;
    u64 totalPageFile = 0;  // swap
    u64 availPageFile = 0;
    u64 totalVirtual = 0;  // the process's address space
    u64 availVirtual = 0;

    // In ascending process id order; empty when /proc cannot be listed.
    std::optional<std::vector<ProcessRecord>> processes;
};

SystemSnapshot readSystemSnapshot();

// One /proc/<pid>/stat line's process record; nullopt when the line is malformed.
std::optional<ProcessRecord> parseProcessStat(const std::string& statLine);

}  // namespace platform
