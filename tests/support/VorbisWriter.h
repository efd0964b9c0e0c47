#pragma once
// Encodes test sounds as Ogg Vorbis in memory, so no audio file is kept in the repository.
#include <functional>
#include <vector>

#include "core/Types.h"

namespace testsupport {

// Interleaved float frames in -1..1 at the given rate, one or two channels.
// Links of a chained file need serial numbers of their own.
std::vector<u8> encodeOggVorbis(const std::vector<float>& frames, int channels, int frequency, int serial = 1234);

// A sound of the given length whose channel values come from signal(frame, channel).
std::vector<float> makeSignal(u32 frames, int channels, const std::function<float(u32 frame, int channel)>& signal);

}  // namespace testsupport
