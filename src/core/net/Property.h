#pragma once
// A named, typed binding of one field of an engine object. An object describes its state as a
// tree of properties: a container holds the properties of the object and of its bases, and each
// valued property points at the field it stands for. Through a packet the tree writes the fields
// or reads them back; every property also converts its value to and from text.
#include <string>

#include "core/objects/QelBase.h"

class Packet;

enum PropertyFlags : i32 {
    PROPERTY_NONETWORK = 1,
    PROPERTY_NOLOCAL = 2,
    PROPERTY_HALF = 4,           // doubles and floats travel as the 16-bit float
    PROPERTY_RESOURCE = 0x20,    // a pointer travels as its resource key
    PROPERTY_UNSIGNED = 0x40,    // an int travels as an unsigned variable-length integer
    PROPERTY_RAWPOINTER = 0x100, // a pointer in a local packet travels as a raw 32-bit address
    PROPERTY_WRITEONLY = 0x200,  // not read back by a container walk
    PROPERTY_READONLY = 0x400,   // not written by a container walk
};

class Property : public QelBase {
public:
    Property(std::string name, i32 flags);
    ClassInfo* getClassInfo() override;
    ~Property() override;
    // Passes the packet on to the children; writes nothing itself.
    void netSerialize(Packet* packet) override;

    virtual void doValue(Packet* packet);
    virtual std::string toString();
    virtual void fromString(const std::string& text);

    static ClassInfo classInfo;

    i32 flags;
    std::string name;
};

// A group of properties: the children, in registration order, are the fields on the wire.
class PropertyContainer : public Property {
public:
    PropertyContainer(i32 flags, std::string name);
    ClassInfo* getClassInfo() override;
    // Every child that is neither dead nor hidden, except those flagged to stay off every walk
    // and those the direction leaves out.
    void doValue(Packet* packet) override;
    // "(empty)" without children, else "...".
    std::string toString() override;

    static ClassInfo classInfo;
};
