#pragma once
// Ogg Vorbis decoding from bytes in memory with vorbisfile. The bytes are not copied: they must
// outlive the decoder.
#include <vorbis/vorbisfile.h>

#include <memory>

#include "platform/BaseTypes.h"
#include "platform/AudioError.h"
#include "platform/SampleData.h"

namespace platform {

class VorbisDecoder {
public:
    VorbisDecoder() = default;
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // AUDIO_OK, or the code of what is wrong with the data.
    AudioError open(const u8* data, size_t size);
    i32 getFrequency() const { return frequency; }
    i32 getChannels() const { return channels; }

    // Decodes up to maxFrames interleaved frames into out; 0 at the end of the data or on a
    // damaged page that cannot be skipped.
    u32 read(float* out, u32 maxFrames);
    // Back to the first frame (for gapless loops).
    bool rewind();

    // Decodes a whole sound; loop chooses the guard frame (see SampleData).
    static AudioError decodeWhole(const u8* data, size_t size, bool loop, std::shared_ptr<SampleData>& result);

private:
    static size_t readCallback(void* buffer, size_t size, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int whence);
    static long tellCallback(void* source);

    const u8* bytes = nullptr;
    size_t length = 0;
    size_t cursor = 0;
    OggVorbis_File file{};
    bool isOpen = false;
    i32 frequency = 0;
    i32 channels = 0;
};

}  // namespace platform
