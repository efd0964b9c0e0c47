/*
 * Walks the setup header of a Vorbis stream bit by bit and tells whether libvorbis can decode with
 * it without dividing by zero or looping forever. decodable() first has readHeader() parse
 * codebooks, floors, residues, mappings and modes in packet order, each kept as far as later parts
 * refer to it by index. All readers share one bit position, so a field must be read or skipped
 * even if its value does not matter. Only when the whole header parsed does divides() judge what
 * was collected, following modes to mappings, residues and books.
 */
#include "platform/audio/VorbisSetupCheck.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {

namespace {

// The Huffman tree of a codebook is whole when its code lengths fill it exactly: the sum of
// 2^-length over the used entries, here in units of 2^-32 (lengths are 1 to 32), is 1.
constexpr u64 WHOLE_TREE = u64(1) << 32;
// The most post values a floor of type 1 lists besides its two ends.
constexpr u32 MAX_FLOOR1_POSTS = 63;

// Bits needed to write the value: 0 for 0, 1 for 1, 3 for 4 to 7.
int bitsFor(u32 value)
{
    return int(std::bit_width(value));
}

// base^exponent, or limit + 1 once it passes limit.
u64 powerUpTo(u64 base, u32 exponent, u64 limit)
{
    // Dividing the limit before multiplying keeps the product from overflowing; the base must not
    // be 0. For 4^3 with limit 50, result reaches 16, which is above 50 / 4 = 12, so 51 comes
    // back.
    u64 result = 1;
    for (u32 i = 0; i < exponent; ++i) {
        if (result > limit / base) return limit + 1;
        result *= base;
    }
    return result;
}

// The values of a lattice-mapped codebook: the greatest count whose dim-th power is at most the
// entries.
u64 latticeValues(u32 entries, u32 dim)
{
    // Without a dimension every power is 1, and the upward search below would never end.
    if (entries < 1 || dim == 0) return 0;
    // The floating-point root is only a first guess that may be off by rounding; the exact integer
    // powers below correct it. For 50 entries and dimension 3 it gives 3, and 3 stays because 4^3
    // = 64 is too many.
    u64 values = std::max<u64>(1, u64(std::floor(std::pow(double(entries), 1.0 / double(dim)))));
    while (values > 1 && powerUpTo(values, dim, entries) > entries) --values;
    while (powerUpTo(values + 1, dim, entries) <= entries) ++values;
    return values;
}

}  // namespace

VorbisSetupCheck::VorbisSetupCheck(const u8* packet, size_t size, int channels)
    : data(packet), size(size), channels(channels)
{
}

bool VorbisSetupCheck::decodable(const u8* packet, size_t size, int channels)
{
    // readMapping() computes channels - 1, so there must be at least one channel.
    if (!packet || channels < 1) return false;
    VorbisSetupCheck check(packet, size, channels);
    // divides() indexes books, residues and mappings without checks; it relies on readHeader()
    // having succeeded first.
    return check.readHeader() && !check.divides();
}

bool VorbisSetupCheck::read(int bits, u32& value)
{
    // A read past the end fails before the position or the value changes. Reading 0 bits succeeds
    // with 0.
    if (position + size_t(bits) > size * 8) return false;
    value = 0;
    for (int i = 0; i < bits; ++i, ++position)
        value |= u32((data[position / 8] >> (position % 8)) & 1) << i;
    return true;
}

bool VorbisSetupCheck::readHeader()
{
    u32 type = 0;
    if (!read(8, type) || type != 5) return false;
    for (const char letter : {'v', 'o', 'r', 'b', 'i', 's'}) {
        u32 byte = 0;
        if (!read(8, byte) || byte != u32(u8(letter))) return false;
    }
    u32 count = 0;
    if (!read(8, count)) return false;
    // The counts in the header are stored one less than the number of items, hence the <= here and
    // below. Codebooks come first because floors and residues check their book numbers against the
    // list.
    for (u32 i = 0; i <= count; ++i)
        if (!readCodebook()) return false;
    // Time-domain transforms: placeholders, each must be 0.
    if (!read(6, count)) return false;
    for (u32 i = 0; i <= count; ++i) {
        u32 placeholder = 0;
        if (!read(16, placeholder) || placeholder != 0) return false;
    }
    if (!read(6, count)) return false;
    floors = count + 1;
    for (u32 i = 0; i < floors; ++i)
        if (!readFloor()) return false;
    if (!read(6, count)) return false;
    for (u32 i = 0; i <= count; ++i)
        if (!readResidue()) return false;
    if (!read(6, count)) return false;
    for (u32 i = 0; i <= count; ++i)
        if (!readMapping()) return false;
    if (!readModes()) return false;
    u32 framing = 0;
    return read(1, framing) && framing == 1;
}

bool VorbisSetupCheck::readCodebook()
{
    Book book;
    u32 sync = 0;
    // Bits fill the value from the lowest up, so the packet holds these bytes as 0x42, 0x43, 0x56.
    if (!read(24, sync) || sync != 0x564342) return false;
    if (!read(16, book.dim) || !read(24, book.entries)) return false;
    // Keeps entries * dim below 2^24, so the sizes computed from them stay small. Dimension 65535
    // takes 16 bits and leaves 8, so 255 entries pass and 256 do not.
    if (bitsFor(book.dim) + bitsFor(book.entries) > 24) return false;
    if (!readCodeLengths(book)) return false;

    u32 mapType = 0;
    if (!read(4, mapType)) return false;
    if (mapType == 1 || mapType == 2) {
        u32 minimum = 0, delta = 0, quantBits = 0, sequence = 0;
        if (!read(32, minimum) || !read(32, delta) || !read(4, quantBits) || !read(1, sequence)) return false;
        const u64 values = mapType == 1 ? latticeValues(book.entries, book.dim) : u64(book.entries) * book.dim;
        // The width is stored one less. A lattice book of 81 entries and dimension 4 has 3 values;
        // with quantBits 3 they take 3 * 4 = 12 bits. The values themselves are skipped, only
        // their room is checked.
        const u64 valueBits = values * (quantBits + 1);
        if ((valueBits + 7) / 8 > size - bytesRead()) return false;
        if (position + valueBits > u64(size) * 8) return false;
        position += size_t(valueBits);
        book.mapped = true;
        book.lattice = mapType == 1;
    } else if (mapType != 0) {
        return false;
    }
    books.push_back(book);
    return true;
}

bool VorbisSetupCheck::readCodeLengths(Book& book)
{
    u64 treeSum = 0;
    u32 lastLength = 0;
    // Adds count codes of one length to the tree sum. Length must be 1 to 32 for the shift; 8
    // codes of length 3 add 8 * 2^29 = 2^32, a whole tree.
    const auto take = [&](u32 length, u32 count) {
        treeSum += u64(count) << (32 - length);
        book.usedEntries += count;
        if (count) lastLength = length;
    };
    u32 ordered = 0;
    if (!read(1, ordered)) return false;
    if (!ordered) {
        u32 sparse = 0;
        if (!read(1, sparse)) return false;
        // libvorbis wants room for every entry's bits before it reads them.
        if ((u64(book.entries) * (sparse ? 1 : 5) + 7) / 8 > size - bytesRead()) return false;
        for (u32 i = 0; i < book.entries; ++i) {
            u32 used = 1, length = 0;
            if (sparse && !read(1, used)) return false;
            // An unused entry of a sparse book has no length in the packet and adds nothing to the
            // tree.
            if (!used) continue;
            if (!read(5, length)) return false;
            take(length + 1, 1);
        }
    } else {
        u32 length = 0;
        if (!read(5, length)) return false;
        ++length;
        // Ordered books give, for each length in turn, how many entries have it. The count's width
        // shrinks with the entries left: 3 bits while 4 remain, 2 bits once 3 remain. A count of 0
        // only moves on to the next length.
        for (u32 i = 0; i < book.entries; ++length) {
            u32 count = 0;
            if (!read(bitsFor(book.entries - i), count)) return false;
            // The length limit ends a run of zero counts and must be tested before the shifts that
            // use the length. The last test allows at most 2^length codes of a length: 2 of length
            // 1 pass, 3 do not.
            if (length > 32 || count > book.entries - i || (count > 0 && ((count - 1) >> (length - 1)) > 1))
                return false;
            take(length, count);
            i += count;
        }
    }
    // One entry of length 1 is the single-entry codebook libvorbis allows though its tree is not full.
    book.wholeTree = book.usedEntries == 0 || treeSum == WHOLE_TREE || (book.usedEntries == 1 && lastLength == 1);
    return true;
}

bool VorbisSetupCheck::readFloor()
{
    u32 type = 0;
    if (!read(16, type)) return false;
    if (type == 0) {
        u32 order = 0, rate = 0, barkMap = 0, ampBits = 0, ampDb = 0, bookCount = 0;
        if (!read(8, order) || !read(16, rate) || !read(16, barkMap) || !read(6, ampBits) || !read(8, ampDb) ||
            !read(4, bookCount))
            return false;
        if (order < 1 || rate < 1 || barkMap < 1) return false;
        for (u32 i = 0; i <= bookCount; ++i) {
            u32 book = 0;
            // Floor books must carry mapped values and have a dimension, besides being in the
            // list.
            if (!read(8, book) || book >= books.size() || !books[book].mapped || books[book].dim < 1) return false;
        }
        return true;
    }
    if (type != 1) return false;
    u32 partitions = 0;
    if (!read(5, partitions)) return false;
    u32 partitionClass[32] = {};
    // Stays -1 without partitions, so no class records are read then.
    int highestClass = -1;
    for (u32 i = 0; i < partitions; ++i) {
        if (!read(4, partitionClass[i])) return false;
        highestClass = std::max(highestClass, int(partitionClass[i]));
    }
    u32 classDim[16] = {};
    // The packet describes every class up to the highest one named, including those no partition
    // uses.
    for (int c = 0; c <= highestClass; ++c) {
        u32 dim = 0, subclassBits = 0;
        if (!read(3, dim) || !read(2, subclassBits)) return false;
        classDim[c] = dim + 1;
        if (subclassBits) {
            u32 book = 0;
            if (!read(8, book) || book >= books.size()) return false;
        }
        for (u32 k = 0; k < (1u << subclassBits); ++k) {
            u32 book = 0;  // stored one more, 0 for none
            // Equality is allowed because of the offset: with 5 books, a stored 5 means book 4.
            if (!read(8, book) || book > books.size()) return false;
        }
    }
    u32 multiplier = 0, rangeBits = 0;
    if (!read(2, multiplier) || !read(4, rangeBits)) return false;
    u32 posts = 0;
    for (u32 i = 0; i < partitions; ++i) {
        // Each partition adds the 1 to 8 posts of its class. Checking inside the loop refuses the
        // floor as soon as the limit is passed.
        posts += classDim[partitionClass[i]];
        if (posts > MAX_FLOOR1_POSTS) return false;
    }
    if (position + size_t(posts) * rangeBits > size * 8) return false;
    position += size_t(posts) * rangeBits;
    return true;
}

bool VorbisSetupCheck::readResidue()
{
    Residue residue;
    if (!read(16, residue.type) || residue.type > 2) return false;
    u32 begin = 0, end = 0, grouping = 0, partitions = 0, classBook = 0;
    if (!read(24, begin) || !read(24, end) || !read(24, grouping) || !read(6, partitions) || !read(8, classBook))
        return false;
    ++partitions;
    u32 stages = 0;
    for (u32 i = 0; i < partitions; ++i) {
        u32 cascade = 0, more = 0;
        if (!read(3, cascade) || !read(1, more)) return false;
        if (more) {
            u32 high = 0;
            if (!read(5, high)) return false;
            cascade |= high << 3;
        }
        // Each set bit of the cascade stands for one stage with its own book number. Low bits 5
        // and high bits 1 give 8 + 5 = 13, which has three bits set and so three books.
        stages += u32(std::popcount(cascade));
    }
    for (u32 i = 0; i < stages; ++i) {
        u32 book = 0;
        if (!read(8, book)) return false;
        residue.stageBooks.push_back(book);
    }
    if (classBook >= books.size()) return false;
    for (const u32 book : residue.stageBooks)
        if (book >= books.size() || !books[book].mapped) return false;
    // The classbook's dimension sets how many partitions one class word covers; each must be a
    // value of the book.
    const Book& classes = books[classBook];
    // Ten partitions with dimension 2 need 100 entries, so a classbook of 81 is refused.
    if (classes.dim < 1 || powerUpTo(partitions, classes.dim, classes.entries) > classes.entries) return false;
    residues.push_back(std::move(residue));
    return true;
}

bool VorbisSetupCheck::readMapping()
{
    u32 type = 0;
    if (!read(16, type) || type != 0) return false;
    u32 flag = 0, submaps = 1;
    if (!read(1, flag)) return false;
    if (flag) {
        if (!read(4, submaps)) return false;
        ++submaps;
    }
    if (!read(1, flag)) return false;
    if (flag) {
        u32 steps = 0;
        if (!read(8, steps)) return false;
        // Two channels need 1 bit per number. With one channel both numbers take 0 bits and read
        // as 0, so the equality test below refuses coupling in mono.
        const int channelBits = bitsFor(u32(channels - 1));
        for (u32 i = 0; i <= steps; ++i) {
            u32 magnitude = 0, angle = 0;
            if (!read(channelBits, magnitude) || !read(channelBits, angle)) return false;
            if (magnitude == angle || magnitude >= u32(channels) || angle >= u32(channels)) return false;
        }
    }
    u32 reserved = 0;
    if (!read(2, reserved) || reserved != 0) return false;
    // A single submap holds all channels and the packet lists no assignment; with more, a submap
    // counts only once a channel names it.
    std::vector<bool> holdsChannel(submaps, submaps == 1);
    if (submaps > 1) {
        for (int c = 0; c < channels; ++c) {
            u32 submap = 0;
            if (!read(4, submap) || submap >= submaps) return false;
            holdsChannel[submap] = true;
        }
    }
    std::vector<u32> used;
    for (u32 i = 0; i < submaps; ++i) {
        u32 time = 0, floor = 0, residue = 0;
        if (!read(8, time) || !read(8, floor) || !read(8, residue)) return false;
        if (floor >= floors || residue >= residues.size()) return false;
        // The numbers of a submap without channels must still be valid, but its residue is left
        // out because nothing is decoded through it.
        if (holdsChannel[i]) used.push_back(residue);
    }
    mappingResidues.push_back(std::move(used));
    return true;
}

bool VorbisSetupCheck::readModes()
{
    u32 count = 0;
    if (!read(6, count)) return false;
    for (u32 i = 0; i <= count; ++i) {
        u32 blockFlag = 0, window = 0, transform = 0, mapping = 0;
        if (!read(1, blockFlag) || !read(16, window) || !read(16, transform) || !read(8, mapping)) return false;
        // The mapping number is checked here so that divides() can use it as an index.
        if (window != 0 || transform != 0 || mapping >= mappingResidues.size()) return false;
        modeMappings.push_back(mapping);
    }
    return true;
}

bool VorbisSetupCheck::divides() const
{
    for (const Book& book : books) {
        // Checked for every book, whether or not a mode reaches it. Two codes of length 2 fill
        // only half a tree and are refused, while a book without used entries counts as whole.
        if (!book.wholeTree) return true;
        // libvorbis never finishes counting the lattice values of a book without dimension.
        if (book.lattice && book.dim == 0 && book.usedEntries > 0) return true;
    }
    // A type 0 residue decodes a partition in steps of its stage book's dimension.
    for (const u32 mapping : modeMappings) {
        // Only residues reachable from a mode matter here; a mapping no mode names is not looked
        // at.
        for (const u32 index : mappingResidues[mapping]) {
            const Residue& residue = residues[index];
            if (residue.type != 0) continue;
            for (const u32 book : residue.stageBooks)
                if (books[book].dim == 0 && books[book].usedEntries > 0) return true;
        }
    }
    return false;
}

}  // namespace platform
