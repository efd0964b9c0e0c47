#pragma once
// Records and flag values of the audio layer's interface.
#include <string>

#include "platform/BaseTypes.h"

namespace platform {

// Device numbers: -1 the default output, 0 the no-sound device, 1.. the outputs in system order.
constexpr i32 AUDIO_DEFAULT_DEVICE = -1;
constexpr i32 AUDIO_NO_SOUND_DEVICE = 0;

// AudioDeviceInfo::flags
constexpr u32 AUDIO_DEVICE_ENABLED = 1;
constexpr u32 AUDIO_DEVICE_DEFAULT = 2;
constexpr u32 AUDIO_DEVICE_INIT = 4;

// AudioLibrary::init flags
constexpr u32 AUDIO_INIT_3D = 4;

// Sample flags
constexpr u32 AUDIO_SAMPLE_LOOP = 4;
// When every playback of a sample is in use, a new one takes over the one furthest along.
constexpr u32 AUDIO_SAMPLE_OVER_POS = 0x20000;
// Voice allocation left to the output; accepted for the interface's sake.
constexpr u32 AUDIO_SAMPLE_VAM = 0x40000;

// AudioLibrary::setConfig options, with values 0 to 10000.
constexpr u32 AUDIO_CONFIG_GVOL_SAMPLE = 4;
constexpr u32 AUDIO_CONFIG_GVOL_STREAM = 5;
constexpr u32 AUDIO_CONFIG_GVOL_MUSIC = 6;

// AudioLibrary::channelIsActive
constexpr u32 AUDIO_ACTIVE_STOPPED = 0;
constexpr u32 AUDIO_ACTIVE_PLAYING = 1;

// AudioInfo::flags that this layer reports
constexpr u32 AUDIO_CAPS_CONTINUOUSRATE = 0x10;
constexpr u32 AUDIO_CAPS_SECONDARYMONO = 0x100;
constexpr u32 AUDIO_CAPS_SECONDARYSTEREO = 0x200;
constexpr u32 AUDIO_CAPS_SECONDARY16BIT = 0x800;

struct AudioDeviceInfo {
    std::string name;
    std::string driver;  // empty: none
    u32 flags = 0;
};

struct AudioInfo {
    u32 flags = 0;
    u32 hwsize = 0;
    u32 hwfree = 0;
    u32 freesam = 0;
    u32 free3d = 0;
    u32 minrate = 0;
    u32 maxrate = 0;
    bool eax = false;
    u32 minbuf = 0;
    u32 dsver = 0;
    u32 latency = 0;
    u32 initflags = 0;
    u32 speakers = 0;
    u32 freq = 0;
};

struct SampleInfo {
    u32 freq = 0;
    float volume = 1.0f;
    float pan = 0.0f;
    u32 flags = 0;
    u32 length = 0;  // bytes of 16-bit data
    u32 max = 0;
    u32 origres = 0;
    u32 chans = 0;
};

}  // namespace platform
