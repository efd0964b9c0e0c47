/*
 * Plays one sample or one decoded stream into a stereo accumulator, resampling it to the output
 * rate. Positions and steps are 32.32 fixed point: the high half is the source frame, the low half
 * the fraction. An assign call fills a channel, play starts it, and mix then computes gain ramps
 * and a step, runs the sample or stream path and finally advances the slides. A stream keeps a
 * window of decoded frames, and its position counts from the window's start, not from the start of
 * the data.
 */
#include "platform/audio/MixerChannel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Fewest frames decoded at a time, so that small chunks do not call the decoder for each one.
constexpr u32 STREAM_DECODE_FRAMES = 1024;

float clampUnit(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The two side gains of a pan: the far side falls linearly, the near side stays full.
float leftGain(float volume, float pan)
{
    // Pan 0.5 gives left 0.5 and right 1.0 at full volume. Clamping happens here, so a volume
    // below 0 is simply silent.
    return clampUnit(volume) * std::min(1.0f, 1.0f - std::clamp(pan, -1.0f, 1.0f));
}

float rightGain(float volume, float pan)
{
    return clampUnit(volume) * std::min(1.0f, 1.0f + std::clamp(pan, -1.0f, 1.0f));
}

}  // namespace

void MixerChannel::assignSample(std::shared_ptr<const SampleData> data, bool loops)
{
    release();
    sample = std::move(data);
    loop = loops;
    sourceFrequency = sample->frequency;
    sourceChannels = sample->channels;
    // Playback starts at the source's own rate; release has just set the frequency to 0.
    frequency.set(float(sourceFrequency));
    state = State::Created;
}

void MixerChannel::assignStream(std::unique_ptr<VorbisDecoder> streamDecoder, bool loops)
{
    release();
    decoder = std::move(streamDecoder);
    loop = loops;
    sourceFrequency = decoder->getFrequency();
    sourceChannels = decoder->getChannels();
    frequency.set(float(sourceFrequency));
    state = State::Created;
}

// Returns the channel to its empty state, attributes included, so that nothing of the former sound
// reaches the next one. Both assign methods start with it.
void MixerChannel::release()
{
    state = State::Free;
    held = false;
    sample.reset();
    decoder.reset();
    loop = false;
    position = 0;
    playedFrames = 0;
    frequency.set(0.0f);
    volume.set(1.0f);
    pan.set(0.0f);
    window.clear();
    windowFrames = 0;
    streamEnded = false;
    streamEndFrame = 0;
}

// Goes back to the first frame and leaves state and attributes alone. For a stream the decoded
// window must go too, as it holds frames from the old place.
void MixerChannel::rewind()
{
    position = 0;
    playedFrames = 0;
    if (decoder) {
        decoder->rewind();
        window.clear();
        windowFrames = 0;
        streamEnded = false;
        streamEndFrame = 0;
    }
}

// Continues from where the channel stopped, unless a restart is asked for or the sound has run
// out; without that second case a finished sound would stop again at once.
void MixerChannel::play(bool restart)
{
    if (state == State::Free) return;
    const bool atEnd = sample ? position >= (u64(sample->frames) << 32)
                              : streamEnded && (position >> 32) >= streamEndFrame;
    if (restart || atEnd) rewind();
    state = State::Playing;
}

void MixerChannel::stop()
{
    // A free channel stays free; marking it stopped would make an empty channel look like a
    // finished one.
    if (state != State::Free) state = State::Stopped;
}

AttributeSlide& MixerChannel::slideOf(ChannelAttribute attribute)
{
    switch (attribute) {
    case ChannelAttribute::Frequency: return frequency;
    case ChannelAttribute::Volume: return volume;
    case ChannelAttribute::Pan: break;
    }
    return pan;
}

const AttributeSlide& MixerChannel::slideOf(ChannelAttribute attribute) const
{
    // The cast lets both versions share one switch; the other version only picks a reference and
    // changes nothing.
    return const_cast<MixerChannel*>(this)->slideOf(attribute);
}

// Ends a running slide of the same attribute. The value is stored as given, and limits apply only
// when mixing uses it.
void MixerChannel::setAttribute(ChannelAttribute attribute, float value)
{
    if (attribute == ChannelAttribute::Frequency && value == 0.0f) value = float(sourceFrequency);
    slideOf(attribute).set(value);
}

void MixerChannel::slideAttribute(ChannelAttribute attribute, float target, u32 frames)
{
    if (attribute == ChannelAttribute::Frequency && target == 0.0f) target = float(sourceFrequency);
    slideOf(attribute).slide(target, frames);
}

bool MixerChannel::isSliding(ChannelAttribute attribute) const
{
    return slideOf(attribute).isSliding();
}

float MixerChannel::getAttribute(ChannelAttribute attribute) const
{
    return slideOf(attribute).value;
}

// A volume slide that ends below 0 also stops the channel. Sliding from 1 to -1 over 1000 frames
// is silent from frame 500 on and stops once the slide is over; setting a negative volume directly
// only mutes.
void MixerChannel::advanceSlides(u32 frames)
{
    // Read before advancing, because afterwards a slide that ended in this chunk looks the same as
    // none.
    const bool fading = volume.isSliding();
    frequency.advance(frames);
    volume.advance(frames);
    pan.advance(frames);
    if (fading && !volume.isSliding() && volume.value < 0.0f) stop();
}

// Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives 0.5, or
// 0x80000000. The lower limits keep the step above 0, since the mixing paths divide by it.
u64 MixerChannel::stepFor(i32 outputRate) const
{
    const double hz = std::clamp(double(frequency.value), 1.0, double(outputRate) * 64.0);
    return std::max<u64>(1, u64(hz * 4294967296.0 / double(outputRate)));
}

// The frequency is read once, so a pitch slide moves in steps of one call, while volume and pan
// are ramped frame by frame. With volume 1 sliding to 0 over 512 frames, a call for 256 frames
// ramps from 1 to 0.5.
void MixerChannel::mix(float* accumulator, u32 frames, float gain, i32 outputRate)
{
    if (state != State::Playing || frames == 0) return;
    // Gains ramp across the chunk from the attributes now to the attributes at its end.
    float left = gain * leftGain(volume.value, pan.value);
    float right = gain * rightGain(volume.value, pan.value);
    const float endVolume = volume.valueAfter(frames);
    const float endPan = pan.valueAfter(frames);
    const float leftStep = (gain * leftGain(endVolume, endPan) - left) / float(frames);
    const float rightStep = (gain * rightGain(endVolume, endPan) - right) / float(frames);
    const u64 step = stepFor(outputRate);
    if (sample)
        mixSample(accumulator, frames, left, right, leftStep, rightStep, step);
    else
        mixStream(accumulator, frames, left, right, leftStep, rightStep, step);
    // Skipped when the sound ended inside this call, which leaves the slides where they were.
    if (state == State::Playing) advanceSlides(frames);
}

namespace {

// The inner loops: linear interpolation between frame i and i + 1 of the source, in blocks. The
// interpolation is a gather the compiler cannot vectorise; the gain ramps after it can be.
constexpr u32 KERNEL_BLOCK = 64;

// A low half of 0x80000000 becomes 8388608 / 16777216 = 0.5.
inline float fractionOf(u64 position)
{
    // The top 24 bits of the fraction: exact in a float and a cheap signed conversion.
    return float(i32(u32(position) >> 8)) * (1.0f / 16777216.0f);
}

// A voice at its source's own rate that stands on a whole frame interpolates with weight 0
// throughout: it reads its frames as they are (the same values, without the gather).
inline bool atWholeFrames(u64 position, u64 step)
{
    return step == (u64(1) << 32) && u32(position) == 0;
}

// Adds to out rather than overwriting it, since other channels share the buffer. Interpolation
// reads one frame past the current one, so data needs a valid frame after the last index played.
// Position and both gains are references, which lets a caller go on after a loop seam with the
// ramp unbroken.
inline void mixMono(const float* data, float* out, u32 frames, u64& position, u64 step, float& left,
                    float& right, float leftStep, float rightStep)
{
    float values[KERNEL_BLOCK];
    while (frames > 0) {
        const u32 count = std::min(frames, KERNEL_BLOCK);
        if (atWholeFrames(position, step)) {
            std::copy_n(data + (position >> 32), count, values);
            position += u64(count) << 32;
        } else {
            for (u32 i = 0; i < count; ++i) {
                const float* frame = data + (position >> 32);
                values[i] = frame[0] + (frame[1] - frame[0]) * fractionOf(position);
                position += step;
            }
        }
        for (u32 i = 0; i < count; ++i) {
            out[2 * i] += values[i] * (left + float(i) * leftStep);
            out[2 * i + 1] += values[i] * (right + float(i) * rightStep);
        }
        left += float(count) * leftStep;
        right += float(count) * rightStep;
        out += 2 * count;
        frames -= count;
    }
}

// As mixMono, with interleaved pairs: the next value of the same side is two floats further on.
inline void mixStereo(const float* data, float* out, u32 frames, u64& position, u64 step, float& left,
                      float& right, float leftStep, float rightStep)
{
    float values[2 * KERNEL_BLOCK];
    while (frames > 0) {
        const u32 count = std::min(frames, KERNEL_BLOCK);
        if (atWholeFrames(position, step)) {
            std::copy_n(data + 2 * (position >> 32), 2 * count, values);
            position += u64(count) << 32;
        } else {
            for (u32 i = 0; i < count; ++i) {
                const float* frame = data + 2 * (position >> 32);
                const float fraction = fractionOf(position);
                values[2 * i] = frame[0] + (frame[2] - frame[0]) * fraction;
                values[2 * i + 1] = frame[1] + (frame[3] - frame[1]) * fraction;
                position += step;
            }
        }
        for (u32 i = 0; i < count; ++i) {
            out[2 * i] += values[2 * i] * (left + float(i) * leftStep);
            out[2 * i + 1] += values[2 * i + 1] * (right + float(i) * rightStep);
        }
        left += float(count) * leftStep;
        right += float(count) * rightStep;
        out += 2 * count;
        frames -= count;
    }
}

}  // namespace

// Mixes in runs that end at the sample's end, where a loop wraps and any other sample stops. The
// rest of the accumulator is then left as it was.
void MixerChannel::mixSample(float* accumulator, u32 frames, float& left, float& right, float leftStep,
                             float rightStep, u64 step)
{
    const u64 end = u64(sample->frames) << 32;
    u32 done = 0;
    while (done < frames) {
        if (position >= end) {
            if (!loop) {
                state = State::Stopped;
                return;
            }
            // The remainder keeps the overshoot, so the pitch is steady across the seam: 100.5 in
            // a sample of 100 frames goes on at 0.5.
            position %= end;
        }
        // Rounded up to count the output frames that still start before the end. With 10 source
        // frames left and a step of 1.5 that is 7: the last one reads at 9.0 and the position then
        // stands 0.5 past the end.
        const u64 untilEnd = (end - position + step - 1) / step;
        const u32 count = u32(std::min<u64>(frames - done, untilEnd));
        float* out = accumulator + 2 * size_t(done);
        if (sourceChannels == 1)
            mixMono(sample->pcm.data(), out, count, position, step, left, right, leftStep, rightStep);
        else
            mixStereo(sample->pcm.data(), out, count, position, step, left, right, leftStep, rightStep);
        done += count;
    }
}

// Extends the window to at least neededFrames, decoding more, looping back or padding with
// silence. Pointers into the window do not survive this call, as it may reallocate.
void MixerChannel::fillStreamWindow(u32 neededFrames)
{
    const size_t channels = size_t(sourceChannels);
    bool rewound = false;
    while (windowFrames < neededFrames) {
        if (streamEnded) {
            // Silence past the end keeps the interpolation inside the window.
            window.resize(size_t(neededFrames) * channels, 0.0f);
            windowFrames = neededFrames;
            break;
        }
        const u32 wanted = std::max(neededFrames - windowFrames, STREAM_DECODE_FRAMES);
        window.resize((size_t(windowFrames) + wanted) * channels);
        const u32 got = decoder->read(window.data() + size_t(windowFrames) * channels, wanted);
        windowFrames += got;
        // Cuts off the part the decoder did not fill, so the next read appends directly after real
        // frames.
        window.resize(size_t(windowFrames) * channels);
        if (got > 0) {
            // Cleared after each successful read, so a loop shorter than the request can wrap
            // several times in one call.
            rewound = false;
            continue;
        }
        // The end of the data: a loop goes on with the first frame in the same window, so the
        // seam has no gap; a rewind that yields nothing means there is nothing to loop.
        if (loop && !rewound && decoder->rewind()) {
            rewound = true;
            continue;
        }
        streamEnded = true;
        // Marks where real frames end; the padding added afterwards raises windowFrames but not
        // this.
        streamEndFrame = windowFrames;
    }
}

void MixerChannel::mixStream(float* accumulator, u32 frames, float& left, float& right, float leftStep,
                             float rightStep, u64 step)
{
    u32 done = 0;
    while (done < frames) {
        u32 count = frames - done;
        const u64 lastIndex = (position + step * (count - 1)) >> 32;
        // One more to turn the index into a count and one more for the interpolation neighbour:
        // 256 frames from position 0 at step 1.0 end at index 255 and need 257.
        fillStreamWindow(u32(lastIndex) + 2);
        if (streamEnded) {
            const u64 end = u64(streamEndFrame) << 32;
            if (position >= end) {
                state = State::Stopped;
                break;
            }
            // Only frames that start before the end are mixed; if more were asked for, the next
            // pass finds the position past the end and stops the channel.
            count = u32(std::min<u64>(count, (end - position + step - 1) / step));
        }
        float* out = accumulator + 2 * size_t(done);
        if (sourceChannels == 1)
            mixMono(window.data(), out, count, position, step, left, right, leftStep, rightStep);
        else
            mixStereo(window.data(), out, count, position, step, left, right, leftStep, rightStep);
        done += count;
    }
    // Drop the frames the position has passed.
    const u32 consumed = std::min<u32>(u32(position >> 32), windowFrames);
    if (consumed > 0) {
        const size_t channels = size_t(sourceChannels);
        std::memmove(window.data(), window.data() + size_t(consumed) * channels,
                     size_t(windowFrames - consumed) * channels * sizeof(float));
        windowFrames -= consumed;
        window.resize(size_t(windowFrames) * channels);
        // Position and end mark move back with the window, so comparing them, as play does, stays
        // valid; playedFrames takes up what was removed.
        position -= u64(consumed) << 32;
        playedFrames += consumed;
        streamEndFrame = streamEndFrame > consumed ? streamEndFrame - consumed : 0;
    }
}

}  // namespace platform
