/*
 * Drives libvorbis and libogg to turn interleaved floats into an Ogg Vorbis file in memory, and
 * alters finished files for tests. Encoding passes samples to the analysis state, takes blocks
 * from it, turns blocks into packets and packets into pages, which are appended to one byte
 * vector. The altering functions find their field by walking page and packet headers, change it in
 * place and then reseal the pages, because a changed byte makes the stored checksum wrong.
 */
#include "support/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

void appendPage(std::vector<u8>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<u8> encodeOggVorbis(const std::vector<float>& frames, int channels, int frequency, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.6f) != 0)
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<u8> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the headers out now, so the first audio packet starts on a page of its own,
    // as the Vorbis mapping requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Counts whole frames; a leftover value is dropped, so 5 floats in two channels make 2 frames.
    const size_t total = frames.size() / size_t(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 2500 frames go in as 1024, 1024, 452 and then 0.
        const size_t count = std::min<size_t>(1024, total - done);
        if (count == 0) {
            // Zero samples tells the encoder that the input is over; it then hands out its
            // remaining blocks and marks the last packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = frames[(done + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        // One write may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if the end-of-stream page is still held in the stream; the flush
        // below writes it.
        if (count == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // The block and the analysis state refer to the info, so the info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void sealOggPages(u8* bytes, size_t size)
{
    // The fixed part of a page header; its last byte, at 26, counts the lacing values that follow.
    constexpr size_t HEADER = 27;
    size_t at = 0;
    while (at + HEADER <= size) {
        if (std::memcmp(bytes + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t headerLength = HEADER + bytes[at + 26];
        size_t bodyLength = 0;
        // The lacing values add up to the body length. The bound on size keeps a cut table from
        // being read past the end.
        for (size_t i = HEADER; i < headerLength && at + i < size; ++i) bodyLength += bytes[at + i];
        // A page cut short by the end: libogg searches on from the next byte, and so do we.
        if (at + headerLength + bodyLength > size) {
            ++at;
            continue;
        }
        // The page points into the caller's bytes, so the checksum is written straight into them.
        ogg_page page{bytes + at, long(headerLength), bytes + at + headerLength, long(bodyLength)};
        ogg_page_checksum_set(&page);
        at += headerLength + bodyLength;
    }
}

std::vector<u8> withStatedRate(std::vector<u8> file, u32 rate)
{
    // The first page holds the identification header alone: packet type, "vorbis", version,
    // channel count, then the rate (little-endian).
    const size_t rateField = 27 + size_t(file.at(26)) + 12;
    // With one lacing value the rate starts at 27 + 1 + 12 = 40; 44100 is stored as 44 AC 00 00 in
    // hex.
    for (size_t i = 0; i < 4; ++i) file.at(rateField + i) = u8(rate >> (8 * i));
    sealOggPages(file.data(), file.size());
    return file;
}

std::vector<u8> withBrokenCodeTree(std::vector<u8> file)
{
    // The second page holds the comment and setup headers, the comment's lacing values first.
    const size_t second = 27 + size_t(file.at(26)) + [&] {
        size_t body = 0;
        for (size_t i = 0; i < file.at(26); ++i) body += file.at(27 + i);
        return body;
    }();
    const size_t segments = file.at(second + 26);
    size_t commentLength = 0;
    size_t lace = 0;
    // A lacing value of 255 means the packet goes on, a smaller one ends it: 255 then 45 is a
    // comment header of 300 bytes.
    do {
        if (lace == segments) throw std::runtime_error("comment header does not end on the second page");
        commentLength += file.at(second + 27 + lace);
    } while (file.at(second + 27 + lace++) == 255);
    u8* setup = file.data() + second + 27 + segments + commentLength;
    if (setup[0] != 5) throw std::runtime_error("no setup header after the comment");
    // After type, "vorbis" and the book count: the book's sync, dimension and entries (64 bits),
    // then whether its lengths are ordered and, if not, whether entries may be unused.
    const auto bit = [&](size_t at) { return (setup[at / 8] >> (at % 8)) & 1; };
    // Bit 129 for an ordered book, whose starting length comes next. An unordered one has its
    // length at 130, or at 131 if entries may be unused.
    size_t lengthAt = 64 + 64 + 1;
    if (!bit(64 + 64)) {
        if (bit(lengthAt++)) {
            if (!bit(lengthAt)) throw std::runtime_error("first entry of the first codebook unused");
            ++lengthAt;
        }
    }
    // The length is stored less one, lowest bit first, so flipping this bit changes it by exactly
    // one: bit 131 is bit 3 of byte 16.
    setup[lengthAt / 8] ^= u8(1u << (lengthAt % 8));
    sealOggPages(file.data(), file.size());
    return file;
}

std::vector<float> makeSignal(u32 frames, int channels, const std::function<float(u32 frame, int channel)>& signal)
{
    std::vector<float> out(size_t(frames) * size_t(channels));
    for (u32 i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) out[size_t(i) * size_t(channels) + size_t(c)] = signal(i, c);
    return out;
}

}  // namespace testsupport
