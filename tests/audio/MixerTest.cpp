/*
 * Renders sound in memory with no audio device and compares the 16-bit stereo output with values
 * worked out by hand. The helpers build a sample, start it on a channel and return the rendered
 * frames. Mixer tests then change an attribute, render on and look at levels, position and playing
 * state, and since the voice moves only while rendering, the order of those calls is part of what
 * is tested. The output mostly runs at 1000 Hz against 1000 Hz samples, so one output frame is one
 * source frame unless a test changes the speed. The decoder tests encode Vorbis files on the spot,
 * chain them and check the decoded frames or the error returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "support/VorbisWriter.h"

using platform::ChannelAttribute;
using platform::Mixer;
using platform::MixerChannel;
using platform::SampleData;

namespace {

// A mono sample holding one value in every frame, with its guard frame.
std::shared_ptr<SampleData> constantSample(u32 frames, float value, i32 frequency, bool loop = false)
{
    auto sample = std::make_shared<SampleData>();
    sample->frequency = frequency;
    sample->channels = 1;
    sample->frames = frames;
    // One value more than the frame count. For a loop the guard keeps the value of frame 0, so the
    // sound continues level across the seam; for a one-shot the next line silences it, so the last
    // frame leads into zero.
    sample->pcm.assign(frames + 1, value);
    if (!loop) sample->pcm[frames] = 0.0f;
    return sample;
}

// Interleaved output, two values per frame: frame 5 has its left value at index 10 and its right
// value at index 11. Neither accessor checks the range, so tests must stay below the frame count
// they rendered.
struct Rendered {
    std::vector<i16> frames;
    i16 left(u32 i) const { return frames[2 * i]; }
    i16 right(u32 i) const { return frames[2 * i + 1]; }
};

Rendered render(Mixer& mixer, u32 frames)
{
    Rendered out;
    out.frames.assign(size_t(frames) * 2, 0);
    mixer.render(out.frames.data(), frames);
    return out;
}

// Takes a share of the sample, so a caller that passes its own pointer can go on reading the data.
// For a loop without a seam the flag must be given both here and to constantSample, since one sets
// the channel and the other the guard frame.
u32 startSample(Mixer& mixer, std::shared_ptr<SampleData> sample, bool loop = false)
{
    const u32 index = mixer.allocateChannel();
    mixer.channel(index).assignSample(std::move(sample), loop);
    mixer.channel(index).play(false);
    return index;
}

// Counts sounding frames wherever they are, not just the leading run. The result equals the
// playing time only for a sample without zero values of its own, which is why constant samples are
// used with it.
u32 audibleFrames(const Rendered& out)
{
    u32 count = 0;
    for (size_t i = 0; i < out.frames.size() / 2; ++i)
        if (out.frames[2 * i] != 0 || out.frames[2 * i + 1] != 0) ++count;
    return count;
}

}  // namespace

TEST(Mixer, FrequencySetsThePlaybackSpeed)
{
    struct Case {
        float frequency;
        u32 expectedFrames;
    };
    // A 1000-frame sample of a 1000 Hz sound on a 1000 Hz output: its own rate (0) plays every
    // frame once, twice the rate plays it in half the time.
    for (const Case& c : {Case{0.0f, 1000}, Case{1000.0f, 1000}, Case{2000.0f, 500}, Case{500.0f, 2000}}) {
        Mixer mixer(1000);
        const u32 index = startSample(mixer, constantSample(1000, 0.5f, 1000));
        mixer.channel(index).setAttribute(ChannelAttribute::Frequency, c.frequency);
        // 3000 frames outlast the slowest case, so each voice has ended by the time it is asked.
        // At 500 Hz the last output frame, 1999, reads position 999.5, half-way between 0.5 and
        // the silent guard; that gives 0.25, still audible, hence 2000 frames and not 1999.
        EXPECT_EQ(audibleFrames(render(mixer, 3000)), c.expectedFrames) << "frequency " << c.frequency;
        EXPECT_FALSE(mixer.channel(index).isPlaying());
    }
}

TEST(Mixer, AtItsOwnRateAVoiceReadsItsFramesAsTheyAreAndBetweenFramesInterpolates)
{
    // A ramp of one step per frame: any position reads as itself, between frames too.
    constexpr float STEP = 1.0f / 4096.0f;
    auto ramp = std::make_shared<SampleData>();
    ramp->frequency = 1000;
    ramp->channels = 1;
    ramp->frames = 4000;
    // Runs up to and including the frame count, so the guard frame carries the ramp on. The top
    // value is 4000 / 4096, below full scale, so clipping cannot bend the ramp.
    for (u32 i = 0; i <= ramp->frames; ++i) ramp->pcm.push_back(float(i) * STEP);
    // Turns a position in source frames into the output value: position 1000 gives 1000 / 4096 *
    // 32767 = 7999.76, rounded to 8000.
    const auto expected = [&](double position) { return i16(std::lrint(position * STEP * 32767.0)); };

    Mixer mixer(1000);
    const u32 index = startSample(mixer, ramp);
    MixerChannel& channel = mixer.channel(index);
    const Rendered whole = render(mixer, 300);
    for (u32 i = 0; i < 300; ++i) ASSERT_EQ(whole.left(i), expected(i)) << "frame " << i;
    // 101 frames at one and a half times the rate leave the voice half-way between two frames.
    channel.setAttribute(ChannelAttribute::Frequency, 1500.0f);
    // Rendered only to move the voice; the output is dropped. 101 * 1.5 = 151.5 frames on top of
    // the first 300 put it at 451.5, and an odd count is needed to get the half.
    render(mixer, 101);
    channel.setAttribute(ChannelAttribute::Frequency, 1000.0f);
    const Rendered between = render(mixer, 300);
    for (u32 i = 0; i < 300; ++i) ASSERT_EQ(between.left(i), expected(300 + 151.5 + i)) << "frame " << i;
}

TEST(Mixer, FrequencySlideSpeedsUpUntilTheTarget)
{
    Mixer mixer(1000);
    const u32 index = startSample(mixer, constantSample(100000, 0.5f, 1000));
    MixerChannel& channel = mixer.channel(index);
    // At 1000 Hz output a millisecond lasts exactly one frame, so rendering 512 frames spans the
    // whole slide.
    channel.slideAttribute(ChannelAttribute::Frequency, 3000.0f, 512);
    render(mixer, 512);
    const u64 afterSlide = channel.getPosition();
    // The bounds are the two ways a slide could fail: 512 if the speed never rose, 1536 if it
    // jumped to the target at once. A gradual rise lands between them.
    EXPECT_GT(afterSlide, 512u);
    EXPECT_LT(afterSlide, 3u * 512u);
    EXPECT_FALSE(channel.isSliding(ChannelAttribute::Frequency));
    render(mixer, 256);
    // With the slide done the speed must hold at exactly three source frames per output frame, so
    // 256 frames advance the position by 768.
    EXPECT_EQ(channel.getPosition() - afterSlide, 3u * 256u);
}

// Pan lowers only the side it moves away from and leaves the other at full level. At 0.5 the left
// side is scaled by 1 - 0.5, so 0.5 becomes 0.25, while the right stays at 0.5. A pan of 5 must
// act like 1.
TEST(Mixer, PanMovesAMonoSoundBetweenTheSides)
{
    struct Case {
        float pan;
        i16 left;
        i16 right;
    };
    const i16 full = i16(std::lrint(0.5f * 32767.0f));
    const i16 half = i16(std::lrint(0.25f * 32767.0f));
    for (const Case& c : {Case{0.0f, full, full}, Case{-1.0f, full, 0}, Case{1.0f, 0, full}, Case{0.5f, half, full},
                          Case{5.0f, 0, full}}) {
        Mixer mixer(1000);
        const u32 index = startSample(mixer, constantSample(1000, 0.5f, 1000));
        mixer.channel(index).setAttribute(ChannelAttribute::Pan, c.pan);
        const Rendered out = render(mixer, 10);
        EXPECT_EQ(out.left(5), c.left) << "pan " << c.pan;
        EXPECT_EQ(out.right(5), c.right) << "pan " << c.pan;
    }
}

TEST(Mixer, PanSlideCrossesFromLeftToRight)
{
    Mixer mixer(1000);
    const u32 index = startSample(mixer, constantSample(10000, 0.5f, 1000));
    mixer.channel(index).setAttribute(ChannelAttribute::Pan, -1.0f);
    mixer.channel(index).slideAttribute(ChannelAttribute::Pan, 1.0f, 1024);
    const Rendered out = render(mixer, 1100);
    EXPECT_NEAR(out.right(0), 0, 200);
    // Half-way through, the pan is near the centre and both sides near full level. A side changes
    // by about 16384 / 512 = 32 per frame, so the tolerance of 200 allows for some six frames of
    // offset.
    EXPECT_NEAR(out.left(512), out.right(512), 200);
    EXPECT_EQ(out.left(1090), 0);
    // Equal neighbours are allowed because the right side reaches full level at the centre and
    // stays there for the second half.
    for (u32 i = 1; i < 1024; ++i) ASSERT_GE(out.right(i), out.right(i - 1)) << "frame " << i;
}

// A fade to exactly zero leaves the voice running in silence, while a target just below zero also
// ends it. The two cases sound the same within the tolerances, so only the playing state tells
// them apart.
TEST(Mixer, VolumeSlideFadesSmoothlyAndStopsOnlyBelowZero)
{
    struct Case {
        float target;
        bool playingAfter;
    };
    for (const Case& c : {Case{0.0f, true}, Case{-0.001f, false}}) {
        Mixer mixer(1000);
        const u32 index = startSample(mixer, constantSample(10000, 0.5f, 1000));
        mixer.channel(index).slideAttribute(ChannelAttribute::Volume, c.target, 1000);
        const Rendered out = render(mixer, 1000);
        EXPECT_NEAR(out.left(0), 16383, 100);
        EXPECT_NEAR(out.left(500), 8192, 100);
        for (u32 i = 1; i < 1000; ++i) ASSERT_LE(out.left(i), out.left(i - 1)) << "frame " << i;
        EXPECT_LE(out.left(999), 100);
        // Gives the mixer time beyond the end of the slide to stop the voice. Only 1256 of the
        // 10000 frames have been played by then, so a stopped voice cannot be one that simply ran
        // out.
        render(mixer, 256);
        EXPECT_EQ(mixer.channel(index).isPlaying(), c.playingAfter) << "target " << c.target;
    }
}

TEST(Mixer, SettingAnAttributeCancelsItsSlide)
{
    Mixer mixer(1000);
    const u32 index = startSample(mixer, constantSample(10000, 0.5f, 1000));
    mixer.channel(index).slideAttribute(ChannelAttribute::Volume, -0.001f, 500);
    render(mixer, 256);
    // Comes about half-way through a slide that would end the voice. The 1000 frames rendered next
    // run well past the slide's end, so a slide still active would show as a stopped voice or a
    // last frame below full level.
    mixer.channel(index).setAttribute(ChannelAttribute::Volume, 1.0f);
    const Rendered out = render(mixer, 1000);
    EXPECT_TRUE(mixer.channel(index).isPlaying());
    EXPECT_EQ(out.left(999), i16(std::lrint(0.5f * 32767.0f)));
}

TEST(Mixer, GlobalVolumesScaleSamplesAndStreamsApart)
{
    Mixer mixer(1000);
    startSample(mixer, constantSample(1000, 0.5f, 1000));
    // Set after the voice has started, so the volume must reach a voice that is already playing:
    // 0.5 * 0.5 = 0.25.
    mixer.setSampleVolume(0.5f);
    mixer.setStreamVolume(0.0f);  // no stream plays: the samples must not be touched by it
    EXPECT_EQ(render(mixer, 10).left(5), i16(std::lrint(0.25f * 32767.0f)));
}

TEST(Mixer, SampleLoopsWithoutAGapAndOneShotEnds)
{
    Mixer mixer(1000);
    const u32 looping = startSample(mixer, constantSample(100, 0.25f, 1000, true), true);
    const u32 once = startSample(mixer, constantSample(100, 0.25f, 1000));
    const Rendered out = render(mixer, 1000);
    const i16 both = i16(std::lrint(0.5f * 32767.0f));
    const i16 single = i16(std::lrint(0.25f * 32767.0f));
    EXPECT_EQ(out.left(50), both);
    // Starts where the one-shot has ended and crosses the loop's seams at 100, 200 and so on up to
    // 900. A dropped or silent frame at a seam would break the constant level.
    for (u32 i = 100; i < 1000; ++i) ASSERT_EQ(out.left(i), single) << "frame " << i;
    EXPECT_TRUE(mixer.channel(looping).isPlaying());
    EXPECT_FALSE(mixer.channel(once).isPlaying());
}

TEST(Mixer, OutputClipsInsteadOfWrapping)
{
    Mixer mixer(1000);
    for (int i = 0; i < 4; ++i) startSample(mixer, constantSample(100, 0.5f, 1000));
    // Four voices at 0.5 add up to 2.0, or 65534 as an integer, which would wrap to -2 in 16 bits.
    EXPECT_EQ(render(mixer, 10).left(5), 32767);
}

TEST(Mixer, LoopingStreamRepeatsEveryFrameWithoutAGap)
{
    // Compare the stream, frame by frame, with the same data decoded whole and repeated.
    const u32 length = 1500;
    // The two channels get different sines, so swapped or merged sides would fail the comparison.
    const auto signal = testsupport::makeSignal(length, 2, [](u32 frame, int channel) {
        return 0.5f * std::sin(float(frame) * (channel ? 0.05f : 0.03f));
    });
    const std::vector<u8> ogg = testsupport::encodeOggVorbis(signal, 2, 22050);
    std::shared_ptr<SampleData> whole;
    ASSERT_EQ(platform::VorbisDecoder::decodeWhole(ogg.data(), ogg.size(), true, whole), platform::AUDIO_OK);
    ASSERT_EQ(whole->frames, length);
    // The decoded sound keeps no room beyond its frames and guard frame.
    EXPECT_EQ(whole->pcm.capacity(), whole->pcm.size());

    for (bool loop : {true, false}) {
        // The output runs at the file's own rate, so no resampling blurs the frame by frame
        // comparison.
        Mixer mixer(22050);
        auto decoder = std::make_unique<platform::VorbisDecoder>();
        ASSERT_EQ(decoder->open(ogg.data(), ogg.size()), platform::AUDIO_OK);
        const u32 index = mixer.allocateChannel();
        mixer.channel(index).assignStream(std::move(decoder), loop);
        mixer.channel(index).play(true);
        // 4600 frames cover the seams at 1500, 3000 and 4500 when looping. Without looping only
        // the first 1500 are compared, and the frames after them must be silent.
        const Rendered out = render(mixer, 3 * length + 100);
        const u32 checked = loop ? 3 * length + 100 : length;
        for (u32 i = 0; i < checked; ++i) {
            const u32 source = i % length;
            ASSERT_NEAR(out.left(i), whole->pcm[2 * source] * 32767.0f, 1.0f) << "frame " << i;
            ASSERT_NEAR(out.right(i), whole->pcm[2 * source + 1] * 32767.0f, 1.0f) << "frame " << i;
        }
        EXPECT_EQ(mixer.channel(index).isPlaying(), loop);
        if (!loop) {
            for (u32 i = length; i < 3 * length; ++i) ASSERT_EQ(out.left(i), 0) << "frame " << i;
        }
    }
}

TEST(VorbisDecoder, ChainedLinksOfOtherChannelCountsAndRatesTakeTheFirstLinksFormat)
{
    // A chained file is its links one after the other, each with a serial number of its own.
    const auto link = [](int channels, int frequency, int serial, float step) {
        const auto signal = testsupport::makeSignal(3000, channels, [step](u32 frame, int channel) {
            return 0.4f * std::sin(float(frame) * (channel ? 2.0f * step : step));
        });
        return testsupport::encodeOggVorbis(signal, channels, frequency, serial);
    };
    struct Case {
        int firstChannels, secondChannels, secondFrequency;
    };
    for (const Case c : {Case{2, 1, 22050}, Case{1, 2, 22050}, Case{1, 1, 22050}, Case{2, 1, 11025}, Case{1, 2, 44100}}) {
        SCOPED_TRACE(std::to_string(c.firstChannels) + " then " + std::to_string(c.secondChannels) + " at " +
                     std::to_string(c.secondFrequency));
        const std::vector<u8> first = link(c.firstChannels, 22050, 1, 0.03f);
        const std::vector<u8> second = link(c.secondChannels, c.secondFrequency, 2, 0.07f);
        std::vector<u8> chained = first;
        chained.insert(chained.end(), second.begin(), second.end());

        std::shared_ptr<SampleData> whole, alone;
        // The second link is also decoded by itself, which gives the reference that its part of
        // the chained sound is checked against.
        ASSERT_EQ(platform::VorbisDecoder::decodeWhole(chained.data(), chained.size(), false, whole), platform::AUDIO_OK);
        ASSERT_EQ(platform::VorbisDecoder::decodeWhole(second.data(), second.size(), false, alone), platform::AUDIO_OK);
        ASSERT_EQ(whole->channels, c.firstChannels);
        ASSERT_EQ(whole->frequency, 22050);
        // At another rate the link is resampled: its frames are stretched or squeezed to the
        // sound's rate, the last one giving no frame of its own.
        const double step = double(c.secondFrequency) / 22050.0;
        // For 3000 frames at 11025 Hz the step is 0.5 and 2999 / 0.5 = 5998 frames result; at
        // 44100 Hz the step is 2 and 2999 / 2 = 1499.5 rounds up to 1500.
        const u32 expected = step == 1.0 ? alone->frames : u32(std::ceil(double(alone->frames - 1) / step));
        ASSERT_EQ(whole->frames, 3000u + expected);
        // Fits the second link to the first one's channels: stereo into mono is averaged, mono
        // into stereo is copied to both sides, and equal counts pass through.
        const auto source = [&](u32 frame, int channel) {
            const float* in = &alone->pcm[size_t(frame) * size_t(c.secondChannels)];
            if (c.firstChannels == 1) return c.secondChannels == 2 ? 0.5f * (in[0] + in[1]) : in[0];
            return in[channel == 1 ? c.secondChannels - 1 : 0];
        };
        for (u32 i = 0; i < expected; ++i) {
            const double position = double(i) * step;
            const u32 at = u32(position);
            const float t = float(position - double(at));
            for (int channel = 0; channel < c.firstChannels; ++channel) {
                // A position right on a frame reads that frame alone, so the frame after it is not
                // touched even at the end of the link. Otherwise two neighbours are blended:
                // position 2998.5 takes half of frame 2998 and half of 2999.
                const float wanted = t == 0.0f ? source(at, channel)
                                               : source(at, channel) * (1.0f - t) + source(at + 1, channel) * t;
                ASSERT_NEAR(whole->pcm[size_t(3000 + i) * size_t(c.firstChannels) + size_t(channel)], wanted, 1e-6f)
                    << "frame " << i << " channel " << channel;
            }
        }
    }
}

TEST(VorbisDecoder, EveryPartMustStateARateTheOutputCanRunAt)
{
    const auto tone = [](u32 rate, int serial) {
        const auto signal = testsupport::makeSignal(1500, 1, [](u32 frame, int) { return 0.3f * std::sin(float(frame) * 0.05f); });
        return testsupport::withStatedRate(testsupport::encodeOggVorbis(signal, 1, 22050, serial), rate);
    };
    // Both limits are tested from either side. The last rate has its top bit set and would turn
    // negative in a signed 32-bit integer.
    const struct {
        u32 rate;
        bool allowed;
    } cases[] = {{1000, true}, {384000, true}, {999, false}, {384001, false}, {0x80000000u, false}};
    for (const auto& c : cases) {
        // In the chained case the first part is valid, so opening the file must already look at
        // the rates of later parts to refuse it.
        for (bool chained : {false, true}) {
            SCOPED_TRACE(std::to_string(c.rate) + (chained ? " Hz in the second part" : " Hz"));
            std::vector<u8> file = chained ? tone(22050, 1) : std::vector<u8>();
            const std::vector<u8> part = tone(c.rate, 2);
            file.insert(file.end(), part.begin(), part.end());
            const platform::AudioError expected = c.allowed ? platform::AUDIO_OK : platform::AUDIO_ERROR_FORMAT;
            platform::VorbisDecoder stream;
            EXPECT_EQ(stream.open(file.data(), file.size()), expected);
            std::shared_ptr<SampleData> sample;
            EXPECT_EQ(platform::VorbisDecoder::decodeWhole(file.data(), file.size(), false, sample), expected);
        }
    }
}
