#pragma once
// Ogg Vorbis decoding from bytes in memory with vorbisfile. The bytes are not copied: they must
// outlive the decoder.
#include <vorbis/vorbisfile.h>

#include <memory>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/SampleData.h"

namespace platform {

class VorbisDecoder {
public:
    VorbisDecoder() = default;
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // AUDIO_OK, or the code of what is wrong with the data. A part (link) of a chained file whose
    // rate no output could run at, or whose setup header libvorbis cannot decode with, is
    // AUDIO_ERROR_FORMAT.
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
    // Whether libvorbis can decode the link with its setup header without dividing by zero.
    bool linkDecodable(int link);
    // One decoded block of a link in the sound's channel count.
    void convertChannels(float** planes, int linkChannels, long frames, float* target) const;
    // Output frames at the sound's rate from the staged frames of a link at another rate.
    u32 takeResampled(float* out, u32 maxFrames);
    // The most frames at the sound's rate that the open file's bytes can give: each link's most
    // by the ratio of the rates, no more than a sample can count.
    u64 frameBound();

    const u8* bytes = nullptr;
    size_t length = 0;
    size_t cursor = 0;
    OggVorbis_File file{};
    bool isOpen = false;
    i32 frequency = 0;
    i32 channels = 0;
    // Frames of a link whose rate is not the sound's, interleaved in the sound's channels, and the
    // position of the next output frame among them.
    std::vector<float> staged;
    double stagedPosition = 0.0;
    long stagedRate = 0;
};

}  // namespace platform
