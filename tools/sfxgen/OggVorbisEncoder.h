#pragma once

#include "PcmBuffer.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Encodes PCM into an Ogg Vorbis file image. The output depends only on the input: the stream
// serial number comes from a caller-given name, and the encoder runs in fixed VBR quality mode.
// Every input frame is encoded and the last granule position trims the final block, so a
// decoder returns exactly frames() frames; a looping sound therefore loops sample-exact.
class OggVorbisEncoder
{
public:
    explicit OggVorbisEncoder(float vbrQuality) : quality(vbrQuality) {}

    std::vector<std::uint8_t> encode(const PcmBuffer& pcm, std::string_view streamName) const;

    // Fixed serial number for a stream name (FNV-1a), so rebuilds are byte-identical.
    static int serialFor(std::string_view streamName);

private:
    float quality;
};
