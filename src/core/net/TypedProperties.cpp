/*
 * Carries single fields of live objects to and from packets and text. Each doValue serves both
 * directions, with packet->bWriting choosing which, so writer and reader cannot drift apart in
 * layout. The raw 32-bit paths read into a local and store only after packet->failed() has been
 * tested. Text that does not parse leaves the field alone, and pointers are stored through set,
 * which checks the object's class first.
 */
#include "core/net/TypedProperties.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/objects/ClassInfo.h"
#include "core/engine/Formatting.h"
#include "core/net/Packet.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"

// Each line defines the class's static record, which joins the class registry during static
// initialisation. The factory is null: a factory takes no arguments, while a property needs the
// address of a field.
QEL_REGISTER_CLASS(PropertyInt, Property, nullptr);
QEL_REGISTER_CLASS(PropertyDouble, Property, nullptr);
QEL_REGISTER_CLASS(PropertyFloat, Property, nullptr);
QEL_REGISTER_CLASS(PropertyDWORD, Property, nullptr);
QEL_REGISTER_CLASS(PropertyUColor, Property, nullptr);
QEL_REGISTER_CLASS(PropertyPointer, Property, nullptr);

namespace {

// "%.9lf" without trailing zeros, keeping one digit after the point.
std::string trimmedDecimal(double v)
{
    std::string text = format("%.9lf", v);
    // Infinity and NaN print without a point and are returned as they are.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    // 2.0 prints as "2.000000000", is cut to "2." and ends as "2.0"; 1.5 stops at "1.5" in the
    // loop above.
    if (text.back() == '.') text.push_back('0');
    return text;
}

// Moves any 32-bit field, lowest byte first whatever the host's byte order: 0x11223344 travels as
// 44 33 22 11. memcpy is used because the field may be a float, which must not be accessed through
// a u32 pointer.
void doRaw32(Packet* packet, void* field)
{
    u8 bytes[4];
    u32 v = 0;
    if (packet->bWriting) {
        std::memcpy(&v, field, 4);
        for (int i = 0; i < 4; ++i) bytes[i] = u8(v >> (8 * i));
    }
    packet->doBytes(bytes, 4);
    // After a failed read the bytes may be unset, so the field must not be touched.
    if (packet->bWriting || packet->failed()) return;
    v = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
    std::memcpy(field, &v, 4);
}

// Four raw bytes as a float. A peer's infinity or NaN is refused: nothing downstream (transforms,
// bounds, collisions) is made to survive one. Half floats have no such values.
void doRawFloat(Packet* packet, float& value, const std::string& name)
{
    // Reading goes into a copy, so a refused number never reaches the caller's variable.
    float read = value;
    doRaw32(packet, &read);
    if (packet->bWriting || packet->failed()) return;
    // Only network packets are checked; from other packets a non-finite value is stored as read.
    if ((packet->modeFlags & PACKET_NETWORK) && !std::isfinite(read))
        return packet->fail(format("Property '%s' is not a finite number.", name.c_str()));
    value = read;
}

// Takes hexadecimal with or without "0x" and leaves out unchanged when no digits are found.
bool readHex(const std::string& text, u32& out)
{
    unsigned int v = 0;
    if (std::sscanf(text.c_str(), "%x", &v) != 1) return false;
    out = v;
    return true;
}

ResourceManager* resources()
{
    // Null before the engine exists, so callers must test the result.
    return qel ? qel->pResourceManager : nullptr;
}

}  // namespace

PropertyInt::PropertyInt(i32 f, std::string n, i32* v) : Property(std::move(n), f), value(v) {}
ClassInfo* PropertyInt::getClassInfo() { return &classInfo; }

void PropertyInt::doValue(Packet* packet)
{
    // Nothing written here tells which encoding was used, so both ends must register the property
    // with the same flag.
    if (flags & PROPERTY_UNSIGNED)
        packet->doUInt(*value);
    else
        packet->doInt(*value);
}

std::string PropertyInt::toString()
{
    return format("%d", *value);
}

void PropertyInt::fromString(const std::string& text)
{
    int v = 0;
    if (std::sscanf(text.c_str(), "%d", &v) == 1) *value = v;
}

PropertyDouble::PropertyDouble(i32 f, std::string n, double* v) : Property(std::move(n), f), value(v) {}
ClassInfo* PropertyDouble::getClassInfo() { return &classInfo; }

void PropertyDouble::doValue(Packet* packet)
{
    // The wire has no double. Without PROPERTY_HALF, 0.1 becomes 0.10000000149011612 in the
    // sender's field as well as the receiver's, so both sides go on from the same number.
    float single = float(*value);
    if (flags & PROPERTY_HALF)
        packet->doHalfFloat(single);
    else
        doRawFloat(packet, single, name);
    // Writing rounds the field to single precision too; a refused value leaves it as it was.
    if (packet->bWriting || !packet->failed()) *value = single;
}

std::string PropertyDouble::toString()
{
    // Nine decimals are kept, so 1e-10 becomes "0.0" and does not survive a trip through text.
    return trimmedDecimal(*value);
}

void PropertyDouble::fromString(const std::string& text)
{
    double v = 0;
    if (std::sscanf(text.c_str(), "%lf", &v) == 1) *value = v;
}

PropertyFloat::PropertyFloat(i32 f, std::string n, float* v) : Property(std::move(n), f), value(v) {}
ClassInfo* PropertyFloat::getClassInfo() { return &classInfo; }

void PropertyFloat::doValue(Packet* packet)
{
    if (flags & PROPERTY_HALF) {
        packet->doHalfFloat(*value);
        return;
    }
    float single = *value;
    doRawFloat(packet, single, name);
    // When writing, single still equals the field, so only a successful read has something to
    // store.
    if (!packet->bWriting && !packet->failed()) *value = single;
}

std::string PropertyFloat::toString()
{
    // Widening is exact and shows the float's own rounding: 0.1f gives "0.100000001", which
    // fromString reads back as the same float.
    return trimmedDecimal(double(*value));
}

void PropertyFloat::fromString(const std::string& text)
{
    float v = 0;
    if (std::sscanf(text.c_str(), "%f", &v) == 1) *value = v;
}

PropertyUColor::PropertyUColor(i32 f, std::string n, UColor* v) : Property(std::move(n), f), value(v) {}
ClassInfo* PropertyUColor::getClassInfo() { return &classInfo; }

void PropertyUColor::doValue(Packet* packet)
{
    // Any 32-bit pattern is accepted, so no check follows, and doRaw32 itself spares the field on
    // failure.
    doRaw32(packet, value);
}

std::string PropertyUColor::toString()
{
    // Padded to eight digits: 0xff00 gives "0000ff00", which readHex turns back into the same
    // value.
    return format("%08x", *value);
}

void PropertyUColor::fromString(const std::string& text)
{
    u32 v = 0;
    if (readHex(text, v)) *value = v;
}

PropertyDWORD::PropertyDWORD(i32 f, std::string n, u32* v) : Property(std::move(n), f), value(v) {}
ClassInfo* PropertyDWORD::getClassInfo() { return &classInfo; }

void PropertyDWORD::doValue(Packet* packet)
{
    doRaw32(packet, value);
}

std::string PropertyDWORD::toString()
{
    return format("%08x", *value);
}

void PropertyDWORD::fromString(const std::string& text)
{
    u32 v = 0;
    if (readHex(text, v)) *value = v;
}

ClassInfo* PropertyPointer::getClassInfo() { return &classInfo; }

bool PropertyPointer::accepts(QelBase* object) const
{
    // Null is accepted for any class, and without a pointeeClass so is any object.
    return !object || !pointeeClass || object->getClassInfo()->descendsFrom(pointeeClass);
}

bool PropertyPointer::set(QelBase* object)
{
    // Two tests must pass: the class records here, then store's dynamic_cast to the field's real
    // type. The field is written only after both.
    return accepts(object) && store(value, object);
}

void PropertyPointer::doValue(Packet* packet)
{
    QelBase* object = get();
    if ((flags & PROPERTY_RAWPOINTER) && (packet->modeFlags & PACKET_LOCAL)) {
        // The wire keeps its 4 bytes, but a 32-bit address cannot hold a pointer here and an
        // address from outside the process is never used: reading refuses it.
        u8 bytes[4] = {};
        const u64 address = reinterpret_cast<uintptr_t>(object);
        // Only the low 32 bits are sent, lowest byte first: 0x7f0012345678 gives 78 56 34 12.
        for (int i = 0; i < 4; ++i) bytes[i] = u8(address >> (8 * i));
        packet->doBytes(bytes, 4);
        if (!packet->bWriting) packet->fail("Raw addresses are not accepted.");
        return;
    }
    if (flags & PROPERTY_RESOURCE)
        packet->doResourcePointer2(object);
    else
        packet->doPointer2(object);
    // On failure object may not be what the sender meant, so set is skipped and the field keeps
    // its value.
    if (packet->failed()) return;
    // Writing passes here too and stores the same pointer back. This class's set accepts null, so
    // the message can rely on an object being there.
    if (!set(object)) packet->fail(format("Object of class '%s' is not a '%s'.", object->getClassInfo()->name.c_str(),
                                          pointeeClass ? pointeeClass->name.c_str() : "?"));
}

std::string PropertyPointer::toString()
{
    QelBase* object = get();
    if (object && resources()) {
        // An empty key means the object is not a known resource; its address is printed instead,
        // which fromString does not turn back into a pointer.
        const std::string key = resources()->findName(object);
        if (!key.empty()) return key;
    }
    if (!object) return "NULL";
    return format("%08llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
}

void PropertyPointer::fromString(const std::string& text)
{
    if (resources()) {
        // Keys are tried before numbers, so a resource whose name looks like a number is still
        // found. A found resource ends the search even when set refuses its class.
        if (QelBase* resource = resources()->find(text, false)) {
            set(resource);
            return;
        }
    }
    // Only 0 (null) is taken as a number: an address typed in from outside is never used.
    u32 number = 0;
    if (readHex(text, number) && number == 0) set(nullptr);
}

PropertyInt* addPropertyInt(PropertyContainer* container, const std::string& name, i32* field)
{
    auto* p = new PropertyInt(0, name, field);
    container->appendChild(p);
    return p;
}

PropertyDouble* addPropertyDouble(PropertyContainer* container, const std::string& name, double* field)
{
    // Doubles added here travel as half floats, and writing rounds the field to match. A field
    // that needs single precision must be given its own PropertyDouble without the flag.
    auto* p = new PropertyDouble(PROPERTY_HALF, name, field);
    container->appendChild(p);
    return p;
}

PropertyPointer* addPropertyPointer(PropertyContainer* container, const std::string& name, QelBase** field)
{
    // With QelBase as the pointee class any engine object fits. A field of a narrower type needs
    // the PropertyPointer constructor, which takes that type and its class record.
    auto* p = new PropertyPointer(0, name, field, &QelBase::classInfo);
    container->appendChild(p);
    return p;
}

PropertyDWORD* addPropertyDWORD(PropertyContainer* container, const std::string& name, u32* field)
{
    auto* p = new PropertyDWORD(0, name, field);
    container->appendChild(p);
    return p;
}
