/*
 * Each do operation works both ways on one cursor: while bWriting is set it encodes the caller's
 * variable, otherwise it decodes into it. haveRoom guards each move of the cursor, measuring
 * against capacity when writing and against end when reading, and it refuses everything once an
 * error is set. startWriting, startReading and setContents rewind the cursor and clear the old
 * error, so one of them must come before a packet is reused. An open bit group keeps a pointer
 * into the buffer across other fields, so reader and writer must make the same calls in the same
 * order.
 */
#include "core/net/Packet.h"

#include <cstring>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/net/NetRole.h"
#include "core/engine/Qel.h"
#include "core/net/QelNetwork.h"
#include "core/app/ResourceManager.h"

namespace {

// The one string work buffer that every packet shares (main thread only).
u8 stringWorkBuffer[Packet::BUFFERSIZE + 1];

constexpr i32 MAX_VARINT_BYTES = 5;

}  // namespace

Packet::Packet(u32 flags, i32 requestedCapacity)
    : modeFlags(flags), capacity(requestedCapacity < 0 ? DEFAULT_CAPACITY : requestedCapacity)
{
    address.setIpv4(0);
    address.setPort(0);
    // A capacity of zero leaves the buffer and cursor null; bytesLeft is then 0, so haveRoom
    // refuses a first byte before memory is touched.
    if (capacity > 0) buffer = std::make_unique<u8[]>(size_t(capacity));
    cursor = buffer.get();
}

Packet::~Packet() = default;

void Packet::startWriting()
{
    bWriting = true;
    cursor = buffer.get();
    bitByte = nullptr;
    bitMask = 0;
    bitIndex = 0;
    end = 0;
    bError = false;
    error.clear();
    treeWalkLeft = TREE_WALK_PER_READ;
}

void Packet::startReading(i32 dataSize)
{
    // The shared reset leaves the buffer's bytes alone, which lets setContents copy its data first
    // and start reading afterwards.
    startWriting();
    bWriting = false;
    end = dataSize < 0 ? 0 : (dataSize > capacity ? capacity : dataSize);
}

void Packet::setContents(const u8* data, size_t dataSize)
{
    if (dataSize > size_t(capacity)) {
        // startReading clears the error, so it has to come before fail; with end at 0 there is
        // also nothing to read.
        startReading(0);
        fail("Packet is larger than its buffer.");
        return;
    }
    if (dataSize) std::memcpy(buffer.get(), data, dataSize);
    startReading(i32(dataSize));
}

i32 Packet::size() const
{
    return bWriting ? i32(cursor - buffer.get()) : end;
}

i32 Packet::bytesLeft() const
{
    return (bWriting ? capacity : end) - i32(cursor - buffer.get());
}

void Packet::fail(const std::string& reason)
{
    if (bError) return;
    bError = true;
    error = reason;
}

bool Packet::haveRoom(i32 count)
{
    if (bError) return false;
    // A negative count would slip under bytesLeft and turn into a huge size_t in memcpy.
    if (count < 0 || count > bytesLeft()) {
        fail(bWriting ? "Packet is full." : "Packet ends early.");
        return false;
    }
    return true;
}

void Packet::putByte(u8 byte)
{
    if (haveRoom(1)) *cursor++ = byte;
}

bool Packet::takeByte(u8& byte)
{
    if (!haveRoom(1)) return false;
    byte = *cursor++;
    return true;
}

void Packet::doBytes(void* data, i32 count)
{
    if (!haveRoom(count)) return;
    if (count == 0) return;
    if (bWriting)
        std::memcpy(cursor, data, size_t(count));
    else
        std::memcpy(data, cursor, size_t(count));
    cursor += count;
}

// 300 goes out as 0xAC 0x02: the low seven bits, 0x2C, with the continue bit, then 2. Zero still
// takes one byte, since the loop tests at its end.
void Packet::writeGroups(u32 value)
{
    // The shift runs on the unsigned value, so every value ends within five bytes.
    u8 bytes[MAX_VARINT_BYTES];
    i32 n = 0;
    do {
        u8 group = u8(value & 0x7F);
        value >>= 7;
        if (value) group |= 0x80;
        bytes[n++] = group;
    } while (value);
    doBytes(bytes, n);
}

// The groups are ORed into value, so bits the caller already put there survive; doInt relies on
// this for its first six. Five groups hold 35 bits, hence the 64-bit value.
bool Packet::readGroups(u64& value, i32 shift, i32 groups)
{
    for (i32 i = 0; i < groups; ++i) {
        u8 group = 0;
        if (!takeByte(group)) return false;
        value |= u64(group & 0x7F) << shift;
        shift += 7;
        if (!(group & 0x80)) return true;
    }
    fail("Integer is longer than five bytes.");
    return false;
}

void Packet::doUInt(i32& value)
{
    if (bWriting) {
        // The value must not be negative: -1 would go out as 0xFFFFFFFF, which the reading branch
        // refuses.
        writeGroups(u32(value));
        return;
    }
    u64 read = 0;
    if (!readGroups(read, 0, MAX_VARINT_BYTES)) return;
    if (read > 0x7FFFFFFFu) {
        fail("Unsigned integer out of range.");
        return;
    }
    value = i32(read);
}

void Packet::doInt(i32& value)
{
    if (bWriting) {
        // The magnitude is taken unsigned, so the most negative value does not overflow.
        const bool negative = value < 0;
        const u32 magnitude = negative ? 0u - u32(value) : u32(value);
        const u32 rest = magnitude >> 6;
        u8 bytes[MAX_VARINT_BYTES + 1];
        i32 n = 0;
        // For -100 the magnitude is 0x64: the first byte is 0x40 | 0x24 | 0x80 = 0xE4, and the
        // rest, 1, follows as 0x01.
        bytes[n++] = u8((negative ? 0x40 : 0) | (magnitude & 0x3F) | (rest ? 0x80 : 0));
        for (u32 v = rest; v;) {
            u8 group = u8(v & 0x7F);
            v >>= 7;
            if (v) group |= 0x80;
            bytes[n++] = group;
        }
        doBytes(bytes, n);
        return;
    }
    u8 first = 0;
    if (!takeByte(first)) return;
    u64 magnitude = first & 0x3F;
    if ((first & 0x80) && !readGroups(magnitude, 6, MAX_VARINT_BYTES - 1)) return;
    const bool negative = (first & 0x40) != 0;
    // The negative side reaches one further, to -2147483648; negating in 64 bits keeps that value
    // from overflowing.
    if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu)) {
        fail("Signed integer out of range.");
        return;
    }
    value = negative ? i32(-i64(magnitude)) : i32(magnitude);
}

void Packet::doHalfFloat(float& value)
{
    u8 bytes[2] = {0, 0};
    if (bWriting) {
        // The caller's variable keeps its value; only the copy is clamped.
        float v = value;
        if (v > 0.0f) {
            // The limits keep exponent - 112 within 0 to 31, as 131072 would wrap to 0. The
            // smallest positive value, just above 2^-15, becomes word 0x0010, so it is not taken
            // for zero, whose word is 0.
            if (v < 3.1e-5f) v = 3.1e-5f;
            if (v > 130000.0f) v = 130000.0f;
        } else if (v < 0.0f) {
            if (v > -3.1e-5f) v = -3.1e-5f;
            if (v < -130000.0f) v = -130000.0f;
        }
        u16 word = 0;
        if (v != 0.0f) {
            u32 bits;
            std::memcpy(&bits, &v, 4);
            const u32 exponent = (bits >> 23) & 0xFF;
            // Every exponent is an ordinary one; the mantissa is cut, not rounded.
            word = u16(((bits >> 16) & 0x8000) | (((exponent - 112u) & 31u) << 10) | ((bits >> 13) & 0x3FF));
        }
        bytes[0] = u8(word);
        bytes[1] = u8(word >> 8);
        doBytes(bytes, 2);
        return;
    }
    // Checked here because a failed doBytes would leave both bytes 0, and the caller's value would
    // then be overwritten with zero.
    if (!haveRoom(2)) return;
    doBytes(bytes, 2);
    const u32 word = u32(bytes[0]) | u32(bytes[1]) << 8;
    if (word == 0) {
        value = 0.0f;
        return;
    }
    // Word 0x3C00 has exponent field 15; 15 + 112 = 127 gives 1.0. The 13 mantissa bits cut when
    // writing come back as zeros.
    const u32 bits = ((word & 0x8000) << 16) | ((((word >> 10) & 31) + 112) << 23) | ((word & 0x3FF) << 13);
    std::memcpy(&value, &bits, 4);
}

void Packet::doBit(u8& byte, i32 bit)
{
    // After eight bits the mask 0x80 shifts out of the byte to 0, which starts the next group.
    bitMask = u8(bitMask << 1);
    ++bitIndex;
    if (bitMask == 0) {
        // A new group reserves the byte at the cursor; it stays there while later fields follow.
        if (!haveRoom(1)) return;
        if (bWriting) *cursor = 0;
        bitByte = cursor++;
        bitMask = 1;
        bitIndex = 0;
    }
    if (bError) return;
    const u8 chosen = u8(1u << (bit & 7));
    if (bWriting) {
        if (byte & chosen)
            *bitByte = u8(*bitByte | bitMask);
        else
            *bitByte = u8(*bitByte & ~bitMask);
    } else if (*bitByte & bitMask) {
        // A 0 leaves the destination as it was: callers clear it first.
        byte = u8(byte | chosen);
    }
}

void Packet::doUString(std::string& text, i32 maxLength)
{
    if (bWriting) {
        i32 length = i32(text.size());
        QEL_ASSERT(length<BUFFERSIZE);
        doUInt(length);
        if (!haveRoom(length)) return;
        for (i32 i = 0; i < length; ++i) stringWorkBuffer[i] = u8(text[size_t(i)]) ^ STRING_KEY;
        doBytes(stringWorkBuffer, length);
        return;
    }
    i32 length = 0;
    doUInt(length);
    if (bError) return;
    if (length >= BUFFERSIZE) return fail("length<BUFFERSIZE");
    if (maxLength >= 0 && length > maxLength) return fail("length<=maxLength");
    // Without this test a short packet would turn what an earlier string left in the work buffer
    // into the text.
    if (!haveRoom(length)) return;
    doBytes(stringWorkBuffer, length);
    stringWorkBuffer[length] = 0;
    for (i32 i = 0; i < length; ++i) stringWorkBuffer[i] ^= STRING_KEY;
    // A zero byte inside cuts the text short.
    text = reinterpret_cast<const char*>(stringWorkBuffer);
}

bool Packet::doPointer2(QelBase*& object)
{
    if (bWriting) {
        i32 objectUID = 0;
        if (object) {
            objectUID = object->objectUID;
            QEL_ASSERT(objectUID>=0);
        }
        // 0 stands for null on the wire, so an object whose UID is 0 is written, and reported, as
        // none.
        doUInt(objectUID);
        return objectUID != 0;
    }
    i32 uid = 0;
    doUInt(uid);
    if (bError) return false;
    if (uid == 0) {
        object = nullptr;
        return false;
    }
    NetRole* role = THEROLE;
    QelBase* found = role ? role->lookupObject(uid) : nullptr;
    if (!found) {
        fail(format("Could not find object ID %d", uid));
        return false;
    }
    object = found;
    return true;
}

void Packet::doResourcePointer2(QelBase*& resource)
{
    ResourceManager* resources = qel ? qel->pResourceManager : nullptr;
    if (bWriting) {
        std::string s;
        if (resource) {
            if (resources) s = resources->findName(resource);
            QEL_ASSERT(s!="");
        }
        doUString(s);
        return;
    }
    std::string key;
    doUString(key);
    if (bError) return;
    if (key.empty()) {
        resource = nullptr;
        return;
    }
    QelBase* found = resources ? resources->find(key, false) : nullptr;
    if (!found) return fail(format("Could not find resource '%s'.", quotedForLog(key).c_str()));
    resource = found;
}

void Packet::doClassID(ClassInfo*& record)
{
    ClassRegistry* registry = ClassRegistry::instance();
    if (modeFlags & PACKET_PERSISTENT) {
        u8 bytes[4] = {};
        if (bWriting) {
            if (!record) qelFatal("Assertion failed.", "*_class!=NULL", QEL_METHOD, __FILE__, __LINE__);
            // The lowest byte goes first whatever the host's byte order: 0x11223344 becomes 44 33
            // 22 11.
            for (i32 i = 0; i < 4; ++i) bytes[i] = u8(record->hash >> (8 * i));
            doBytes(bytes, 4);
            return;
        }
        if (!haveRoom(4)) return;
        doBytes(bytes, 4);
        const u32 hash = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
        ClassInfo* found = registry->findByHash(hash);
        if (!found) return fail("*_class!=NULL");
        record = found;
        return;
    }
    if (bWriting) {
        if (!record) qelFatal("Assertion failed.", "*_class!=NULL", QEL_METHOD, __FILE__, __LINE__);
        i32 id = record->id;
        QEL_ASSERT(id>=0);
        doUInt(id);
        return;
    }
    i32 id = 0;
    doUInt(id);
    if (bError) return;
    // doUInt has refused negative values, so the cast is exact; a slot inside the table may still
    // be null.
    if (size_t(id) >= registry->records.size() || !registry->records[size_t(id)]) return fail("*_class!=NULL");
    record = registry->records[size_t(id)];
}
