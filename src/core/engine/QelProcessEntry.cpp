/*
 * Searches and prints a process tree by recursion, visiting each node before its children, which
 * are reached through firstChild and then next.
 */
#include "core/engine/QelProcessEntry.h"

#include <utility>

#include "core/engine/Logger.h"

QelProcessEntry::QelProcessEntry(i64 pid, i64 parentPid, std::string exeName)
    : processId(pid), parentProcessId(parentPid), exeFile(std::move(exeName))
{
}

QelProcessEntry* QelProcessEntry::findByPid(i64 pid)
{
    if (processId == pid) return this;
    for (BasicLink* child = firstChild; child; child = child->next)
        if (QelProcessEntry* found = static_cast<QelProcessEntry*>(child)->findByPid(pid)) return found;
    return nullptr;
}

void QelProcessEntry::dump(const std::string& prefix)
{
    qelLogMethod("Qel::dumpSystemInfo", "%s%s %s", prefix.c_str(), "|_", exeFile.c_str());
    // The vertical bar continues only while a sibling follows; below a last child the column is
    // blank.
    const std::string childPrefix = prefix + (next ? "| " : "  ");
    for (BasicLink* child = firstChild; child; child = child->next)
        static_cast<QelProcessEntry*>(child)->dump(childPrefix);
}
