/*
 * Pins down how integers, half floats, bits, strings, null references and class ids look on the
 * wire, by comparing written packets with literal bytes and then reading them back. The same calls
 * write or read depending on the packet's direction, so a test writes, turns the packet round and
 * repeats the calls in the same order. Malformed input has to mark the packet as failed and leave
 * the caller's variable as it was. No network role is made here, so plain TEST is enough.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "NetworkFixture.h"
#include "core/objects/ClassInfo.h"
#include "core/net/RPC.h"
#include "support/FatalErrorCatcher.h"

using testing::HasSubstr;

namespace {

// The value is taken by copy because the packet's calls want a variable they can also store into,
// which an entry of a const case table is not.
template <typename T, typename Do>
std::string written(T value, Do doField, u32 mode = PACKET_NETWORK)
{
    Packet packet(mode);
    doField(packet, value);
    return hexOf(packet);
}

// Steps three characters at a time, two digits and a space: "AC 02" gives 0xAC at i = 0 and 0x02
// at i = 3, and the loop ends at i = 6. The digits must come in pairs with single separators, or
// the groups shift.
std::vector<u8> bytesOfHex(const std::string& hex)
{
    std::vector<u8> bytes;
    for (size_t i = 0; i + 1 < hex.size() + 1; i += 3) bytes.push_back(u8(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

TEST(PacketEncoding, unsignedIntegersWriteTheirGoldenBytesAndReadBack)
{
    // Seven value bits go into each byte, lowest first, and the top bit says that another byte
    // follows. 300 is 2 * 128 + 44, so the first byte is 44 | 0x80 = 0xAC and the second is 2.
    const std::pair<i32, const char*> cases[] = {
        {0, "00"}, {127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {16384, "80 80 01"}, {INT_MAX, "FF FF FF FF 07"},
    };
    for (auto [value, hex] : cases) {
        EXPECT_EQ(written(value, [](Packet& p, i32 v) { p.doUInt(v); }), hex) << value;
        auto in = packetOf(bytesOfHex(hex));
        i32 read = -5;
        in->doUInt(read);
        EXPECT_EQ(read, value) << hex;
        EXPECT_FALSE(in->failed());
        EXPECT_EQ(in->bytesLeft(), 0);
    }
}

TEST(PacketEncoding, signedIntegersWriteTheirGoldenBytesAndReadBack)
{
    // The first byte holds the sign in bit 6 and six bits of magnitude; later bytes hold seven.
    // For -65 the magnitude is 1 * 64 + 1, so the first byte is 0x80 | 0x40 | 1 = 0xC1 and the
    // second is 1.
    const std::pair<i32, const char*> cases[] = {
        {0, "00"},           {1, "01"},           {-1, "41"},
        {63, "3F"},          {64, "80 01"},       {-64, "C0 01"},
        {-65, "C1 01"},      {8192, "80 80 01"},  {-8192, "C0 80 01"},
        {INT_MAX, "BF FF FF FF 0F"}, {-INT_MAX, "FF FF FF FF 0F"},
        // The most negative value has a magnitude of its own and does not overflow.
        {INT_MIN, "C0 80 80 80 10"},
    };
    for (auto [value, hex] : cases) {
        EXPECT_EQ(written(value, [](Packet& p, i32 v) { p.doInt(v); }), hex) << value;
        auto in = packetOf(bytesOfHex(hex));
        i32 read = 12345;
        in->doInt(read);
        EXPECT_EQ(read, value) << hex;
        EXPECT_FALSE(in->failed());
    }
}

// The bits of -1 are written as 2^32 - 1: four groups of seven ones and a last group of four,
// 0x0F. Sign-extending shifts would never reach zero and would run on past the fifth byte. The
// reader refuses what exceeds 2^31 - 1.
TEST(PacketEncoding, aNegativeUnsignedValueEndsWithinFiveBytesAndIsRefusedOnReading)
{
    Packet packet(PACKET_NETWORK, 8);
    i32 v = -1;
    packet.doUInt(v);
    EXPECT_EQ(hexOf(packet), "FF FF FF FF 0F");
    turnToReading(packet);
    i32 read = 7;
    packet.doUInt(read);
    EXPECT_TRUE(packet.failed());
    EXPECT_EQ(read, 7);
}

TEST(PacketEncoding, malformedIntegersAreRefusedAndTheErrorSticks)
{
    struct Case {
        const char* hex;
        bool isSigned;
    };
    // The limits follow from the group sizes. Unsigned, the fifth byte starts at bit 28, so 8
    // there is already 2^31. Signed, it starts at bit 27, so 0x10 is 2^31, which is accepted with
    // the sign bit alone and refused as a positive number.
    const Case cases[] = {
        {"80 80 80 80 80 01", false},  // a sixth byte
        {"80 80 80 80 81 00", false},  // the fifth byte asks for more
        {"FF FF FF FF 08", false},     // 2^31
        {"80", false},                 // ends early
        {"", false},
        {"80 80 80 80 80 01", true},
        {"BF FF FF FF 1F", true},      // above 2^31-1
        {"C1 80 80 80 10", true},      // below -2^31
        {"80 80 80 80 10", true},      // +2^31
        {"C0", true},
    };
    for (const Case& c : cases) {
        auto in = packetOf(c.hex[0] ? bytesOfHex(c.hex) : std::vector<u8>{});
        i32 value = 99;
        if (c.isSigned)
            in->doInt(value);
        else
            in->doUInt(value);
        EXPECT_TRUE(in->failed()) << c.hex;
        EXPECT_EQ(value, 99) << c.hex;
        // Once failed, nothing more is read.
        u8 byte = 0;
        in->doBytes(&byte, 0);
        in->doBit(byte, 0);
        EXPECT_TRUE(in->failed());
        EXPECT_EQ(byte, 0);
    }
}

TEST(PacketEncoding, halfFloatsFollowTheEnginesOwnFormat)
{
    struct Case {
        float value;
        u16 word;
        float readBack;
    };
    // The largest magnitude is 0x7FEF, 65536 * (1 + 1007 / 1024) = 129984, and larger values are
    // clamped to it. Exponent 0 is an ordinary exponent too, so 0x0010 reads as 2^-15 * (1 + 16 /
    // 1024), far above the 1e-6 that was written.
    const Case cases[] = {
        {1.0f, 0x3C00, 1.0f},           {0.5f, 0x3800, 0.5f},
        {-1.0f, 0xBC00, -1.0f},         {2.0f, 0x4000, 2.0f},
        {640.0f, 0x6100, 640.0f},       {480.0f, 0x5F80, 480.0f},
        {0.1f, 0x2E66, 0.0999755859375f}, {3.14159f, 0x4248, 3.140625f},
        // Not IEEE half: 0x7C00 is an ordinary number.
        {65536.0f, 0x7C00, 65536.0f},   {130000.0f, 0x7FEF, 129984.0f},
        {200000.0f, 0x7FEF, 129984.0f}, {1e9f, 0x7FEF, 129984.0f},
        {-200000.0f, 0xFFEF, -129984.0f}, {1e-6f, 0x0010, 3.0994415e-05f},
        {-1e-6f, 0x8010, -3.0994415e-05f}, {0.0f, 0x0000, 0.0f},
        {-0.0f, 0x0000, 0.0f},
    };
    for (const Case& c : cases) {
        Packet packet(PACKET_NETWORK);
        float value = c.value;
        packet.doHalfFloat(value);
        EXPECT_EQ(value, c.value) << "the caller's variable keeps its value";
        ASSERT_EQ(packet.size(), 2);
        EXPECT_EQ(packet.data()[0] | packet.data()[1] << 8, c.word) << c.value;
        turnToReading(packet);
        float read = 42.0f;
        packet.doHalfFloat(read);
        EXPECT_FLOAT_EQ(read, c.readBack) << c.value;
        // The float comparison treats -0 and 0 as equal, so the sign of a zero needs a check of
        // its own.
        EXPECT_FALSE(std::signbit(read) && c.readBack == 0.0f);
    }
}

TEST(PacketEncoding, bitsShareTheByteReservedWhereTheirGroupOpened)
{
    // Nine bits in a row: eight in the first byte (bit 0 first), the ninth opens a second byte.
    Packet nine(PACKET_NETWORK);
    // Bits 0, 2, 3 and 7 of the first byte are set: 1 + 4 + 8 + 128 = 0x8D.
    const u8 pattern[9] = {1, 0, 1, 1, 0, 0, 0, 1, 1};
    for (u8 bit : pattern) {
        u8 b = bit;
        nine.doBit(b, 0);
    }
    EXPECT_EQ(hexOf(nine), "8D 01");

    // Two bits, a field, two more bits: one reserved byte holds all four, the field follows it.
    Packet mixed(PACKET_NETWORK);
    // The second argument of doBit picks the bit of the variable, not the position in the packet;
    // that position comes from the order of the calls.
    u8 flags = 0b1011;
    i32 v = 300;
    mixed.doBit(flags, 0);
    mixed.doBit(flags, 1);
    mixed.doUInt(v);
    mixed.doBit(flags, 2);
    mixed.doBit(flags, 3);
    EXPECT_EQ(hexOf(mixed), "0B AC 02");

    turnToReading(mixed);
    u8 back = 0b0100;  // a 0 read leaves a 1 where it was
    i32 field = 0;
    mixed.doBit(back, 0);
    mixed.doBit(back, 1);
    mixed.doUInt(field);
    mixed.doBit(back, 2);
    mixed.doBit(back, 3);
    // Bits 0, 1 and 3 come from the packet and bit 2 was set beforehand. A caller that wants
    // exactly the received bits has to clear the variable before reading.
    EXPECT_EQ(back, 0b1111);
    EXPECT_EQ(field, 300);
    EXPECT_EQ(mixed.bytesLeft(), 0);
}

TEST(PacketEncoding, stringsAreScrambledAndBoundedOnBothSides)
{
    EXPECT_EQ(written(std::string(), [](Packet& p, std::string s) { p.doUString(s); }), "00");

    // The length goes first and unscrambled; each character is then combined with the key.
    Packet two(PACKET_NETWORK);
    std::string ab = "AB";
    two.doUString(ab);
    ASSERT_EQ(two.size(), 3);
    EXPECT_EQ(two.data()[0], 2);
    EXPECT_EQ(two.data()[1], u8('A' ^ Packet::STRING_KEY));
    EXPECT_EQ(two.data()[2], u8('B' ^ Packet::STRING_KEY));

    Packet longest(PACKET_NETWORK);
    // The longest string that is accepted. Its length takes two bytes, as it is above 127.
    std::string text(1023, 'x');
    longest.doUString(text);
    EXPECT_EQ(longest.size(), 2 + 1023);
    turnToReading(longest);
    std::string back;
    longest.doUString(back);
    EXPECT_EQ(back, text);

    // One character more is a fatal error on the writing side, while the reading side only fails
    // the packet, because a bad length there comes from the data and not from the program.
    FatalErrorCatcher catcher;
    Packet tooLong(PACKET_NETWORK);
    std::string over(1024, 'x');
    EXPECT_THAT(fatalMessageOf([&] { tooLong.doUString(over); }), HasSubstr("Statement: length<BUFFERSIZE"));
}

TEST(PacketEncoding, stringReadsRefuseBadLengthsAndStopAtAZeroByte)
{
    Packet zero(PACKET_NETWORK);
    // The explicit length keeps the characters after the zero; built from the literal alone, the
    // string would already end at "ab" and the reader would not be tested.
    std::string withZero("ab\0cd", 5);
    zero.doUString(withZero);
    turnToReading(zero);
    std::string back = "unchanged";
    zero.doUString(back);
    EXPECT_EQ(back, "ab");

    Packet limited(PACKET_NETWORK);
    std::string five = "12345";
    limited.doUString(five);
    turnToReading(limited);
    std::string read;
    limited.doUString(read, 4);
    EXPECT_EQ(limited.errorText(), "length<=maxLength");

    // 0x80 0x08 is 8 * 128 = 1024, the first length that is too long.
    const std::pair<std::vector<u8>, const char*> refused[] = {
        {{0x80, 0x08}, "length<BUFFERSIZE"},                  // 1024
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "Unsigned integer out of range."},  // a negative length
        {{0x05, 'a', 'b'}, "Packet ends early."},
    };
    for (const auto& [bytes, error] : refused) {
        auto in = packetOf(bytes);
        std::string s = "kept";
        in->doUString(s);
        EXPECT_EQ(in->errorText(), error);
        EXPECT_EQ(s, "kept");
    }
}

TEST(PacketEncoding, nullReferencesAreASingleZeroByte)
{
    Packet packet(PACKET_NETWORK);
    QelBase* none = nullptr;
    EXPECT_FALSE(packet.doPointer2(none));
    QelBase* noResource = nullptr;
    packet.doResourcePointer2(noResource);
    EXPECT_EQ(hexOf(packet), "00 00");
    turnToReading(packet);
    // Both pointers start out non-null, so the test sees that reading a zero stores null rather
    // than leaving the variable alone.
    QelBase object;
    QelBase* a = &object;
    QelBase* b = &object;
    EXPECT_FALSE(packet.doPointer2(a));
    packet.doResourcePointer2(b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(packet.failed());
}

TEST(PacketEncoding, classIdsTravelAsIndexOrAsNameHash)
{
    ClassRegistry* registry = ClassRegistry::instance();
    // The network form sends the index, so the classes must be numbered before a record's id is
    // used.
    registry->numberClasses();
    ClassInfo* record = &RPC::classInfo;

    Packet persistent(PACKET_PERSISTENT);
    persistent.doClassID(record);
    const u32 h = record->hash;
    ASSERT_EQ(persistent.size(), 4);
    // The hash is stored lowest byte first. The casts to u32 keep the shift by 24 out of the sign
    // bit of an int.
    EXPECT_EQ(u32(persistent.data()[0]) | u32(persistent.data()[1]) << 8 | u32(persistent.data()[2]) << 16 |
                  u32(persistent.data()[3]) << 24,
              h);
    turnToReading(persistent);
    ClassInfo* back = nullptr;
    persistent.doClassID(back);
    EXPECT_EQ(back, record);

    Packet indexed(PACKET_NETWORK);
    indexed.doClassID(record);
    Packet expected(PACKET_NETWORK);
    i32 id = record->id;
    expected.doUInt(id);
    EXPECT_EQ(hexOf(indexed), hexOf(expected));
    turnToReading(indexed);
    back = nullptr;
    indexed.doClassID(back);
    EXPECT_EQ(back, record);

    // Unknown hashes and ids beyond the registry are refused.
    auto badHash = packetOf({0x01, 0x02, 0x03, 0x04}, PACKET_PERSISTENT);
    auto badId = packetOf({0xFF, 0x0F});
    for (Packet* in : {badHash.get(), badId.get()}) {
        ClassInfo* read = record;
        in->doClassID(read);
        EXPECT_EQ(in->errorText(), "*_class!=NULL");
        EXPECT_EQ(read, record);
    }
}

TEST(PacketEncoding, writesThatDoNotFitFailThePacketAndWriteNothing)
{
    // INT_MAX needs five bytes and there is room for three. The size stays 0, so a field that does
    // not fit leaves no partial bytes behind.
    Packet small(PACKET_NETWORK, 3);
    i32 big = INT_MAX;
    small.doUInt(big);
    EXPECT_TRUE(small.failed());
    EXPECT_EQ(small.errorText(), "Packet is full.");
    EXPECT_EQ(small.size(), 0);
    small.startWriting();
    EXPECT_FALSE(small.failed());
}
