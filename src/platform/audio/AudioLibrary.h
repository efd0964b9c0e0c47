#pragma once
// The audio library the engine calls: output devices with a no-sound device, samples decoded
// whole, channels of them, streams decoded while they play, attributes and their slides, global
// volumes, pause and start. Handles are non-zero numbers; a failed call returns 0 or false and
// leaves its reason for errorGetCode. All calls come from the main thread.
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/audio/AudioError.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ChannelAttribute.h"
#include "platform/audio/Mixer.h"

namespace platform {

class AudioLibrary {
public:
    explicit AudioLibrary(std::unique_ptr<AudioOutput> output);
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    u32 getVersion() const;
    bool getDeviceInfo(i32 device, AudioDeviceInfo& info);
    bool init(i32 device, i32 frequency, u32 flags);
    bool free();
    i32 errorGetCode() const { return lastError; }
    bool getInfo(AudioInfo& info);
    bool pause();
    bool start();
    // Holds every playing sample channel where it is (streams play on), or lets the held ones go on.
    bool holdSampleChannels(bool hold);
    // Stops the held sample channels for good: they are free for new sounds and never go on.
    bool stopHeldSampleChannels();
    // Output is pulled by the device's own thread; nothing to do here.
    bool update(u32 milliseconds);
    // Percent of one core the mixing took, recently.
    float getCPU() const { return cpuPercent.load(); }
    bool setConfig(u32 option, u32 value);
    u32 getConfig(u32 option) const;

    u32 sampleLoad(const void* data, u64 offset, u32 length, u32 maxPlaybacks, u32 flags);
    bool sampleGetInfo(u32 sample, SampleInfo& info);
    u32 sampleGetChannel(u32 sample, bool onlyNew);

    u32 streamCreateFile(const void* data, u64 offset, u64 length, u32 flags);
    bool streamFree(u32 stream);

    bool channelPlay(u32 channel, bool restart);
    bool channelStop(u32 channel);
    bool channelSetAttribute(u32 channel, ChannelAttribute attribute, float value);
    bool channelSlideAttribute(u32 channel, ChannelAttribute attribute, float value, u32 milliseconds);
    bool channelGetAttribute(u32 channel, ChannelAttribute attribute, float& value);
    bool channelIsSliding(u32 channel, ChannelAttribute attribute);
    u32 channelIsActive(u32 channel);
    // Whole source frames played.
    bool channelGetPosition(u32 channel, u64& frames);

    // The device the library runs on, or -2 before init.
    i32 getCurrentDevice() const { return currentDevice; }
    // The mixer (null before init); tests render it directly when the output is not live.
    Mixer* getMixer() { return mixer.get(); }

private:
    struct SampleRecord {
        std::shared_ptr<const SampleData> data;
        SampleInfo info;
    };
    struct Slot {
        u32 generation = 0;
        i32 sample = -1;  // the sample record of a sample channel; -1 for a stream
    };
    class Lock;

    bool fail(AudioError error);
    bool succeed();
    MixerChannel* findChannel(u32 handle);
    u32 makeHandle(u32 kind, u32 slot) const;
    u32 takeSlot(i32 sample);
    void renderOutput(i16* frames, u32 count);

    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Mixer> mixer;
    std::vector<SampleRecord> samples;
    std::vector<Slot> slots;
    i32 currentDevice = -2;
    i32 outputFrequency = 0;
    u32 initFlags = 0;
    u32 bufferFrames = 0;
    bool outputLive = false;
    i32 lastError = AUDIO_OK;
    u32 globalVolumes[3] = {10000, 10000, 10000};
    std::atomic<float> cpuPercent{0.0f};  // written by the output's thread
};

}  // namespace platform
