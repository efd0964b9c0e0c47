#pragma once
// A node of the process tree that the system information log prints: a process with its parent's
// id and its executable name, hung under its parent process in the engine object tree.
#include <string>

#include "core/objects/QelBase.h"

class QelProcessEntry : public QelBase {
public:
    QelProcessEntry() = default;
    QelProcessEntry(i64 pid, i64 parentPid, std::string exeName);

    // This node when its id matches, else the first match in the children's subtrees, depth first.
    QelProcessEntry* findByPid(i64 pid);
    // Logs this node and its subtree, the branches drawn with "|_" and "| ".
    void dump(const std::string& prefix);

    i64 processId = -1;
    i64 parentProcessId = -1;
    std::string exeFile;
};
