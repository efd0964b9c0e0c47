// Damaged Vorbis setup headers that libvorbis reads but would divide by zero (or hang) on once it
// decodes: refused before any audio packet is decoded.
#include <gtest/gtest.h>
#include <vorbis/codec.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/VorbisSetupCheck.h"
#include "support/VorbisWriter.h"

using platform::VorbisSetupCheck;

namespace {

// Packs fields bit by bit with libogg, the lowest bit first, as Vorbis headers are laid out. The
// writer owns the libogg buffer and frees it once, so copying is forbidden.
class PacketWriter {
public:
    PacketWriter() { oggpack_writeinit(&buffer); }
    ~PacketWriter() { oggpack_writeclear(&buffer); }
    PacketWriter(const PacketWriter&) = delete;
    PacketWriter& operator=(const PacketWriter&) = delete;

    PacketWriter& put(u32 value, int bits)
    {
        oggpack_write(&buffer, value, bits);
        return *this;
    }
    PacketWriter& header(u32 type)
    {
        put(type, 8);
        for (const char letter : std::string("vorbis")) put(u32(u8(letter)), 8);
        return *this;
    }
    // Copies the data out, so the result outlives the writer. A last byte that is only partly
    // filled counts as a whole one, its unused bits being zero.
    std::vector<u8> bytes()
    {
        const u8* start = oggpack_get_buffer(&buffer);
        return std::vector<u8>(start, start + oggpack_bytes(&buffer));
    }

private:
    oggpack_buffer buffer;
};

// The codebook that a type 0, 1 or 2 residue decodes its one stage with.
struct StageBook {
    // May be 0, which libvorbis still reads; several cases depend on that.
    u32 dim = 1;
    // The default is a whole tree: 1/2 + 1/4 + 1/4 = 1.
    std::vector<u32> lengths{1, 2, 2};  // 0: entry unused
    bool ordered = false;
    u32 mapType = 2;
};

// A mono setup header: a class book of two one-bit words, the stage book, a floor of type 1
// without partitions, a residue over 64 values in partitions of 16 whose first class decodes with
// the stage book, one mapping and one mode.
std::vector<u8> setupWith(const StageBook& stage, u32 residueType = 0)
{
    PacketWriter out;
    // Many counts and sizes in this header are stored less one, so the 1 here announces two
    // codebooks and a 0 further down announces a single floor, residue, mapping or mode.
    out.header(5).put(1, 8);
    out.put(0x564342, 24).put(1, 16).put(2, 24).put(0, 1).put(0, 1).put(0, 5).put(0, 5).put(0, 4);

    const u32 entries = u32(stage.lengths.size());
    out.put(0x564342, 24).put(stage.dim, 16).put(entries, 24).put(stage.ordered, 1);
    if (stage.ordered) {
        // Ordered form: the first length, then how many entries each following length has, in just
        // enough bits for the entries left. Lengths 1, 2, 3, 3 write the counts 1, 1 and 2 in 3, 2
        // and 2 bits. The lengths must start at 1 or more and never fall, or the loop would not
        // reach the end.
        out.put(stage.lengths.front() - 1, 5);
        for (u32 i = 0, length = stage.lengths.front(); i < entries; ++length) {
            u32 count = 0;
            while (i + count < entries && stage.lengths[i + count] == length) ++count;
            out.put(count, int(std::bit_width(entries - i)));
            i += count;
        }
    } else {
        // One unused entry makes the book sparse, and then each entry is preceded by a used bit.
        // Lengths 0, 1, 0 write an unused bit, a used bit with its length less one, and an unused
        // bit.
        bool sparse = false;
        for (const u32 length : stage.lengths) sparse = sparse || length == 0;
        out.put(sparse, 1);
        for (const u32 length : stage.lengths) {
            if (sparse) out.put(length != 0, 1);
            if (length) out.put(length - 1, 5);
        }
    }
    out.put(stage.mapType, 4);
    if (stage.mapType) {
        out.put(0, 32).put(0, 32).put(3, 4).put(0, 1);
        // A type 2 map has a value for each entry and dimension. A type 1 lattice has the whole
        // part of the dim-th root of the entry count, so two entries of dimension 1 need two
        // values; dimension 0 writes none, which also avoids dividing by zero.
        u32 values = entries * stage.dim;
        if (stage.mapType == 1) values = stage.dim ? u32(std::floor(std::pow(double(entries), 1.0 / stage.dim))) : 0;
        for (u32 i = 0; i < values; ++i) out.put(i & 15, 4);
    }

    out.put(0, 6).put(0, 16);
    out.put(0, 6).put(1, 16).put(0, 5).put(0, 2).put(0, 4);
    out.put(0, 6).put(residueType, 16).put(0, 24).put(64, 24).put(15, 24).put(1, 6).put(0, 8);
    // The first class has a single stage and the second has none, so just one book number follows:
    // 1, the stage book.
    out.put(1, 3).put(0, 1).put(0, 3).put(0, 1).put(1, 8);
    out.put(0, 6).put(0, 16).put(0, 1).put(0, 1).put(0, 2).put(0, 8).put(0, 8).put(0, 8);
    out.put(0, 6).put(0, 1).put(0, 16).put(0, 16).put(0, 8);
    // The framing bit must stay the last one written, as a test below finds it by searching from
    // the end.
    out.put(1, 1);
    return out.bytes();
}

// Whether libvorbis reads the setup header for a mono link.
bool libvorbisReads(std::vector<u8> setup)
{
    // libvorbis takes a setup header only after valid identification and comment headers, so
    // minimal ones are made here: mono, 22050 Hz, blocks of 2^8 and 2^11 samples, no comments.
    PacketWriter identification;
    identification.header(1).put(0, 32).put(1, 8).put(22050, 32).put(0, 32).put(0, 32).put(0, 32);
    identification.put(8, 4).put(11, 4).put(1, 1);
    PacketWriter comment;
    comment.header(3).put(0, 32).put(0, 32).put(1, 1);
    std::vector<u8> packets[] = {identification.bytes(), comment.bytes(), std::move(setup)};
    vorbis_info info;
    vorbis_comment comments;
    vorbis_info_init(&info);
    vorbis_comment_init(&comments);
    bool read = true;
    for (int i = 0; i < 3 && read; ++i) {
        ogg_packet packet{};
        packet.packet = packets[i].data();
        packet.bytes = long(packets[i].size());
        // Only the identification packet may be marked as the beginning of the stream; libvorbis
        // refuses it without the mark.
        packet.b_o_s = i == 0;
        packet.packetno = i;
        read = vorbis_synthesis_headerin(&info, &comments, &packet) == 0;
    }
    vorbis_comment_clear(&comments);
    vorbis_info_clear(&info);
    return read;
}

}  // namespace

TEST(VorbisSetupCheck, RefusesWhatLibvorbisReadsButCannotDecodeWith)
{
    // A tree is whole when the sum of 2^-length over its used entries is 1. Lengths 1, 1, 2 give
    // 1.25 and are overfull; 1, 2, 3 give 0.875 and leave a gap. Books with no used entry or a
    // single one of length 1 are accepted all the same. Dimension 0 is refused for a lattice, and
    // for a residue of type 0 if the book has used entries.
    const struct {
        const char* what;
        StageBook stage;
        u32 residueType;
        bool decodable;
    } cases[] = {
        {"a whole code tree", {}, 0, true},
        {"a whole tree in ordered lengths", {1, {1, 2, 3, 3}, true}, 0, true},
        {"only unused entries", {1, {0, 0, 0}}, 0, true},
        {"one entry of length 1", {1, {0, 1, 0}}, 0, true},
        {"an overfull tree", {1, {1, 1, 2}}, 0, false},
        {"a tree with a gap", {1, {1, 2, 0}}, 0, false},
        {"one entry of length 2", {1, {2}}, 0, false},
        {"ordered lengths with a gap", {1, {1, 2, 3}, true}, 0, false},
        {"a type 0 stage book without dimension", {0, {1, 1}}, 0, false},
        {"a type 0 stage book without dimension or used entries", {0, {0, 0}}, 0, true},
        {"a type 1 stage book without dimension", {0, {1, 1}}, 1, true},
        {"a type 2 stage book without dimension", {0, {1, 1}}, 2, true},
        {"a lattice book without dimension", {0, {1, 1}, false, 1}, 2, false},
        {"a lattice book with one", {1, {1, 1}, false, 1}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<u8> setup = setupWith(c.stage, c.residueType);
        // Shows that libvorbis accepts the header, so a refusal below comes from the check's own
        // rules and not from a badly written packet.
        ASSERT_TRUE(libvorbisReads(setup));
        EXPECT_EQ(VorbisSetupCheck::decodable(setup.data(), setup.size(), 1), c.decodable);
    }
}

TEST(VorbisSetupCheck, RefusesAHeaderCutShortOrWithoutItsFramingBit)
{
    std::vector<u8> setup = setupWith({});
    ASSERT_TRUE(VorbisSetupCheck::decodable(setup.data(), setup.size(), 1));
    // Tries each shorter length, from no bytes at all to one byte missing.
    for (size_t size = 0; size < setup.size(); ++size)
        EXPECT_FALSE(VorbisSetupCheck::decodable(setup.data(), size, 1)) << size << " bytes";
    // The framing bit is the last one written.
    const size_t bits = setup.size() * 8;
    // Any padding after the framing bit is zero, so the highest bit set in the last bytes is the
    // framing bit. Clearing it leaves the size and all other fields as they were.
    for (size_t bit = bits; bit-- > 0;) {
        if (setup[bit / 8] & (1u << (bit % 8))) {
            setup[bit / 8] &= u8(~(1u << (bit % 8)));
            break;
        }
    }
    EXPECT_FALSE(libvorbisReads(setup));
    EXPECT_FALSE(VorbisSetupCheck::decodable(setup.data(), setup.size(), 1));
}

TEST(VorbisDecoder, AFileWhoseCodeTreeIsNotWholeIsRefusedBeforeDecoding)
{
    const auto tone = [](int channels, int serial) {
        const auto signal = testsupport::makeSignal(4000, channels, [](u32 frame, int channel) {
            return 0.4f * std::sin(float(frame) * (channel ? 0.09f : 0.05f));
        });
        return testsupport::encodeOggVorbis(signal, channels, 22050, serial);
    };
    for (const int channels : {1, 2}) {
        for (const bool chained : {false, true}) {
            SCOPED_TRACE(std::to_string(channels) + (chained ? " channels in the second part" : " channels"));
            std::vector<u8> file = chained ? tone(channels, 1) : std::vector<u8>();
            // Serial number 2 keeps the damaged part distinct from the valid first part, which
            // uses 1. In the chained case the damage is found only by checking the setup header of
            // later parts too.
            const std::vector<u8> damaged = testsupport::withBrokenCodeTree(tone(channels, 2));
            file.insert(file.end(), damaged.begin(), damaged.end());
            platform::VorbisDecoder stream;
            EXPECT_EQ(stream.open(file.data(), file.size()), platform::AUDIO_ERROR_FORMAT);
            std::shared_ptr<platform::SampleData> sample;
            EXPECT_EQ(platform::VorbisDecoder::decodeWhole(file.data(), file.size(), false, sample),
                      platform::AUDIO_ERROR_FORMAT);
        }
    }
}

TEST(VorbisDecoder, AFileOfHeadersAloneIsReadToItsSetupHeaderOnTheLastPage)
{
    const auto signal = testsupport::makeSignal(3000, 1, [](u32 frame, int) { return 0.3f * std::sin(float(frame) * 0.05f); });
    std::vector<u8> file = testsupport::encodeOggVorbis(signal, 1, 22050);
    // The identification header's page, then the comment and setup headers' page.
    size_t end = 0;
    for (int page = 0; page < 2; ++page) {
        // An Ogg page starts with 27 fixed bytes, the last of which counts the segments. A table
        // with one size byte per segment follows, and the sizes add up to the body: one segment of
        // 30 bytes makes a page of 28 + 30 = 58.
        const size_t header = 27 + size_t(file.at(end + 26));
        size_t body = 0;
        for (size_t i = 27; i < header; ++i) body += file.at(end + i);
        end += header + body;
    }
    file.resize(end);
    platform::VorbisDecoder stream;
    // Opening needs just the headers and succeeds, while decoding the whole file finds no frames
    // and reports it as empty.
    EXPECT_EQ(stream.open(file.data(), file.size()), platform::AUDIO_OK);
    std::shared_ptr<platform::SampleData> sample;
    EXPECT_EQ(platform::VorbisDecoder::decodeWhole(file.data(), file.size(), false, sample), platform::AUDIO_ERROR_EMPTY);
}
