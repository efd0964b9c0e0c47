/*
 * Turns numeric handles into operations on mixer channels and keeps the result code of the last
 * call that reported one. Samples are stored decoded; asking for a sample channel or creating a
 * stream takes a slot, whose index is also the mixer channel's index, and packs kind, generation
 * and slot into the handle. Channel calls then take the lock, resolve the handle and act on the
 * channel, while the output's thread pulls frames through renderOutput. init must succeed before
 * samples or streams can be made, and free drops them all.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <utility>

#include "platform/audio/VorbisDecoder.h"

namespace platform {

namespace {

constexpr u32 LIBRARY_VERSION = 0x01000000;
constexpr u32 HANDLE_SAMPLE = 1;
constexpr u32 HANDLE_CHANNEL = 2;
constexpr u32 HANDLE_STREAM = 3;
// A handle has 16 bits for the slot, so this is the limit; as it is one past the last valid slot,
// it also serves as the "no slot" result.
constexpr u32 MAX_SLOTS = 0x10000;

u32 handleKind(u32 handle)
{
    return handle >> 28;
}

}  // namespace

// Keeps the output's render thread out while channels change.
class AudioLibrary::Lock {
public:
    // Without a live output there is no render thread to keep out, so the pointer stays null and
    // both lock and unlock do nothing. The choice is made once here, which keeps the two calls
    // paired.
    explicit Lock(AudioLibrary& library) : output(library.outputLive ? library.output.get() : nullptr)
    {
        if (output) output->lock();
    }
    ~Lock()
    {
        if (output) output->unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    AudioOutput* output;
};

AudioLibrary::AudioLibrary(std::unique_ptr<AudioOutput> audioOutput) : output(std::move(audioOutput)) {}

AudioLibrary::~AudioLibrary()
{
    free();
}

// Returns false so that callers can write return fail(...); those that return a handle follow it
// with a comma and 0.
bool AudioLibrary::fail(AudioError error)
{
    lastError = error;
    return false;
}

bool AudioLibrary::succeed()
{
    lastError = AUDIO_OK;
    return true;
}

u32 AudioLibrary::getVersion() const
{
    return LIBRARY_VERSION;
}

bool AudioLibrary::getDeviceInfo(i32 device, AudioDeviceInfo& info)
{
    const i32 outputs = output ? output->getDeviceCount() : 0;
    if (device < 0 || device > outputs) return fail(AUDIO_ERROR_DEVICE);
    info = AudioDeviceInfo{};
    info.flags = AUDIO_DEVICE_ENABLED;
    if (device == AUDIO_NO_SOUND_DEVICE) {
        info.name = "No sound";
    } else {
        info.name = output->getDeviceName(device - 1);
        info.driver = output->getDriverName();
        if (device == 1) info.flags |= AUDIO_DEVICE_DEFAULT;
    }
    if (device == currentDevice) info.flags |= AUDIO_DEVICE_INIT;
    return succeed();
}

// Checks everything it can before creating anything, so a refused call leaves the library
// uninitialised and init can be tried again. The no-sound device gets a mixer but no live output,
// so nothing pulls frames from it by itself.
bool AudioLibrary::init(i32 device, i32 frequency, u32 flags)
{
    if (mixer) return fail(AUDIO_ERROR_ALREADY);
    if (frequency <= 0) return fail(AUDIO_ERROR_FORMAT);
    const i32 outputs = output ? output->getDeviceCount() : 0;
    if (device < AUDIO_DEFAULT_DEVICE || device > outputs) return fail(AUDIO_ERROR_DEVICE);
    if (device != AUDIO_NO_SOUND_DEVICE) {
        if (!output) return fail(AUDIO_ERROR_DRIVER);
        const i32 index = device == AUDIO_DEFAULT_DEVICE ? -1 : device - 1;
        auto renderer = [this](i16* frames, u32 count) { renderOutput(frames, count); };
        // The mixer must exist before the first callback asks for frames.
        mixer = std::make_unique<Mixer>(frequency);
        // A failed open must drop the mixer again, because a non-null mixer is what marks the
        // library as initialised.
        if (!output->open(index, frequency, renderer, bufferFrames)) {
            mixer.reset();
            return fail(AUDIO_ERROR_DRIVER);
        }
        outputLive = true;
    } else {
        mixer = std::make_unique<Mixer>(frequency);
        bufferFrames = 0;
    }
    {
        // The output is already open and its callback may be rendering, so the volumes are set
        // under the lock. They may have been chosen through setConfig before init; 10000 becomes
        // 1.0.
        Lock lock(*this);
        mixer->setSampleVolume(float(globalVolumes[0]) / 10000.0f);
        mixer->setStreamVolume(float(globalVolumes[1]) / 10000.0f);
    }
    // The default device is the first output.
    currentDevice = device == AUDIO_DEFAULT_DEVICE ? (outputs > 0 ? 1 : AUDIO_DEFAULT_DEVICE) : device;
    outputFrequency = frequency;
    initFlags = flags;
    return succeed();
}

// The output is closed before the mixer goes, since the render callback uses the mixer. Clearing
// samples and slots makes the old handles fail their range checks. The global volumes stay and
// apply to the next init.
bool AudioLibrary::free()
{
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    if (outputLive) output->close();
    outputLive = false;
    mixer.reset();
    samples.clear();
    slots.clear();
    currentDevice = -2;
    return succeed();
}

bool AudioLibrary::getInfo(AudioInfo& info)
{
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    info = AudioInfo{};
    info.flags = AUDIO_CAPS_CONTINUOUSRATE | AUDIO_CAPS_SECONDARYMONO | AUDIO_CAPS_SECONDARYSTEREO |
                 AUDIO_CAPS_SECONDARY16BIT;
    info.minrate = 1;
    // The same 64-fold limit that MixerChannel::stepFor applies to a channel's frequency.
    info.maxrate = u32(outputFrequency) * 64;
    // The length of one callback buffer in milliseconds, rounded down: 1024 frames at 44100 Hz
    // give 23. The product is taken in 64 bits so that it cannot overflow.
    info.minbuf = outputFrequency > 0 ? u32(u64(bufferFrames) * 1000 / u64(outputFrequency)) : 0;
    info.latency = info.minbuf;
    info.initflags = initFlags;
    info.speakers = 2;
    info.freq = u32(outputFrequency);
    return succeed();
}

bool AudioLibrary::pause()
{
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    if (outputLive) output->setPaused(true);
    return succeed();
}

bool AudioLibrary::start()
{
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    if (outputLive) output->setPaused(false);
    return succeed();
}

// Holding marks only channels that are playing at this moment; letting go clears the mark on every
// sample channel. The mixer skips held channels, so their position and slides stand still
// meanwhile.
bool AudioLibrary::holdSampleChannels(bool hold)
{
    Lock lock(*this);
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    for (u32 i = 0; i < mixer->getChannelCount(); ++i) {
        MixerChannel& channel = mixer->channel(i);
        if (channel.isStream()) continue;
        if (!hold) channel.setHeld(false);
        else if (channel.isPlaying()) channel.setHeld(true);
    }
    return succeed();
}

bool AudioLibrary::stopHeldSampleChannels()
{
    Lock lock(*this);
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    for (u32 i = 0; i < mixer->getChannelCount(); ++i) {
        MixerChannel& channel = mixer->channel(i);
        if (channel.isStream() || !channel.isHeld()) continue;
        // Stopped as well as let go: a later holdSampleChannels(false) finds nothing to resume,
        // and takeSlot may reuse the slot.
        channel.stop();
        channel.setHeld(false);
    }
    return succeed();
}

bool AudioLibrary::update(u32)
{
    if (!mixer) return fail(AUDIO_ERROR_INIT);
    return succeed();
}

// Values above 10000 are cut to 10000, and the value is kept even without a mixer so that init can
// apply it. The music option is stored and can be read back, but no mixer volume follows it.
bool AudioLibrary::setConfig(u32 option, u32 value)
{
    if (option < AUDIO_CONFIG_GVOL_SAMPLE || option > AUDIO_CONFIG_GVOL_MUSIC) return fail(AUDIO_ERROR_ILLTYPE);
    value = std::min<u32>(value, 10000);
    globalVolumes[option - AUDIO_CONFIG_GVOL_SAMPLE] = value;
    if (mixer) {
        Lock lock(*this);
        if (option == AUDIO_CONFIG_GVOL_SAMPLE) mixer->setSampleVolume(float(value) / 10000.0f);
        if (option == AUDIO_CONFIG_GVOL_STREAM) mixer->setStreamVolume(float(value) / 10000.0f);
    }
    return succeed();
}

u32 AudioLibrary::getConfig(u32 option) const
{
    if (option < AUDIO_CONFIG_GVOL_SAMPLE || option > AUDIO_CONFIG_GVOL_MUSIC) return 0;
    return globalVolumes[option - AUDIO_CONFIG_GVOL_SAMPLE];
}

// Decodes the whole sound up front, without the lock because no channel is touched. The handle
// holds the record's index plus one, so the first sample is 0x10000001 and index 0 stays invalid.
// Records are only removed by free, which keeps these indices stable.
u32 AudioLibrary::sampleLoad(const void* data, u64 offset, u32 length, u32 maxPlaybacks, u32 flags)
{
    if (!mixer) return fail(AUDIO_ERROR_INIT), 0;
    if (!data || maxPlaybacks < 1 || maxPlaybacks > 65535) return fail(AUDIO_ERROR_ILLPARAM), 0;
    std::shared_ptr<SampleData> decoded;
    const AudioError error = VorbisDecoder::decodeWhole(static_cast<const u8*>(data) + offset, length,
                                                        (flags & AUDIO_SAMPLE_LOOP) != 0, decoded);
    if (error != AUDIO_OK) return fail(error), 0;
    SampleRecord record;
    record.info.freq = u32(decoded->frequency);
    record.info.flags = flags;
    // Two bytes for each 16-bit value, although the mixer works on floats: 1000 stereo frames
    // count as 4000 bytes.
    record.info.length = decoded->frames * u32(decoded->channels) * 2;
    record.info.max = maxPlaybacks;
    record.info.origres = 16;
    record.info.chans = u32(decoded->channels);
    record.data = std::move(decoded);
    samples.push_back(std::move(record));
    succeed();
    return (HANDLE_SAMPLE << 28) | u32(samples.size());
}

bool AudioLibrary::sampleGetInfo(u32 sample, SampleInfo& info)
{
    const u32 index = sample & 0x0FFFFFFF;
    if (handleKind(sample) != HANDLE_SAMPLE || index == 0 || index > samples.size()) return fail(AUDIO_ERROR_HANDLE);
    info = samples[index - 1].info;
    return succeed();
}

// Kind in the top 4 bits, generation in the next 12, slot in the low 16: a sample channel in slot
// 3 with generation 1 is 0x20010003.
u32 AudioLibrary::makeHandle(u32 kind, u32 slot) const
{
    return (kind << 28) | ((slots[slot].generation & 0xFFF) << 16) | slot;
}

// Returns a slot whose channel is released and ready for an assign call, or MAX_SLOTS when none
// can be had. The caller must hold the lock, since a channel the render thread walks over is
// released or added here.
u32 AudioLibrary::takeSlot(i32 sample)
{
    // Free mixer channels and finished sample channels are both reusable.
    u32 slot = 0;
    for (; slot < slots.size(); ++slot) {
        const MixerChannel::State state = mixer->channel(slot).getState();
        if (state == MixerChannel::State::Free) break;
        // A stopped stream is not taken, because its owner may play it again until streamFree; a
        // stopped sample channel is given up without asking.
        if (state == MixerChannel::State::Stopped && slots[slot].sample >= 0) break;
    }
    if (slot == slots.size()) {
        if (slots.size() >= MAX_SLOTS) return MAX_SLOTS;
        slot = mixer->allocateChannel();
        slots.resize(std::max<size_t>(slots.size(), slot + 1));
    }
    mixer->channel(slot).release();
    // Handles to the slot's former channel carry the old generation, so findChannel rejects them
    // from here on.
    slots[slot].generation++;
    slots[slot].sample = sample;
    return slot;
}

// Counts the sample's channels that are created or playing; a created one counts because its
// handle was given out and may still be played. Below the limit a slot is taken. At the limit the
// call fails, unless the sample allows takeover and onlyNew is false: with a limit of 2 and
// positions 100 and 4000, the channel at 4000 is reused.
u32 AudioLibrary::sampleGetChannel(u32 sample, bool onlyNew)
{
    const u32 index = sample & 0x0FFFFFFF;
    if (handleKind(sample) != HANDLE_SAMPLE || index == 0 || index > samples.size())
        return fail(AUDIO_ERROR_HANDLE), 0;
    const SampleRecord& record = samples[index - 1];
    const i32 sampleIndex = i32(index - 1);
    Lock lock(*this);
    u32 inUse = 0;
    u32 furthest = MAX_SLOTS;
    u64 furthestPosition = 0;
    for (u32 slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].sample != sampleIndex) continue;
        const MixerChannel& channel = mixer->channel(slot);
        const MixerChannel::State state = channel.getState();
        if (state != MixerChannel::State::Created && state != MixerChannel::State::Playing) continue;
        ++inUse;
        // The first channel in use is accepted whatever its position, so one is found even when
        // all of them stand at 0.
        if (furthest == MAX_SLOTS || channel.getPosition() > furthestPosition) {
            furthest = slot;
            furthestPosition = channel.getPosition();
        }
    }
    u32 slot;
    if (inUse < record.info.max) {
        slot = takeSlot(sampleIndex);
        if (slot == MAX_SLOTS) return fail(AUDIO_ERROR_NOCHAN), 0;
    } else {
        if (onlyNew || !(record.info.flags & AUDIO_SAMPLE_OVER_POS)) return fail(AUDIO_ERROR_NOCHAN), 0;
        // Taken over: the old handle stops working.
        slot = furthest;
        mixer->channel(slot).release();
        slots[slot].generation++;
    }
    mixer->channel(slot).assignSample(record.data, (record.info.flags & AUDIO_SAMPLE_LOOP) != 0);
    succeed();
    return makeHandle(HANDLE_CHANNEL, slot);
}

// The decoder reads from the caller's memory while the stream plays, so the data must stay valid
// until the stream is freed. It is opened before the lock is taken, which keeps that work from
// holding up the render thread.
u32 AudioLibrary::streamCreateFile(const void* data, u64 offset, u64 length, u32 flags)
{
    if (!mixer) return fail(AUDIO_ERROR_INIT), 0;
    if (!data) return fail(AUDIO_ERROR_ILLPARAM), 0;
    auto decoder = std::make_unique<VorbisDecoder>();
    const AudioError error = decoder->open(static_cast<const u8*>(data) + offset, size_t(length));
    if (error != AUDIO_OK) return fail(error), 0;
    Lock lock(*this);
    const u32 slot = takeSlot(-1);
    if (slot == MAX_SLOTS) return fail(AUDIO_ERROR_NOCHAN), 0;
    mixer->channel(slot).assignStream(std::move(decoder), (flags & AUDIO_SAMPLE_LOOP) != 0);
    succeed();
    return makeHandle(HANDLE_STREAM, slot);
}

// Resolves a channel or stream handle, or returns null for one that is out of range, outdated, of
// the wrong kind or on a free channel. Callers hold the lock around both this lookup and their use
// of the pointer.
MixerChannel* AudioLibrary::findChannel(u32 handle)
{
    if (!mixer) return nullptr;
    const u32 kind = handleKind(handle);
    const u32 slot = handle & 0xFFFF;
    if ((kind != HANDLE_CHANNEL && kind != HANDLE_STREAM) || slot >= slots.size()) return nullptr;
    if (((handle >> 16) & 0xFFF) != (slots[slot].generation & 0xFFF)) return nullptr;
    // Streams are the slots with a negative sample index, so the kind in the handle must agree
    // with the slot.
    if ((kind == HANDLE_STREAM) != (slots[slot].sample < 0)) return nullptr;
    MixerChannel& channel = mixer->channel(slot);
    if (channel.getState() == MixerChannel::State::Free) return nullptr;
    return &channel;
}

bool AudioLibrary::streamFree(u32 stream)
{
    Lock lock(*this);
    // Sample channel handles are refused here, even valid ones.
    MixerChannel* channel = handleKind(stream) == HANDLE_STREAM ? findChannel(stream) : nullptr;
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    channel->release();
    slots[stream & 0xFFFF].generation++;
    return succeed();
}

bool AudioLibrary::channelPlay(u32 handle, bool restart)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    channel->play(restart);
    return succeed();
}

bool AudioLibrary::channelStop(u32 handle)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    channel->stop();
    return succeed();
}

bool AudioLibrary::channelSetAttribute(u32 handle, ChannelAttribute attribute, float value)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    channel->setAttribute(attribute, value);
    return succeed();
}

bool AudioLibrary::channelSlideAttribute(u32 handle, ChannelAttribute attribute, float value, u32 milliseconds)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    // The duration is counted in output frames: 500 ms at 44100 Hz are 22050. A duration of 0 sets
    // the value at once.
    channel->slideAttribute(attribute, value, mixer->framesFor(milliseconds));
    return succeed();
}

bool AudioLibrary::channelGetAttribute(u32 handle, ChannelAttribute attribute, float& value)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    value = channel->getAttribute(attribute);
    return succeed();
}

// False means either no slide or a bad handle; the error code tells them apart, which is why
// succeed is called before the answer.
bool AudioLibrary::channelIsSliding(u32 handle, ChannelAttribute attribute)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    succeed();
    return channel->isSliding(attribute);
}

u32 AudioLibrary::channelIsActive(u32 handle)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE), AUDIO_ACTIVE_STOPPED;
    succeed();
    return channel->isPlaying() ? AUDIO_ACTIVE_PLAYING : AUDIO_ACTIVE_STOPPED;
}

bool AudioLibrary::channelGetPosition(u32 handle, u64& frames)
{
    Lock lock(*this);
    MixerChannel* channel = findChannel(handle);
    if (!channel) return fail(AUDIO_ERROR_HANDLE);
    frames = channel->getPosition();
    return succeed();
}

// Runs on the output's thread and takes no lock of its own; the main thread keeps it out through
// Lock. The load is a running average with one tenth weight for the newest buffer: 441 frames at
// 44100 Hz last 10 ms, so 1 ms of mixing is 10 percent and moves the average from 0 to 1.
void AudioLibrary::renderOutput(i16* frames, u32 count)
{
    const auto begin = std::chrono::steady_clock::now();
    mixer->render(frames, count);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double played = double(count) / double(mixer->getOutputRate());
    // A request for 0 frames has no playing time to divide by and leaves the average alone.
    if (played > 0) cpuPercent = float(0.9 * cpuPercent.load() + 0.1 * (100.0 * spent / played));
}

}  // namespace platform
