#pragma once
// Encodes test sounds as Ogg Vorbis in memory, so no audio file is kept in the repository.
#include <functional>
#include <vector>

#include "core/Types.h"

namespace testsupport {

// Interleaved float frames in -1..1 at the given rate, one or two channels.
// Links of a chained file need serial numbers of their own.
std::vector<u8> encodeOggVorbis(const std::vector<float>& frames, int channels, int frequency, int serial = 1234);

// Sets the checksum of every whole Ogg page in the bytes, as a writer does after changing a page:
// libogg drops a page whose checksum is wrong.
void sealOggPages(u8* bytes, size_t size);

// The file (one link) with the rate its identification header states replaced, pages sealed.
std::vector<u8> withStatedRate(std::vector<u8> file, u32 rate);

// The file (one link) with its first codebook's first code length one more or less, so that the
// book's lengths no longer fill its code tree, pages sealed.
std::vector<u8> withBrokenCodeTree(std::vector<u8> file);

// A sound of the given length whose channel values come from signal(frame, channel).
std::vector<float> makeSignal(u32 frames, int channels, const std::function<float(u32 frame, int channel)>& signal);

}  // namespace testsupport
