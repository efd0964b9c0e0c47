/*
 * Turns one system snapshot into labelled log lines: version fields first, then memory figures,
 * then the process tree when the snapshot carries a process list. The tree is built in one pass
 * over records in whatever order they come, with a temporary root holding each process whose
 * parent has not turned up. The returned system name is a constant and does not depend on the
 * snapshot.
 */
#include "core/engine/SystemInfoLog.h"

#include <cinttypes>

#include "core/engine/Logger.h"
#include "core/engine/QelProcessEntry.h"

namespace {

const char* const METHOD = "Qel::dumpSystemInfo";

void logKilobytes(const char* label, u64 bytes)
{
    // The shift divides by 1024 and drops the remainder, so 1536 bytes is logged as 1K and
    // anything under 1024 as 0K.
    qelLogMethod(METHOD, "%s: %" PRIu64 "K", label, bytes >> 10);
}

}  // namespace

std::string SystemInfoLog::write(const platform::SystemSnapshot& snapshot)
{
    const std::string osName = "unknown";
    qelLogMethod(METHOD, "Operating system version : %s", osName.c_str());
    qelLogMethod(METHOD, "dwMajorVersion: %08x", snapshot.majorVersion);
    qelLogMethod(METHOD, "dwMinorVersion: %08x", snapshot.minorVersion);
    qelLogMethod(METHOD, "dwBuildNumber: %08x", snapshot.buildNumber);
    qelLogMethod(METHOD, "szCSDVersion: %s", snapshot.versionText.c_str());

    qelLogMethod(METHOD, "%s", "Memory information:");
    qelLogMethod(METHOD, "dwMemoryLoad: %u", snapshot.memoryLoad);
    logKilobytes("dwTotalPhys", snapshot.totalPhys);
    logKilobytes("dwAvailPhys", snapshot.availPhys);
    logKilobytes("dwTotalPageFile", snapshot.totalPageFile);
    logKilobytes("dwAvailPageFile", snapshot.availPageFile);
    logKilobytes("dwTotalVirtual", snapshot.totalVirtual);
    logKilobytes("dwAvailVirtual", snapshot.availVirtual);

    if (snapshot.processes) writeProcessTree(*snapshot.processes);
    return osName;
}

void SystemInfoLog::writeProcessTree(const std::vector<platform::ProcessRecord>& processes)
{
    qelLogMethod(METHOD, "%s", "Process tree:");
    QelProcessEntry root;
    for (const platform::ProcessRecord& record : processes) {
        // Parents may come after their children. With records (5, parent 3) and then (3, parent
        // 1), 5 first goes under the root, and when 3 arrives it takes 5 over before being placed
        // itself.
        auto* entry = new QelProcessEntry(record.processId, record.parentProcessId, record.exeName);
        // Processes listed before their parent wait under the root; adopt them now.
        for (BasicLink* child = root.firstChild; child;) {
            // The next sibling is read before the child moves, because moving it to another parent
            // changes its links.
            BasicLink* following = child->next;
            if (static_cast<QelProcessEntry*>(child)->parentProcessId == entry->processId) {
                root.unlinkChild(child);
                entry->appendChild(child);
            }
            child = following;
        }
        QelProcessEntry* parent = root.findByPid(entry->parentProcessId);
        // A parent id of -1 would find the root itself, which is where orphans go anyway.
        (parent ? parent : &root)->appendChild(entry);
    }
    root.dump("");
}
