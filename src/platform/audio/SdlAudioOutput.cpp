/*
 * Opens one SDL playback device at a time and lets SDL's audio thread pull 16-bit stereo frames
 * from the renderer handed to open(). That thread uses the renderer while the device runs, so it
 * is stored before playback begins and dropped after the device is closed. lock() and unlock()
 * hold the callback off while a caller changes what it reads. When SDL's audio could not be
 * started, no devices are listed and open() fails.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <utility>

namespace platform {

SdlAudioOutput::SdlAudioOutput()
{
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudioOutput::~SdlAudioOutput()
{
    close();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

i32 SdlAudioOutput::getDeviceCount()
{
    if (!started) return 0;
    const int count = SDL_GetNumAudioDevices(0);
    return count > 0 ? count : 0;
}

std::string SdlAudioOutput::getDeviceName(i32 index)
{
    const char* name = started ? SDL_GetAudioDeviceName(index, 0) : nullptr;
    return name ? name : "";
}

std::string SdlAudioOutput::getDriverName()
{
    const char* name = started ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool SdlAudioOutput::open(i32 index, i32 frequency, Renderer renderer, u32& bufferFrames)
{
    if (!started || device != 0) return false;
    // A null name asks SDL for its default device, which is what a negative index selects.
    const char* name = nullptr;
    std::string chosen;
    if (index >= 0) {
        chosen = getDeviceName(index);
        if (chosen.empty()) return false;
        name = chosen.c_str();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // About 25 ms per callback at any rate, in as many frames as the 16-bit count can hold.
    wanted.samples = 256;
    while (wanted.samples < 32768 && i32(wanted.samples) * 40 < frequency) wanted.samples *= 2;
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    render = std::move(renderer);
    SDL_AudioSpec obtained{};
    // With 0 for the allowed changes SDL converts by itself, so the callback can rely on 16-bit
    // stereo.
    device = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    if (device == 0) {
        render = nullptr;
        return false;
    }
    bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::close()
{
    if (device == 0) return;
    // No callback runs once this returns, so the renderer can be dropped after it.
    SDL_CloseAudioDevice(device);
    device = 0;
    render = nullptr;
}

void SdlAudioOutput::setPaused(bool paused)
{
    if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void SdlAudioOutput::lock()
{
    if (device != 0) SDL_LockAudioDevice(device);
}

void SdlAudioOutput::unlock()
{
    if (device != 0) SDL_UnlockAudioDevice(device);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int length)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A stereo frame takes 4 bytes: 8192 bytes ask for 2048 frames.
    output->render(reinterpret_cast<i16*>(stream), u32(length) / (2 * sizeof(i16)));
}

}  // namespace platform
