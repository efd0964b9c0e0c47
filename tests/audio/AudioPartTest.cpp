// The audio device, sounds, channels and music in the running engine, on an output without
// hardware that the test pulls frames from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "media/audio/QelAudio.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundChannel.h"
#include "media/audio/SoundStream.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SdlAudioOutput.h"
#include "support/FakeAudioOutput.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"
#include "support/VorbisWriter.h"

using platform::ChannelAttribute;
using testsupport::FakeAudioOutput;

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Runs a headless engine over a fake output. A test calls start() first, as the loaders and
// queries below use the engine and audio pointers it sets; after that, sounds, slides and fades
// move on by the audio the test pulls, while the engine's clock moves by the frames it runs.
class AudioTest : public ::testing::Test {
protected:
    // The factory is static and its lambda captures this fixture, so it must not outlast the test.
    void TearDown() override { QelAudio::outputFactory = nullptr; }

    // The failing set holds output indices that refuse to open, with -1 for the default device.
    // The factory must be in place before the engine starts, because the audio part is built
    // during that start.
    void start(const std::string& userConfiguration = "", std::vector<std::string> devices = {"Speakers", "Phones"},
               std::set<int> failing = {})
    {
        QelAudio::outputFactory = [this, devices, failing]() {
            auto made = std::make_unique<FakeAudioOutput>(devices, failing);
            // Only a borrowed pointer: ownership leaves with the returned unique_ptr, so it is
            // good no longer than the engine's audio part keeps the output.
            output = made.get();
            return made;
        };
        // Makes an engine frame last 0.01 s, which the replay interval test counts on. The
        // caller's text follows, so it can open sections of its own.
        engine.writeUserConfiguration("[Qel]\r\nframeRate=0.01000000\r\n" + userConfiguration);
        engine.start();
        audio = qel->pQelAudio;
        ASSERT_NE(audio, nullptr);
    }

    // A tone written as a file in the working folder and read back through the file manager.
    std::string writeTone(const std::string& name, u32 frames, int channels = 1)
    {
        // A sine at half amplitude; 0.2 radians a frame at 22050 Hz is about 702 Hz. The channel
        // number is ignored, so stereo tones are the same on both sides.
        const auto signal = testsupport::makeSignal(frames, channels, [](u32 frame, int) {
            return 0.5f * std::sin(float(frame) * 0.2f);
        });
        const std::vector<u8> ogg = testsupport::encodeOggVorbis(signal, channels, 22050);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a loader reads it.
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
        return name;
    }
    Sound* loadSound(u32 maxPlaybacks, u32 frames = 22050)
    {
        // The flag is raised just while the constructor reads the tone file, then set to false
        // whatever it was before. The default length of 22050 frames is one second, and the caller
        // deletes the sound.
        qel->pFileManager->bForceDisk = true;
        Sound* sound = new Sound(writeTone("tone.ogg", frames), 0, maxPlaybacks);
        qel->pFileManager->bForceDisk = false;
        return sound;
    }
    SoundStream* loadStream(const std::string& name, bool loop, u32 frames = 22050)
    {
        // Same flag handling as for sounds, but the tone is stereo. The caller deletes the stream.
        qel->pFileManager->bForceDisk = true;
        SoundStream* stream = new SoundStream(writeTone(name, frames, 2), loop);
        qel->pFileManager->bForceDisk = false;
        return stream;
    }
    platform::AudioLibrary& library() { return *audio->audioLibrary; }
    int playingChannels()
    {
        platform::Mixer* mixer = library().getMixer();
        int count = 0;
        for (u32 i = 0; i < mixer->getChannelCount(); ++i) count += mixer->channel(i).isPlaying() ? 1 : 0;
        return count;
    }
    // The product is cut to whole frames: 0.005 s at 22050 Hz asks for 110.
    void pullSeconds(double seconds) { output->pull(u32(seconds * audio->frequency)); }
    float attribute(u32 channel, ChannelAttribute which)
    {
        // Lies outside the values the tests expect, so a query that writes nothing fails the
        // comparison.
        float value = -99.0f;
        library().channelGetAttribute(channel, which, value);
        return value;
    }
    // A handle the library no longer knows also gives false, which the takeover test uses.
    bool isPlaying(u32 channel) { return library().channelIsActive(channel) == platform::AUDIO_ACTIVE_PLAYING; }

    HeadlessEngine engine;
    FakeAudioOutput* output = nullptr;
    QelAudio* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, DevicesAreTriedDefaultFirstThenByNumberSkippingTheNoSoundDevice)
{
    // The default device and device 1 fail, device 2 works.
    start("", {"Speakers", "Phones", "Hdmi"}, {-1, 0});
    // The output counts its devices from 0, while the library keeps 0 for the no-sound device.
    // Output index 1, "Phones", is therefore library device 2.
    EXPECT_EQ(output->openAttempts, (std::vector<int>{-1, 0, 1}));
    EXPECT_FALSE(audio->bMute);
    EXPECT_EQ(library().getCurrentDevice(), 2);
    const std::string log = engine.log();
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): 0.  No sound (driver=none) flags=ENABLED  \r\n"));
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): 1.  Speakers (driver=fake) flags=ENABLED DEFAULT \r\n"));
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): Creating audio: 22050 Hz.\r\n"));
    EXPECT_TRUE(contains(log, "Attempting to initialize device -1...\r\n"));
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'\r\n"));
    EXPECT_TRUE(contains(log, "Attempting to initialize device 2...\r\n"));
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): ...success!\r\n"));
    // Device 0 must not be tried as a real device, and the search must end at the first success,
    // so device 3 stays untouched.
    EXPECT_FALSE(contains(log, "Attempting to initialize device 0"));
    EXPECT_FALSE(contains(log, "Attempting to initialize device 3"));
    EXPECT_TRUE(contains(log, "\tinfo.flags: DSCAPS_CONTINUOUSRATE"));
}

TEST_F(AudioTest, NoWorkingDeviceRunsMutedOnTheNoSoundDeviceWithoutStoringTheMute)
{
    start("", {"Speakers"}, {-1, 0});
    EXPECT_TRUE(audio->bMute);
    EXPECT_EQ(library().getCurrentDevice(), 0);
    const std::string log = engine.log();
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)...\r\n"));
    // This message belongs to a mute set in the configuration, not to one forced by failing
    // devices.
    EXPECT_FALSE(contains(log, "Sound has been muted."));
    // The configuration is read back after shutdown, which writes it.
    engine.shutdown();
    std::ifstream file(engine.userFolder() / "ZK4.cfg");
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A stored "Yes" would keep the next run silent even with a working device.
    EXPECT_TRUE(contains(saved, "bMute=No"));
}

TEST_F(AudioTest, MutedByConfigurationTriesNoDeviceAndEverythingIsSilent)
{
    start("[QelAudio]\r\nbMute=Yes\r\n");
    // The output object is made even when muted; it is just not opened.
    EXPECT_TRUE(output->openAttempts.empty());
    const std::string log = engine.log();
    EXPECT_TRUE(contains(log, "QelAudio::QelAudio(): Sound has been muted.\r\n"));
    EXPECT_FALSE(contains(log, "Creating audio"));
    EXPECT_TRUE(contains(log, "Attempting to initialize device 0 (mute)..."));

    Sound* sound = loadSound(4);
    // A zero handle means no sample was made. The play, music and fade calls below must cope with
    // such handles.
    EXPECT_EQ(sound->pSample, 0u);
    sound->play();
    SoundStream* music = loadStream("music.ogg", true);
    EXPECT_EQ(music->pStream, 0u);
    EXPECT_GT(music->f.size, 0u) << "the file is read even when muted";
    audio->playMusic(music);
    audio->fadeMusic(0.0f, 1.0);
    EXPECT_EQ(playingChannels(), 0);
    delete sound;
    delete music;
}

TEST_F(AudioTest, FrequencyChangedDuringTheRunIsSavedForTheNextStart)
{
    start();
    // Changes the field alone; the saved text must follow it rather than the rate at the start.
    audio->frequency = 44100;
    engine.shutdown();
    std::ifstream file(engine.userFolder() / "ZK4.cfg");
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contains(saved, "frequency=44100"));
    // The test sets no channel count, so 32 is the engine's own value.
    EXPECT_TRUE(contains(saved, "channels=32"));
}

TEST_F(AudioTest, MusicVolumeSetsTheGlobalMusicAndStreamVolumes)
{
    start();
    audio->setMusicVolume(0.5f);
    // The fraction is scaled by 10000 for the library, so 0.5 becomes 5000 in both settings.
    EXPECT_EQ(library().getConfig(platform::AUDIO_CONFIG_GVOL_MUSIC), 5000u);
    EXPECT_EQ(library().getConfig(platform::AUDIO_CONFIG_GVOL_STREAM), 5000u);
}

TEST_F(AudioTest, ModeChangesPauseAndResumeTheOutput)
{
    start();
    audio->onQELmodeChange(3, 2);
    EXPECT_TRUE(output->paused);
    // A second change while paused must leave the output paused, which a simple toggle would not.
    audio->onQELmodeChange(2, 1);
    EXPECT_TRUE(output->paused);
    audio->onQELmodeChange(2, 3);
    EXPECT_FALSE(output->paused);
}

TEST_F(AudioTest, UnknownErrorCodesAreFatal)
{
    start();
    // Turns the fatal path into an exception, so the test can go on and read the message.
    FatalErrorCatcher catcher;
    EXPECT_STREQ(QelAudio::getBASSErrorString(41), "BASS_ERROR_FILEFORM");
    // -1 is a known code with a name of its own, unlike 10, which is fatal and is reported as
    // eight hex digits.
    EXPECT_STREQ(QelAudio::getBASSErrorString(-1), "BASS_ERROR_UNKNOWN");
    std::string message;
    try {
        QelAudio::getBASSErrorString(10);
    } catch (const FatalError& e) {
        message = e.what();
    }
    EXPECT_TRUE(contains(message, "Unknown BASS error: 0000000a")) << message;
}

TEST_F(AudioTest, ReplayWithinTheIntervalIsRefusedWithoutCuttingThePlayingInstance)
{
    start();
    Sound* sound = loadSound(1);
    // With frames of 0.01 s, a replay one frame after the start falls inside this interval, and
    // one three frames after it, at 0.03 s, falls outside.
    sound->minInterval = 0.025;
    EXPECT_TRUE(contains(engine.log(), "Sound::Sound(): \t22050 Hz, mono.\r\n"));
    engine.runFrames(5);  // engine time past the first interval after 0
    sound->play();
    EXPECT_EQ(playingChannels(), 1);
    // Moves the instance off position 0, so that going on can be told from starting again.
    pullSeconds(0.005);
    engine.runFrames(1);  // 0.01 s later: too soon
    sound->play();
    EXPECT_EQ(playingChannels(), 1);
    platform::Mixer* mixer = library().getMixer();
    u64 position = 0;
    for (u32 i = 0; i < mixer->getChannelCount(); ++i)
        if (mixer->channel(i).isPlaying()) position = mixer->channel(i).getPosition();
    EXPECT_GT(position, 0u) << "the first instance goes on where it was";

    engine.runFrames(2);  // 0.03 s after the first start
    sound->play();
    EXPECT_EQ(playingChannels(), 1);
    for (u32 i = 0; i < mixer->getChannelCount(); ++i)
        if (mixer->channel(i).isPlaying()) position = mixer->channel(i).getPosition();
    // Nothing was pulled since the last play, so a fresh start still stands at 0.
    EXPECT_EQ(position, 0u) << "the new start took the only playback over";
    delete sound;
}

TEST_F(AudioTest, AFullSoundTakesOverThePlaybackFurthestAlong)
{
    start();
    Sound* sound = loadSound(2);
    SoundChannel first(sound), second(sound);
    first.play();
    pullSeconds(0.1);
    second.play();
    pullSeconds(0.05);
    // Both playbacks are in use here: the first is 0.15 s along and the second 0.05 s, so the
    // first must give way.
    SoundChannel third(sound);
    third.play();
    EXPECT_FALSE(isPlaying(first.channel));
    // The error belongs to the latest library call, the query on the first channel just above;
    // another call in between could change it.
    EXPECT_EQ(library().errorGetCode(), platform::AUDIO_ERROR_HANDLE) << "the taken-over handle is gone";
    EXPECT_TRUE(isPlaying(second.channel));
    EXPECT_TRUE(isPlaying(third.channel));
    EXPECT_EQ(playingChannels(), 2);
    delete sound;
}

TEST_F(AudioTest, ChannelFrequencyAndPanAreSetOrSlid)
{
    start();
    Sound* sound = loadSound(4);
    SoundChannel channel(sound);
    struct Case {
        float value;
        float hz;
    };
    // Values up to 100 multiply the sound's own 22050 Hz, so 2 gives 44100 and 100 gives 2205000.
    // Above 100 the value is taken as hertz, and a negative one gives the sound's own rate.
    for (const Case& c : {Case{2.0f, 44100.0f}, Case{44100.0f, 44100.0f}, Case{-3.0f, 22050.0f},
                          Case{100.0f, 2205000.0f}, Case{101.0f, 101.0f}}) {
        channel.setFrequency(c.value, 0.0);
        EXPECT_EQ(attribute(channel.channel, ChannelAttribute::Frequency), c.hz) << c.value;
    }
    // Pan is limited to 1, and a time of 0 sets it at once.
    channel.setPan(5.0f, 0.0);
    EXPECT_EQ(attribute(channel.channel, ChannelAttribute::Pan), 1.0f);
    // The slide is asked for before the channel plays. It must still run after 0.49 s of pulled
    // audio and be over at 0.51 s.
    channel.setPan(-1.0f, 0.5);
    channel.play();
    EXPECT_TRUE(library().channelIsSliding(channel.channel, ChannelAttribute::Pan));
    pullSeconds(0.49);
    EXPECT_TRUE(library().channelIsSliding(channel.channel, ChannelAttribute::Pan));
    pullSeconds(0.02);
    EXPECT_FALSE(library().channelIsSliding(channel.channel, ChannelAttribute::Pan));
    EXPECT_EQ(attribute(channel.channel, ChannelAttribute::Pan), -1.0f);
    delete sound;
}

TEST_F(AudioTest, PlayingTheCurrentMusicAgainChangesNothing)
{
    start();
    SoundStream* menu = loadStream("menu.ogg", true);
    audio->playMusic(menu);
    // A restart would show as a position back at 0. As nothing is pulled between the two readings,
    // an untouched stream gives equal ones.
    pullSeconds(0.2);
    u64 position = 0;
    library().channelGetPosition(menu->pStream, position);
    audio->playMusic(menu);
    u64 after = 0;
    library().channelGetPosition(menu->pStream, after);
    EXPECT_EQ(after, position);
    EXPECT_TRUE(isPlaying(menu->pStream));

    SoundStream* win = loadStream("win.ogg", false);
    audio->playMusic(win);
    // Starting another stream stops the current one, without a call to stopMusic.
    EXPECT_FALSE(isPlaying(menu->pStream));
    EXPECT_TRUE(isPlaying(win->pStream));
    EXPECT_EQ(audio->pCurrentStream, win);
    audio->stopMusic();
    EXPECT_FALSE(isPlaying(win->pStream));
    EXPECT_EQ(audio->pCurrentStream, nullptr);
    delete menu;
    delete win;
}

TEST_F(AudioTest, FadeToSilenceStopsTheMusicAtItsEndAndForgetsIt)
{
    start();
    // Both tones last one second, so they must loop to outlive the two-second fade; otherwise
    // their own end would stop them.
    SoundStream* menu = loadStream("menu.ogg", true);
    SoundStream* other = loadStream("other.ogg", true);
    audio->playMusic(menu);
    audio->fadeMusic(0.0f, 2.0);
    // The stream is forgotten when the fade begins, not when it ends. That is why the next
    // playMusic finds nothing to stop and both streams sound together.
    EXPECT_EQ(audio->pCurrentStream, nullptr);
    audio->playMusic(other);  // stops nothing: the fade goes on
    pullSeconds(1.0);
    EXPECT_TRUE(isPlaying(menu->pStream));
    // Halfway through a two-second fade from 1 to 0, the volume is near 0.5.
    EXPECT_NEAR(attribute(menu->pStream, ChannelAttribute::Volume), 0.5f, 0.02f);
    // Brings the total to 2.05 s, just past the end of the fade.
    pullSeconds(1.05);
    EXPECT_FALSE(isPlaying(menu->pStream));
    EXPECT_TRUE(isPlaying(other->pStream));
    delete menu;
    delete other;
}

TEST_F(AudioTest, MusicAskedForWhileFadingOutComesBackAtFullVolume)
{
    start();
    SoundStream* menu = loadStream("menu.ogg", true);
    audio->playMusic(menu);
    pullSeconds(0.5);
    audio->fadeMusic(0.0f, 1.0);
    pullSeconds(0.5);
    // The fade is half done here; playing the same stream must cancel it as well as restore the
    // volume.
    audio->playMusic(menu);
    EXPECT_EQ(attribute(menu->pStream, ChannelAttribute::Volume), 1.0f);
    EXPECT_FALSE(library().channelIsSliding(menu->pStream, ChannelAttribute::Volume));
    // Starts off nonzero, so a query that writes nothing cannot pass for position 0.
    u64 position = 99;
    library().channelGetPosition(menu->pStream, position);
    EXPECT_EQ(position, 0u) << "it starts again from the beginning";
    // The cancelled fade would have ended 0.5 s into this pull, so a stop left over from it would
    // show.
    pullSeconds(1.0);
    EXPECT_TRUE(isPlaying(menu->pStream));
    delete menu;
}

TEST_F(AudioTest, StreamVolumeIsLimitedAndOnlyAFadeToSilenceStops)
{
    start();
    // Three seconds without a loop: the pulls up to the fade's end add up to 2.51 s, so the stop
    // seen there comes from the fade and not from the end of the tone.
    SoundStream* stream = loadStream("music.ogg", false, 22050 * 3);
    stream->play();
    stream->setVolume(1.5f, 0.0);
    EXPECT_EQ(attribute(stream->pStream, ChannelAttribute::Volume), 1.0f);
    // Silence set at once, with no fade time, leaves the stream running.
    stream->setVolume(-0.2f, 0.0);
    EXPECT_EQ(attribute(stream->pStream, ChannelAttribute::Volume), 0.0f);
    pullSeconds(0.5);
    EXPECT_TRUE(isPlaying(stream->pStream));

    // The volume is already 0, yet the fade still takes its full two seconds before it stops the
    // stream.
    stream->setVolume(0.0f, 2.0);
    pullSeconds(1.99);
    EXPECT_TRUE(isPlaying(stream->pStream));
    pullSeconds(0.02);
    EXPECT_FALSE(isPlaying(stream->pStream));

    // Stopped: play starts it again from the beginning at full volume; without the loop flag
    // it stops by itself at its end.
    stream->play();
    EXPECT_EQ(attribute(stream->pStream, ChannelAttribute::Volume), 1.0f);
    // The restarted tone is three seconds long: still playing at 2.9 s, over by 3.1 s.
    pullSeconds(2.9);
    EXPECT_TRUE(isPlaying(stream->pStream));
    pullSeconds(0.2);
    EXPECT_FALSE(isPlaying(stream->pStream));
    delete stream;
}

TEST(SdlAudioOutput, AVeryHighRateStillGivesABufferTheSixteenBitCountCanHold)
{
    // The buffer doubles with the rate: past 1,310,720 Hz it would wrap to 0 and never stop.
    platform::SdlAudioOutput output;
    u32 frames = 0;
    // This opens the real SDL output. Where no device opens, the check is skipped and the test
    // passes. The callback fills two samples a frame, for left and right.
    if (output.open(-1, 2000000, [](i16* out, u32 count) { std::fill_n(out, 2 * count, i16(0)); }, frames)) {
        EXPECT_LE(frames, 65535u);
    }
    output.close();
}
