#pragma once
// One voice of the mixer: a decoded sample, or a stream decoded while it plays, resampled to the
// output rate with linear interpolation, panned and scaled, with slides of its attributes.
#include <memory>
#include <vector>

#include "platform/BaseTypes.h"
#include "platform/audio/AttributeSlide.h"
#include "platform/audio/ChannelAttribute.h"
#include "platform/audio/SampleData.h"
#include "platform/audio/VorbisDecoder.h"

namespace platform {

class MixerChannel {
public:
    // Created: obtained but not started yet; Stopped: stopped or played to its end.
    enum class State { Free, Created, Playing, Stopped };

    void assignSample(std::shared_ptr<const SampleData> sample, bool loop);
    void assignStream(std::unique_ptr<VorbisDecoder> decoder, bool loop);
    void release();

    State getState() const { return state; }
    bool isStream() const { return decoder != nullptr; }
    bool isPlaying() const { return state == State::Playing; }
    // A held channel keeps its place and is neither mixed nor advanced until it is let go.
    void setHeld(bool on) { held = on; }
    bool isHeld() const { return held; }
    // Whole source frames played since the start (for a stream, since the last restart).
    u64 getPosition() const { return sample ? position >> 32 : playedFrames; }
    i32 getSourceFrequency() const { return sourceFrequency; }

    void play(bool restart);
    void stop();

    void setAttribute(ChannelAttribute attribute, float value);
    // Moves the attribute to the target over the given output frames. A volume slide that ends
    // below 0 stops the channel when it ends.
    void slideAttribute(ChannelAttribute attribute, float target, u32 frames);
    bool isSliding(ChannelAttribute attribute) const;
    float getAttribute(ChannelAttribute attribute) const;

    // Adds the next frames into an interleaved stereo accumulator; gain scales the whole voice.
    void mix(float* accumulator, u32 frames, float gain, i32 outputRate);

private:
    AttributeSlide& slideOf(ChannelAttribute attribute);
    const AttributeSlide& slideOf(ChannelAttribute attribute) const;
    void rewind();
    void advanceSlides(u32 frames);
    u64 stepFor(i32 outputRate) const;
    void mixSample(float* accumulator, u32 frames, float& left, float& right, float leftStep, float rightStep,
                   u64 step);
    void mixStream(float* accumulator, u32 frames, float& left, float& right, float leftStep, float rightStep,
                   u64 step);
    void fillStreamWindow(u32 neededFrames);

    State state = State::Free;
    bool held = false;
    bool loop = false;
    std::shared_ptr<const SampleData> sample;
    std::unique_ptr<VorbisDecoder> decoder;
    i32 sourceFrequency = 0;
    i32 sourceChannels = 0;
    u64 position = 0;  // 32.32 fixed point, in source frames (for a stream, into the window)
    u64 playedFrames = 0;
    AttributeSlide frequency;
    AttributeSlide volume;
    AttributeSlide pan;

    // Streams: decoded frames from the one under the position on; the end of a stream that does
    // not loop, once the decoder reached it (frames into the window).
    std::vector<float> window;
    u32 windowFrames = 0;
    bool streamEnded = false;
    u32 streamEndFrame = 0;
};

}  // namespace platform
