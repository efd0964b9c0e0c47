#pragma once
// The network layer's serialisation buffer. One sequence of do operations describes a wire format:
// it writes the fields while the packet writes and reads them back into the same variables while
// it reads.
//
// Reading never trusts the bytes: every read checks what is left, and a value that is malformed,
// out of range or names nothing known sets the packet's sticky error instead of ending the
// program. Once failed, every further read yields nothing (0, null, empty) and leaves the
// destination as it was, so the caller can finish its sequence and then drop the packet.
// Writing keeps its assertions: they catch our own mistakes.
#include <memory>
#include <string>

#include "core/net/NetAddress.h"
#include "core/objects/QelBase.h"

class ClassInfo;

enum PacketMode : u32 {
    PACKET_NETWORK = 1,     // a connection's packet: child lists carry only registered children
    PACKET_LOCAL = 2,       // a copy inside the process
    PACKET_PERSISTENT = 4,  // class ids as name hashes, object records with the check marker
};

class Packet : public QelBase {
public:
    static constexpr i32 DEFAULT_CAPACITY = 65536;
    // Strings are shorter than this.
    static constexpr i32 BUFFERSIZE = 1024;
    // Applied to every byte of every string, and to no other field.
    static constexpr u8 STRING_KEY = 0x5A;

    // A negative capacity means 65536 bytes. The packet starts writing, at the start of its buffer.
    explicit Packet(u32 modeFlags, i32 capacity = -1);
    ~Packet() override;

    // The object's UID (0 for none); returns whether it is not null.
    virtual bool doPointer2(QelBase*& object);

    void doBytes(void* data, i32 count);
    // 0 to 2^31-1 in 1 to 5 bytes, 7 bits a byte, low group first.
    void doUInt(i32& value);
    // Sign and 6 bits in the first byte, then 7 bits a byte.
    void doInt(i32& value);
    // The engine's 16-bit float (not IEEE half: no infinities, the mantissa cut).
    void doHalfFloat(float& value);
    // One bit of the byte, in the open bit group.
    void doBit(u8& byte, i32 bit);
    // The length, then the bytes combined with the string key; maxLength -1 sets no limit.
    void doUString(std::string& text, i32 maxLength = -1);
    // A resource as its resource manager key ("" for none).
    void doResourcePointer2(QelBase*& resource);
    // A class record as its registry index, or its name hash in persistent mode.
    void doClassID(ClassInfo*& record);

    // Back to writing from the start of the buffer (no bit group open, no error).
    void startWriting();
    // Reading the first size bytes of the buffer from the start.
    void startReading(i32 size);
    // Copies bytes into the buffer and reads them (more than the capacity fails the packet).
    void setContents(const u8* data, size_t size);

    // Bytes written so far (writing) or the size being read (reading).
    i32 size() const;
    i32 bytesLeft() const;
    const u8* data() const { return buffer.get(); }
    u8* data() { return buffer.get(); }

    // Marks the packet failed; the first reason is kept.
    void fail(const std::string& reason);
    bool failed() const { return bError; }
    const std::string& errorText() const { return error; }

    // The tree nodes that the checks of what is read from the packet may walk in all (see
    // placeInTree in RPC.h): far more than the game's trees hold, and few enough that a packet
    // naming deep or large trees again and again is cheap to read. Restored by each start.
    static constexpr i64 TREE_WALK_PER_READ = 1 << 16;

    u32 modeFlags;
    bool bWriting = true;
    NetAddress address;
    double time = 0.0;
    u8* bitByte = nullptr;
    u8 bitMask = 0;
    i32 bitIndex = 0;
    i32 capacity;
    std::unique_ptr<u8[]> buffer;
    u8* cursor = nullptr;
    i64 treeWalkLeft = TREE_WALK_PER_READ;

private:
    // False (and the packet failed) when count bytes do not fit or are not there.
    bool haveRoom(i32 count);
    void putByte(u8 byte);
    bool takeByte(u8& byte);
    // Reads the 7-bit groups that follow, at most `groups` of them, into value (the first shifted by
    // `shift`); false when they do not end in time.
    bool readGroups(u64& value, i32 shift, i32 groups);
    void writeGroups(u32 value);

    i32 end = 0;  // reading: the end of the data
    bool bError = false;
    std::string error;
};
