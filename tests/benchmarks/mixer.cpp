// CPU per second of sound at 44,100 Hz. The full case is our mixer as the game drives it: 32
// resampled, panned, sliding channels and one music stream. Beside it the same work on both
// sides, in pairs: 32 panned looping channels of one sound already in the output format (as
// SDL_mixer converts its sounds at load), with no slides, without (argument 0) and with (1) the
// same looping music stream, for our mixer (BM_QelMixerSameWork) and SDL_mixer (BM_SdlMixer).
// Each iteration renders one second of output in device-sized buffers, so the time of one
// iteration is the share of a core that mixing needs (reported as percent_of_core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/VorbisDecoder.h"
#include "support/VorbisWriter.h"

#ifdef ZK4_HAVE_SDL_MIXER
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#endif

namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int CHANNELS = 32;
constexpr u32 BUFFER_FRAMES = 1024;

// The game's sound effects are mono at 22,050 Hz; its music is stereo at 44,100 Hz.
const std::vector<u8>& effectOgg()
{
    static const std::vector<u8> ogg = testsupport::encodeOggVorbis(
        testsupport::makeSignal(22050, 1,
                                [](u32 i, int) { return 0.3f * std::sin(float(i) * 0.07f) * std::sin(float(i) * 0.0011f); }),
        1, 22050);
    return ogg;
}

const std::vector<u8>& musicOgg()
{
    static const std::vector<u8> ogg = testsupport::encodeOggVorbis(
        testsupport::makeSignal(4 * 44100, 2, [](u32 i, int c) { return 0.3f * std::sin(float(i) * (c ? 0.013f : 0.011f)); }),
        2, 44100);
    return ogg;
}

// One iteration mixes one second of sound: its wall time in percent is the share of a core.
double share = 0.0;

void addShare(benchmark::State&, std::chrono::steady_clock::time_point begin)
{
    share += 100.0 * std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void reportShare(benchmark::State& state)
{
    state.counters["percent_of_core"] = benchmark::Counter(share, benchmark::Counter::kAvgIterations);
    share = 0.0;
}

// The effect converted once to the output's rate and two channels, by linear interpolation.
std::shared_ptr<platform::SampleData> preconvertedEffect()
{
    std::shared_ptr<platform::SampleData> source;
    platform::VorbisDecoder::decodeWhole(effectOgg().data(), effectOgg().size(), true, source);
    auto converted = std::make_shared<platform::SampleData>();
    converted->frequency = OUTPUT_RATE;
    converted->channels = 2;
    converted->frames = u32(u64(source->frames) * u32(OUTPUT_RATE) / u32(source->frequency));
    converted->pcm.resize((size_t(converted->frames) + 1) * 2);
    for (u32 i = 0; i <= converted->frames; ++i) {
        const double at = double(i) * source->frequency / OUTPUT_RATE;
        // The guard frame after the last one keeps index + 1 inside the source.
        const u32 index = std::min(u32(at), source->frames - 1);
        const float fraction = float(at - index);
        const float value = source->pcm[index] + (source->pcm[index + 1] - source->pcm[index]) * fraction;
        converted->pcm[2 * size_t(i)] = converted->pcm[2 * size_t(i) + 1] = value;
    }
    return converted;
}

void addMusic(platform::Mixer& mixer)
{
    const u32 music = mixer.allocateChannel();
    auto decoder = std::make_unique<platform::VorbisDecoder>();
    decoder->open(musicOgg().data(), musicOgg().size());
    mixer.channel(music).assignStream(std::move(decoder), true);
    mixer.channel(music).play(true);
}

void BM_QelMixer(benchmark::State& state)
{
    std::shared_ptr<platform::SampleData> effect;
    platform::VorbisDecoder::decodeWhole(effectOgg().data(), effectOgg().size(), true, effect);
    platform::Mixer mixer(OUTPUT_RATE);
    std::vector<u32> voices;
    for (int i = 0; i < CHANNELS; ++i) {
        const u32 index = mixer.allocateChannel();
        platform::MixerChannel& channel = mixer.channel(index);
        channel.assignSample(effect, true);
        channel.setAttribute(platform::ChannelAttribute::Frequency, 22050.0f * (0.8f + 0.4f * float(i) / CHANNELS));
        channel.setAttribute(platform::ChannelAttribute::Pan, -1.0f + 2.0f * float(i) / CHANNELS);
        channel.play(true);
        voices.push_back(index);
    }
    addMusic(mixer);

    std::vector<i16> buffer(2 * BUFFER_FRAMES);
    bool up = false;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (u32 done = 0; done < u32(OUTPUT_RATE); done += BUFFER_FRAMES) {
            // Keep every channel sliding: frequency, pan and volume, each over about half a second.
            for (u32 index : voices) {
                platform::MixerChannel& channel = mixer.channel(index);
                if (channel.isSliding(platform::ChannelAttribute::Volume)) continue;
                const u32 frames = mixer.framesFor(400 + 10 * index);
                channel.slideAttribute(platform::ChannelAttribute::Volume, up ? 1.0f : 0.5f, frames);
                channel.slideAttribute(platform::ChannelAttribute::Pan, up ? 0.8f : -0.8f, frames);
                channel.slideAttribute(platform::ChannelAttribute::Frequency, up ? 26000.0f : 19000.0f, frames);
                up = !up;
            }
            mixer.render(buffer.data(), std::min(BUFFER_FRAMES, u32(OUTPUT_RATE) - done));
            benchmark::DoNotOptimize(buffer.data());
        }
        addShare(state, begin);
    }
    reportShare(state);
}
BENCHMARK(BM_QelMixer)->Unit(benchmark::kMillisecond);

void BM_QelMixerSameWork(benchmark::State& state)
{
    const std::shared_ptr<platform::SampleData> effect = preconvertedEffect();
    platform::Mixer mixer(OUTPUT_RATE);
    for (int i = 0; i < CHANNELS; ++i) {
        platform::MixerChannel& channel = mixer.channel(mixer.allocateChannel());
        channel.assignSample(effect, true);
        channel.setAttribute(platform::ChannelAttribute::Frequency, float(OUTPUT_RATE));
        channel.setAttribute(platform::ChannelAttribute::Pan, -1.0f + 2.0f * float(i) / (CHANNELS - 1));
        channel.play(true);
    }
    if (state.range(0)) addMusic(mixer);

    std::vector<i16> buffer(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (u32 done = 0; done < u32(OUTPUT_RATE); done += BUFFER_FRAMES) {
            mixer.render(buffer.data(), std::min(BUFFER_FRAMES, u32(OUTPUT_RATE) - done));
            benchmark::DoNotOptimize(buffer.data());
        }
        addShare(state, begin);
    }
    reportShare(state);
}
BENCHMARK(BM_QelMixerSameWork)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef ZK4_HAVE_SDL_MIXER

// SDL_mixer mixes only inside its device callback. The benchmark keeps that callback instead of
// giving it to a device, and calls it itself, so both mixers are measured on the same thread.
SDL_AudioSpec capturedSpec;

}  // namespace

// Grants the request as it stands and fills in what SDL computes from it: the buffer's size in
// bytes and the silence value (no padding).
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char*, int, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                                 int)
{
    capturedSpec = *desired;
    capturedSpec.silence = desired->format == AUDIO_U8 ? 0x80 : 0x00;
    capturedSpec.size = u32(SDL_AUDIO_BITSIZE(desired->format) / 8) * desired->channels * desired->samples;
    capturedSpec.padding = 0;
    if (obtained) *obtained = capturedSpec;
    return 1;
}

namespace {

struct SdlMixerSounds {
    Mix_Chunk* effect = nullptr;
    Mix_Music* music = nullptr;
};

// Opened once for the whole run: SDL_mixer does not come back cleanly from closing.
const SdlMixerSounds& openSdlMixer()
{
    static const SdlMixerSounds sounds = [] {
        SdlMixerSounds loaded;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, 2, int(BUFFER_FRAMES)) != 0)
            return loaded;
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(CHANNELS);
        loaded.effect = Mix_LoadWAV_RW(SDL_RWFromConstMem(effectOgg().data(), int(effectOgg().size())), 1);
        loaded.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicOgg().data(), int(musicOgg().size())), 1);
        return loaded;
    }();
    return sounds;
}

void BM_SdlMixer(benchmark::State& state)
{
    const SdlMixerSounds& sounds = openSdlMixer();
    Mix_Chunk* chunk = sounds.effect;
    if (!chunk || !sounds.music) {
        state.SkipWithError("SDL_mixer could not start");
        return;
    }
    for (int i = 0; i < CHANNELS; ++i) {
        Mix_PlayChannel(i, chunk, -1);
        const int right = 255 * i / (CHANNELS - 1);
        Mix_SetPanning(i, Uint8(255 - right), Uint8(right));
    }
    if (state.range(0)) Mix_PlayMusic(sounds.music, -1);
    if (Mix_Playing(-1) != CHANNELS || (state.range(0) && !Mix_PlayingMusic())) {
        state.SkipWithError("SDL_mixer does not play every channel");
        return;
    }
    std::vector<Uint8> buffer(BUFFER_FRAMES * 4);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (u32 done = 0; done < u32(OUTPUT_RATE); done += BUFFER_FRAMES) {
            const u32 frames = std::min(BUFFER_FRAMES, u32(OUTPUT_RATE) - done);
            capturedSpec.callback(capturedSpec.userdata, buffer.data(), int(frames * 4));
            benchmark::DoNotOptimize(buffer.data());
        }
        addShare(state, begin);
    }
    reportShare(state);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}
BENCHMARK(BM_SdlMixer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
