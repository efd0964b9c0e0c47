#pragma once
// Error codes of the audio layer. The numbers are the ones the engine's error-name table and
// its log lines use; only the codes this layer can produce are listed.
#include "platform/BaseTypes.h"

namespace platform {

enum AudioError : i32 {
    AUDIO_OK = 0,
    AUDIO_ERROR_MEM = 1,
    AUDIO_ERROR_DRIVER = 3,
    AUDIO_ERROR_HANDLE = 5,
    AUDIO_ERROR_FORMAT = 6,
    AUDIO_ERROR_INIT = 8,
    AUDIO_ERROR_START = 9,
    AUDIO_ERROR_ALREADY = 14,
    AUDIO_ERROR_NOCHAN = 18,
    AUDIO_ERROR_ILLTYPE = 19,
    AUDIO_ERROR_ILLPARAM = 20,
    AUDIO_ERROR_DEVICE = 23,
    AUDIO_ERROR_NOPLAY = 24,
    AUDIO_ERROR_FREQ = 25,
    AUDIO_ERROR_EMPTY = 31,
    AUDIO_ERROR_NOTAVAIL = 37,
    AUDIO_ERROR_DECODE = 38,
    AUDIO_ERROR_FILEFORM = 41,
    AUDIO_ERROR_CODEC = 44,
    AUDIO_ERROR_UNKNOWN = -1,
};

}  // namespace platform
