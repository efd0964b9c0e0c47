#pragma once
// The base of every engine object: a place in the object tree, a timed state machine, the walks
// that tick, draw and pick the tree, event routing, and membership in the engine's live list.
#include "core/objects/BasicLink.h"
#include "core/objects/ObjectLink.h"
#include "core/objects/ObjectPointer.h"
#include "core/objects/StateBase.h"

class Context;
class ObjectEvent;
class Packet;
class PropertyContainer;

class QelBase : public BasicLink, public StateBase {
public:
    // Joins the engine's list of live objects.
    QelBase();
    ClassInfo* getClassInfo() override;
    // Destroys the children (last first), leaves the live list, clears the pointers aimed at the
    // object, then leaves its parent.
    ~QelBase() override;
    void destroy() override;

    // The own state machine, then every child with the same time and delta.
    void tick(double time, double dt) override;
    virtual void render();
    // The topmost pickable object of the subtree, or the one *n below it; *n counts down.
    virtual QelBase* pick(i32* n);
    virtual bool isPickable();
    virtual bool captureEvent(ObjectEvent* e);
    virtual bool bubbleEvent(ObjectEvent* e);
    virtual bool onCaptureEvent(ObjectEvent* e);
    virtual bool onEvent(ObjectEvent* e);
    virtual bool onBubbleEvent(ObjectEvent* e);
    virtual void onQELmodeChange(i32 from, i32 to);
    virtual void netSerialize(Packet* packet);
    virtual void onRemoteCallA();
    virtual void onRemoteCallB();
    virtual void destroyChildren();
    virtual void addChild(QelBase* child);
    virtual void removeChild(QelBase* child);

    // "objectUID" (never sent), then the state machine's fields in a "StateBase" container.
    void registerProperties(PropertyContainer* container) override;
    // A container named after the class and the address, filled by registerProperties; the
    // caller deletes it.
    PropertyContainer* makePropertyContainer();
    // gotoState as the server decides it: on a client a delayed switch waits for the server.
    // Needs a current network role.
    void netGotoState(i32 s, double delay);
    bool isValidUID() const { return objectUID > 0; }
    // The two halves of netSerialize: the properties (and the persistent marker), then the child
    // list.
    void serializeProperties(Packet* packet);
    void serializeChildren(Packet* packet);
    // Called by netSerialize while reading, between the two halves, when the properties were read
    // without fault: failing the packet here refuses the record before any child is linked, and
    // netSerialize then puts the state machine and the UID back.
    virtual void checkReceivedProperties(Packet* packet);

    // The nearest enclosing screen (the object itself or an ancestor); fatal when there is none.
    // Defined with the screens, whose class record it looks for.
    Context* findContext();

    static void* create();
    static ClassInfo classInfo;

    u8 bVisible = 1;
    u8 bSkipVisibility = 0;
    u8 bDisabled = 0;
    i32 objectUID = -1;
    QelBase* pEventDelegate = nullptr;
    ObjectPointerList pointers;
    ObjectLink liveLink;
};
