/*
 * Compresses a PCM buffer with libvorbis and packs the result into Ogg pages held in memory. Three
 * header packets go first, then the audio is fed in chunks, and after each chunk every finished
 * block is moved through the encoder into the output. One state object owns all library structures
 * and releases them on every way out, including exceptions.
 */
#include "OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Owns the libvorbis/libogg encoder states for one encode call.
struct EncoderState
{
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Covers both dsp and block, which are initialised together. If encoding throws before that,
    // only info and comment are cleared.
    bool dspReady = false;
    bool streamReady = false;

    EncoderState() { vorbis_info_init(&info); vorbis_comment_init(&comment); }
    // Tears down in reverse order of setup: the block depends on the dsp state, and the dsp state
    // points to info, so info goes last.
    ~EncoderState()
    {
        if (streamReady)
            ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's heap pointers, and both destructors would free them.
    EncoderState(const EncoderState&) = delete;
    EncoderState& operator=(const EncoderState&) = delete;
};

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Each loop empties one stage before more input arrives: blocks, then packets, then pages. Pageout
// releases a page only once enough data has gathered, so a partly filled page stays in the stream
// for a later call or the final flush.
void drainBlocks(EncoderState& s, std::vector<std::uint8_t>& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
        vorbis_analysis(&s.block, nullptr);
        vorbis_bitrate_addblock(&s.block);
        while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
            ogg_stream_packetin(&s.stream, &packet);
            while (ogg_stream_pageout(&s.stream, &page) != 0)
                appendPage(out, page);
        }
    }
}

} // namespace

int OggVorbisEncoder::serialFor(std::string_view streamName)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : streamName)
        hash = (hash ^ c) * 16777619u;
    // Clearing the top bit keeps the serial number non-negative as an int.
    return static_cast<int>(hash & 0x7fffffff);
}

std::vector<std::uint8_t> OggVorbisEncoder::encode(const PcmBuffer& pcm, std::string_view streamName) const
{
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.frames() == 0)
        throw std::invalid_argument("cannot encode an empty or non mono/stereo buffer: " + std::string(streamName));

    EncoderState s;
    if (vorbis_encode_init_vbr(&s.info, pcm.channels, pcm.rate, quality) != 0)
        throw std::runtime_error("vorbis_encode_init_vbr refused " + std::to_string(pcm.rate) + " Hz for " + std::string(streamName));
    vorbis_comment_add_tag(&s.comment, "TITLE", std::string(streamName).c_str());
    vorbis_analysis_init(&s.dsp, &s.info);
    vorbis_block_init(&s.dsp, &s.block);
    s.dspReady = true;
    ogg_stream_init(&s.stream, serialFor(streamName));
    s.streamReady = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&s.stream, &header);
    ogg_stream_packetin(&s.stream, &commentHeader);
    ogg_stream_packetin(&s.stream, &codebooks);
    ogg_page page;
    // Audio starts on a fresh page, as the Ogg Vorbis mapping asks.
    while (ogg_stream_flush(&s.stream, &page) != 0)
        appendPage(out, page);

    constexpr std::size_t chunkFrames = 4096;
    const std::size_t totalFrames = pcm.frames();
    // The last chunk may be shorter: 10000 frames go in as 4096, 4096 and 1808. The count is never
    // zero here, which matters because zero means end of stream.
    for (std::size_t first = 0; first < totalFrames; first += chunkFrames) {
        const std::size_t count = std::min(chunkFrames, totalFrames - first);
        float** buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(count));
        // The encoder wants one array per channel, so the interleaved input is split: frame 2 of
        // the right channel is sample 5.
        for (int c = 0; c < pcm.channels; ++c)
            for (std::size_t i = 0; i < count; ++i)
                buffer[c][i] = pcm.samples[(first + i) * pcm.channels + c];
        vorbis_analysis_wrote(&s.dsp, static_cast<int>(count));
        drainBlocks(s, out);
    }
    // Writing zero frames marks the end of the input, so the encoder hands out its remaining
    // blocks and flags the last packet. It must come after all the audio.
    vorbis_analysis_wrote(&s.dsp, 0);
    drainBlocks(s, out);
    while (ogg_stream_flush(&s.stream, &page) != 0)
        appendPage(out, page);
    return out;
}
