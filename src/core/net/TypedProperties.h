#pragma once
// The valued properties: each binds one field of the object that registers it (the field is not
// owned and must outlive the property tree).
#include "core/net/Property.h"
#include "media/graphics/UColor.h"

class PropertyInt : public Property {
public:
    PropertyInt(i32 flags, std::string name, i32* value);
    ClassInfo* getClassInfo() override;
    // doInt, or doUInt with PROPERTY_UNSIGNED.
    void doValue(Packet* packet) override;
    std::string toString() override;
    void fromString(const std::string& text) override;
    static ClassInfo classInfo;
    i32* value;
};

class PropertyDouble : public Property {
public:
    PropertyDouble(i32 flags, std::string name, double* value);
    ClassInfo* getClassInfo() override;
    // Travels as a single-precision float (16-bit with PROPERTY_HALF); in both directions the
    // field is then set to that float's value.
    void doValue(Packet* packet) override;
    std::string toString() override;
    void fromString(const std::string& text) override;
    static ClassInfo classInfo;
    double* value;
};

class PropertyFloat : public Property {
public:
    PropertyFloat(i32 flags, std::string name, float* value);
    ClassInfo* getClassInfo() override;
    void doValue(Packet* packet) override;
    std::string toString() override;
    void fromString(const std::string& text) override;
    static ClassInfo classInfo;
    float* value;
};

class PropertyUColor : public Property {
public:
    PropertyUColor(i32 flags, std::string name, UColor* value);
    ClassInfo* getClassInfo() override;
    void doValue(Packet* packet) override;
    std::string toString() override;
    void fromString(const std::string& text) override;
    static ClassInfo classInfo;
    UColor* value;
};

class PropertyDWORD : public Property {
public:
    PropertyDWORD(i32 flags, std::string name, u32* value);
    ClassInfo* getClassInfo() override;
    void doValue(Packet* packet) override;
    std::string toString() override;
    void fromString(const std::string& text) override;
    static ClassInfo classInfo;
    u32* value;
};

// A pointer to an engine object. Only objects of pointeeClass (or a class below it) are ever
// stored: a read or a text naming anything else leaves the field as it was.
class PropertyPointer : public Property {
public:
    template <typename T>
    PropertyPointer(i32 flags, std::string name, T** field, ClassInfo* pointeeClass)
        : Property(std::move(name), flags), value(field), pointeeClass(pointeeClass),
          load([](void* f) -> QelBase* { return *static_cast<T**>(f); }),
          store([](void* f, QelBase* object) {
              T* typed = object ? dynamic_cast<T*>(object) : nullptr;
              if (object && !typed) return false;
              *static_cast<T**>(f) = typed;
              return true;
          })
    {
    }
    ClassInfo* getClassInfo() override;
    // A raw address in a local packet with PROPERTY_RAWPOINTER, a resource key with
    // PROPERTY_RESOURCE, else the object's UID; then set.
    void doValue(Packet* packet) override;
    // The resource key, "NULL", or the address in hexadecimal.
    std::string toString() override;
    // A resource key, or 0 for null.
    void fromString(const std::string& text) override;
    // Stores the object when it is of the pointee class; false (field unchanged) otherwise.
    virtual bool set(QelBase* object);

    QelBase* get() const { return load(value); }
    bool accepts(QelBase* object) const;

    static ClassInfo classInfo;
    void* value;
    ClassInfo* pointeeClass;

private:
    QelBase* (*load)(void*);
    bool (*store)(void*, QelBase*);
};

// Create one property and append it as the container's last child.
PropertyInt* addPropertyInt(PropertyContainer* container, const std::string& name, i32* field);
PropertyDouble* addPropertyDouble(PropertyContainer* container, const std::string& name, double* field);
PropertyPointer* addPropertyPointer(PropertyContainer* container, const std::string& name, QelBase** field);
PropertyDWORD* addPropertyDWORD(PropertyContainer* container, const std::string& name, u32* field);
