#pragma once
// The role's replicated state: an engine object whose record carries the role's next object UID.
// Only a client takes the counter from a record it reads; the server keeps its own.
#include "core/objects/QelBase.h"

class NetRoleState : public QelBase {
public:
    ClassInfo* getClassInfo() override;
    void netSerialize(Packet* packet) override;
    // A client refuses the record, before any child is linked, when the counter is one it may not take.
    void checkReceivedProperties(Packet* packet) override;
    void registerProperties(PropertyContainer* container) override;
    static void* create();
    static ClassInfo classInfo;

private:
    i32 receivedNextObjectUID = 0;
};
