#pragma once
// The node through which an engine object sits in the engine's list of live objects
// (Qel::liveObjects, itself an ObjectLink used as the list head).
#include "core/objects/BasicLink.h"

class QelBase;

class ObjectLink : public BasicLink {
public:
    explicit ObjectLink(QelBase* target = nullptr) : target(target) {}
    // Forgets its links without touching a list: an object unlinks its node explicitly first, and
    // the engine's head, destroyed last, leaves the objects still on it alone.
    ~ObjectLink() override;

    QelBase* target;
};
