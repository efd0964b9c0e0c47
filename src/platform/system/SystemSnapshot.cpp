/*
 * Collects a picture of the machine in one pass: kernel version, memory figures and the list of
 * processes. Each reader fills its own part of the snapshot and, when its source fails, leaves the
 * fields concerned as they were, so the whole read has no failure result. Memory comes from
 * sysinfo first and is then refined from /proc, while each process comes from its stat line
 * through parseProcessStat.
 */
#include "platform/system/SystemSnapshot.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The user address space of a 64-bit Linux process on x86-64 and most other 64-bit machines.
constexpr u64 USER_ADDRESS_SPACE = u64(1) << 47;

void readKernelVersion(SystemSnapshot& snapshot)
{
    utsname names{};
    if (uname(&names) != 0) return;
    snapshot.systemName = names.sysname;
    snapshot.versionText = names.version;
    // A release such as "6.8.0-45-generic" gives 6, 8 and 0; parts that cannot be parsed stay 0.
    unsigned major = 0, minor = 0, patch = 0;
    std::sscanf(names.release, "%u.%u.%u", &major, &minor, &patch);
    snapshot.majorVersion = major;
    snapshot.minorVersion = minor;
    snapshot.buildNumber = patch;
}

// A "Key:   value kB" line of /proc/meminfo or /proc/self/status, in bytes; 0 when absent.
u64 readKilobyteField(const char* path, const std::string& key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // The colon must follow the key directly, so a longer key with the same beginning does not
        // match.
        if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != ':') continue;
        // strtoull skips the blanks and stops before the unit: "2048 kB" gives 2097152.
        return std::strtoull(line.c_str() + key.size() + 1, nullptr, 10) * 1024;
    }
    return 0;
}

void readMemory(SystemSnapshot& snapshot)
{
    struct sysinfo info{};
    if (sysinfo(&info) == 0) {
        // sysinfo counts in blocks of mem_unit bytes; a unit of 0 is taken as single bytes.
        const u64 unit = info.mem_unit ? info.mem_unit : 1;
        snapshot.totalPhys = u64(info.totalram) * unit;
        snapshot.availPhys = u64(info.freeram) * unit;
        snapshot.totalPageFile = u64(info.totalswap) * unit;
        snapshot.availPageFile = u64(info.freeswap) * unit;
    }
    // Free memory in the kernel's sense leaves out caches that it gives back at once.
    if (const u64 available = readKilobyteField("/proc/meminfo", "MemAvailable")) snapshot.availPhys = available;
    if (snapshot.totalPhys > 0) {
        // The two figures can come from different sources, so the available one is capped to keep
        // the unsigned subtraction from wrapping. With 16 GiB in total and 4 GiB available, the
        // load is 75.
        const u64 used = snapshot.totalPhys - std::min(snapshot.availPhys, snapshot.totalPhys);
        snapshot.memoryLoad = static_cast<u32>(used * 100 / snapshot.totalPhys);
    }

    rlimit limit{};
    snapshot.totalVirtual = USER_ADDRESS_SPACE;
    // A limit set on the process's address space lowers the total, but never raises it above the
    // constant.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        snapshot.totalVirtual = std::min<u64>(limit.rlim_cur, USER_ADDRESS_SPACE);
    const u64 inUse = readKilobyteField("/proc/self/status", "VmSize");
    snapshot.availVirtual = snapshot.totalVirtual - std::min(inUse, snapshot.totalVirtual);
}

void readProcesses(SystemSnapshot& snapshot)
{
    DIR* proc = opendir("/proc");
    if (!proc) return;
    std::vector<ProcessRecord> records;
    while (const dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        // Process folders in /proc have purely numeric names; everything else there is skipped.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;  // the process ended meanwhile
        if (auto record = parseProcessStat(line)) records.push_back(std::move(*record));
    }
    closedir(proc);
    // readdir promises no order, so sorting by id gives a stable list.
    std::sort(records.begin(), records.end(),
              [](const ProcessRecord& a, const ProcessRecord& b) { return a.processId < b.processId; });
    snapshot.processes = std::move(records);
}

}  // namespace

// For "42 (a) b) S 7" this gives id 42, name "a) b" and parent 7; a line without that shape gives
// nullopt.
std::optional<ProcessRecord> parseProcessStat(const std::string& statLine)
{
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses, so it ends at the
    // last closing parenthesis.
    const auto open = statLine.find('(');
    const auto close = statLine.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    ProcessRecord record;
    char* end = nullptr;
    record.processId = std::strtoll(statLine.c_str(), &end, 10);
    // No digits were read, so there is no process id.
    if (end == statLine.c_str()) return std::nullopt;
    record.exeName = statLine.substr(open + 1, close - open - 1);
    std::istringstream rest(statLine.substr(close + 1));
    std::string state;
    // The state is read only to step over it to the parent's id.
    if (!(rest >> state >> record.parentProcessId)) return std::nullopt;
    return record;
}

SystemSnapshot readSystemSnapshot()
{
    SystemSnapshot snapshot;
    readKernelVersion(snapshot);
    readMemory(snapshot);
    readProcesses(snapshot);
    return snapshot;
}

}  // namespace platform
