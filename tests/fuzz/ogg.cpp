// The Ogg Vorbis decoder on any bytes: decoded whole as a sound, and as a stream read in blocks,
// rewound and read again as a looping music stream is. libogg drops every page whose checksum is
// wrong, so the checksums of the mutated pages are set again first: otherwise no header field
// (rate, channel count, lengths) would ever reach the decoder changed. Seeds include chained files
// whose links differ in channel count, either way round, and in rate.
#include <vector>

#include "SeedCorpus.h"
#include "platform/audio/VorbisDecoder.h"
#include "support/VorbisWriter.h"

// vorbisfile itself keeps what it allocated for a file whose opening fails part-way (its
// serial-number list, the headers of a link): not ours to mend, and not to be mistaken for a
// finding. The fast unwinder does not always pass vorbisfile's frames, which leaves libvorbis as
// the frame that allocated.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\nleak:libvorbis.so\n"; }

namespace {

std::vector<u8> chain(std::vector<u8> first, const std::vector<u8>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const auto tone = [](u32 frames, int channels) {
        return testsupport::makeSignal(frames, channels, [](u32 frame, int channel) {
            return 0.3f * float((frame * (channel + 3)) % 50) / 50.0f;
        });
    };
    std::vector<u8> mono = testsupport::encodeOggVorbis(tone(300, 1), 1, 11025, 7);
    std::vector<u8> stereo = testsupport::encodeOggVorbis(tone(500, 2), 2, 22050, 8);
    std::vector<u8> monoFast = testsupport::encodeOggVorbis(tone(400, 1), 1, 44100, 9);
    std::vector<u8> monoSlow = testsupport::encodeOggVorbis(tone(200, 1), 1, 8000, 10);
    plantSeeds(*argc, *argv,
               {mono, stereo, chain(stereo, mono), chain(mono, stereo), chain(monoSlow, monoFast),
                chain(monoFast, monoSlow)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    std::vector<u8> bytes(data, data + size);
    testsupport::sealOggPages(bytes.data(), bytes.size());

    std::shared_ptr<platform::SampleData> sample;
    platform::VorbisDecoder::decodeWhole(bytes.data(), bytes.size(), true, sample);

    platform::VorbisDecoder stream;
    if (stream.open(bytes.data(), bytes.size()) != platform::AUDIO_OK) return 0;
    std::vector<float> block(size_t(1024) * size_t(stream.getChannels()));
    for (int pass = 0; pass < 2; pass++) {
        u64 frames = 0;
        while (u32 got = stream.read(block.data(), 1024)) {
            frames += got;
            if (frames > (u64(1) << 22)) break;  // a few seconds of sound are enough
        }
        if (!stream.rewind()) break;
    }
    return 0;
}
