#pragma once
// The record of one event, built on the stack by its sender and passed by address down the
// capture chain, to the target and up the bubble chain.
#include "core/Types.h"

class FocusManager;
class QelBase;

enum ObjectEventCode : i32 {
    EVENT_POINTER_CLEARED = 0,  // param1: the object pointer of the target that became null
    EVENT_UNUSED = 1,
    EVENT_FOCUS_LOST = 2,       // param2: the object that receives the focus, or null
    EVENT_FOCUS_GAINED = 3,
    EVENT_CLICK = 4,
    EVENT_DRAG = 5,
    EVENT_KEY = 6,              // the handler reads the slot from the input
    EVENT_POINTER_MOVED = 7,
};

class ObjectEvent {
public:
    i32 code = 0;
    QelBase* sender = nullptr;
    QelBase* target = nullptr;
    FocusManager* dispatcher = nullptr;
    void* param1 = nullptr;
    void* param2 = nullptr;
};
