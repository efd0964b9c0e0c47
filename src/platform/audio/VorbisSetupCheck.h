#pragma once
// Reads a Vorbis setup header (the third header packet of a link) as libvorbis does and tells
// whether libvorbis can decode with it without dividing by zero. libvorbis accepts such headers
// when it reads them and only fails later: a codebook whose code lengths do not make a whole
// Huffman tree stops the decoder's set-up, and vorbisfile's next attempt then runs on the zeroed
// books; a residue of type 0 splits each partition by its stage books' dimension. A lattice book
// without dimension would hang the set-up instead.
#include <vector>

#include "platform/BaseTypes.h"

namespace platform {

class VorbisSetupCheck {
public:
    // packet: the whole setup header; channels: the link's count from its identification header.
    // False also for a header libvorbis itself refuses (cut short, out of range).
    static bool decodable(const u8* packet, size_t size, int channels);

private:
    struct Book {
        u32 dim = 0;
        u32 entries = 0;
        u32 usedEntries = 0;
        bool mapped = false;
        bool lattice = false;
        bool wholeTree = true;
    };
    struct Residue {
        u32 type = 0;
        std::vector<u32> stageBooks;
    };

    VorbisSetupCheck(const u8* packet, size_t size, int channels);
    bool read(int bits, u32& value);
    // Bytes begun so far, as libogg counts them for its room checks.
    size_t bytesRead() const { return (position + 7) / 8; }
    bool readHeader();
    bool readCodebook();
    bool readCodeLengths(Book& book);
    bool readFloor();
    bool readResidue();
    bool readMapping();
    bool readModes();
    bool divides() const;

    const u8* data;
    size_t size;
    size_t position = 0;
    int channels;
    std::vector<Book> books;
    u32 floors = 0;
    std::vector<Residue> residues;
    // The residues each mapping decodes with, only those of submaps that hold a channel.
    std::vector<std::vector<u32>> mappingResidues;
    std::vector<u32> modeMappings;
};

}  // namespace platform
