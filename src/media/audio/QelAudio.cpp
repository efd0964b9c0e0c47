/*
 * Brings up sound output for the engine and steers the one music stream that counts as current.
 * The constructor reads mute state and rate from the config, lists the devices, tries them in turn
 * and falls back to the no-sound device, so the library is initialised even when nothing can be
 * heard. Sounds, channels and streams then reach that library through library(), which can return
 * null. Music control works through pCurrentStream, a pointer that is not owned here and that the
 * stream's own destructor clears.
 */
#include "media/audio/QelAudio.h"

#include <string>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/audio/SoundStream.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/OutputRates.h"
#include "platform/audio/SdlAudioOutput.h"

QEL_REGISTER_CLASS(QelAudio, QelAudio, nullptr);

std::function<std::unique_ptr<platform::AudioOutput>()> QelAudio::outputFactory;

namespace {

const char* const SECTION = "QelAudio";

// A line of its own, without the reporting method.
template <typename... Args>
void logPlain(const char* format, Args... args)
{
    // The line is dropped when there is no engine or logger yet.
    if (qel && qel->pLogger) qel->pLogger->log(format, args...);
}

}  // namespace

ClassInfo* QelAudio::getClassInfo()
{
    return &classInfo;
}

platform::AudioLibrary* QelAudio::library()
{
    return qel && qel->pQelAudio ? qel->pQelAudio->audioLibrary.get() : nullptr;
}

QelAudio::QelAudio()
{
    QEL_LOG("Starting...");
    // Without a config the member defaults stand: not muted, 22050 Hz.
    if (qel && qel->pConfig) {
        MemoryIniFile& ini = *qel->pConfig;
        bMute = ini.readBool(SECTION, "bMute", false);
        frequency = ini.readIntWithin(SECTION, "frequency", 22050, platform::MIN_OUTPUT_RATE, platform::MAX_OUTPUT_RATE);
        ini.readInt(SECTION, "channels", 32);  // kept in the file; the mixer has no channel limit
    }
    // A factory set in outputFactory must be in place before this point, because the output is
    // chosen once and handed to the library.
    audioLibrary = std::make_unique<platform::AudioLibrary>(
        outputFactory ? outputFactory() : std::make_unique<platform::SdlAudioOutput>());
    platform::AudioLibrary& audio = *audioLibrary;

    QEL_LOG("Using BASS version %08x", audio.getVersion());
    QEL_LOG("Available audio devices: ");
    QEL_LOG("-1.  (default device)");
    i32 deviceCount = 0;
    platform::AudioDeviceInfo device;
    // Numbers are probed upwards from 0 until one has no info, so deviceCount ends as one past the
    // last listed number. The list is logged for a muted start too, and the loop below needs the
    // count.
    while (audio.getDeviceInfo(deviceCount, device)) {
        QEL_LOG("%d.  %s (driver=%s) flags=%s %s %s", deviceCount, device.name.empty() ? "none" : device.name.c_str(),
                device.driver.empty() ? "none" : device.driver.c_str(),
                (device.flags & platform::AUDIO_DEVICE_ENABLED) ? "ENABLED" : "",
                (device.flags & platform::AUDIO_DEVICE_DEFAULT) ? "DEFAULT" : "",
                (device.flags & platform::AUDIO_DEVICE_INIT) ? "INIT" : "");
        ++deviceCount;
    }

    bool started = false;
    if (bMute) {
        QEL_LOG("Sound has been muted.");
    } else {
        // With a deviceCount of 3 the numbers tried are -1, 1 and 2; with 0 or 1 the default
        // device is the sole attempt. The first success ends the loop.
        QEL_LOG("Creating audio: %d Hz.", frequency);
        // The default device first, then every numbered one; 0 is the no-sound device.
        for (i32 number = -1; number < deviceCount && !started; number = number == -1 ? 1 : number + 1) {
            QEL_LOG("Attempting to initialize device %d...", number);
            if (audio.init(number, frequency, platform::AUDIO_INIT_3D)) {
                QEL_LOG("...success!");
                started = true;
            } else {
                QEL_LOG("... failed with '%s'", getBASSErrorString(audio.errorGetCode()));
            }
        }
        // A mute from failing devices is not stored: the next start tries them again.
        if (!started) bMute = true;
    }
    // Reached when the config mutes the sound or when no device would start. The library is
    // initialised here all the same, so the calls made on it later have a device behind them; a
    // failure at this last step is fatal.
    if (!started) {
        QEL_LOG("Attempting to initialize device 0 (mute)...");
        if (!audio.init(platform::AUDIO_NO_SOUND_DEVICE, frequency, platform::AUDIO_INIT_3D))
            qelFatal(getBASSErrorString(audio.errorGetCode()),
                     "BASS_Init(0,frequency,BASS_DEVICE_3D,qel->hWindowHandle,NULL)", QEL_METHOD, __FILE__,
                     __LINE__);
    }
    dumpInfo();
    QEL_LOG("Started.");
}

QelAudio::~QelAudio()
{
    // The rate goes back to the config, so the next start reads the one used now.
    if (qel && qel->pConfig) qel->pConfig->setInt(SECTION, "frequency", frequency);
    audioLibrary->free();
}

void QelAudio::dumpInfo()
{
    platform::AudioInfo info;
    audioLibrary->getInfo(info);
    struct Flag {
        u32 bit;
        const char* word;
    };
    static constexpr Flag flags[] = {
        {0x10, " DSCAPS_CONTINUOUSRATE"},  {0x20, " DSCAPS_EMULDRIVER"},      {0x40, " DSCAPS_CERTIFIED"},
        {0x100, " DSCAPS_SECONDARYMONO"},  {0x200, " DSCAPS_SECONDARYSTEREO"}, {0x400, " DSCAPS_SECONDARY8BIT"},
        {0x800, " DSCAPS_SECONDARY16BIT"},
    };
    // Sorts the capability words by whether their bit is set. Each word carries its own leading
    // space, so they can simply be joined: flags of 0x50 put CONTINUOUSRATE and CERTIFIED in set
    // and the other five in clear.
    std::string set, clear;
    for (const Flag& flag : flags) (info.flags & flag.bit ? set : clear) += flag.word;
    logPlain("\t%s:%s", "info.flags", set.c_str());
    if (!clear.empty()) logPlain("\t%s %s", "(unsupported)", clear.c_str());
    logPlain("\t%s: %u", "info.hwsize", info.hwsize);
    logPlain("\t%s: %u", "info.hwfree", info.hwfree);
    logPlain("\t%s: %u", "info.freesam", info.freesam);
    logPlain("\t%s: %u", "info.free3d", info.free3d);
    logPlain("\t%s: %u", "info.minrate", info.minrate);
    logPlain("\t%s: %u", "info.maxrate", info.maxrate);
    logPlain("\tinfo.eax: %s", info.eax ? "true" : "false");
    logPlain("\t%s: %u", "info.minbuf", info.minbuf);
    logPlain("\t%s: %u", "info.dsver", info.dsver);
    logPlain("\t%s: %u", "info.latency", info.latency);
    logPlain("\t%s: %u", "info.initflags", info.initflags);
    logPlain("\t%s: %u", "info.speakers", info.speakers);
}

void QelAudio::playMusic(SoundStream* stream)
{
    // Asking for the current stream again changes nothing. Any other stream cuts the current one
    // off at once, and null just stops it. A stream that fadeMusic() is fading to silence is no
    // longer current, so it is not cut here and overlaps the new one until its fade ends.
    if (stream == pCurrentStream) return;
    if (pCurrentStream) audioLibrary->channelStop(pCurrentStream->pStream);
    pCurrentStream = stream;
    if (pCurrentStream) pCurrentStream->play();
}

void QelAudio::stopMusic()
{
    if (pCurrentStream) audioLibrary->channelStop(pCurrentStream->pStream);
    // Forgetting the stream lets a later playMusic() with the same one get past the early return
    // and start it.
    pCurrentStream = nullptr;
}

void QelAudio::holdSounds()
{
    if (audioLibrary) audioLibrary->holdSampleChannels(true);
}

void QelAudio::releaseSounds()
{
    if (audioLibrary) audioLibrary->holdSampleChannels(false);
}

void QelAudio::stopHeldSounds()
{
    if (audioLibrary) audioLibrary->stopHeldSampleChannels();
}

// At volume 0 the stream is given up while it still sounds, so that playMusic() accepts it again
// and SoundStream::play() can bring it back in the middle of the fade. At another volume it stays
// current.
void QelAudio::fadeMusic(float volume, double seconds)
{
    if (!pCurrentStream) return;
    pCurrentStream->setVolume(volume, seconds);
    // It fades out and stops on its own.
    if (volume == 0.0f) pCurrentStream = nullptr;
}

void QelAudio::setMusicVolume(float volume)
{
    // The library counts global volumes from 0 to 10000, so 0.25 becomes 2500; the fraction is cut
    // off, not rounded. Sample volume is left alone.
    const u32 value = u32(i32(volume * 10000.0f));
    audioLibrary->setConfig(platform::AUDIO_CONFIG_GVOL_MUSIC, value);
    audioLibrary->setConfig(platform::AUDIO_CONFIG_GVOL_STREAM, value);
}

void QelAudio::onQELmodeChange(i32 from, i32 to)
{
    // Just the step from 3 to 2 and its reverse touch the output; other mode changes leave it as
    // it is. Unlike holdSounds(), this pauses music as well.
    if (from == 3 && to == 2) audioLibrary->pause();
    else if (from == 2 && to == 3) audioLibrary->start();
}

std::string QelAudio::fileErrorText(i32 code, const std::string& fileName)
{
    return format("%s (file '%s')", getBASSErrorString(code), fileName.c_str());
}

const char* QelAudio::getBASSErrorString(i32 code)
{
    switch (code) {
    case 0: return "BASS_OK";
    case 1: return "BASS_ERROR_MEM";
    case 2: return "BASS_ERROR_FILEOPEN";
    case 3: return "BASS_ERROR_DRIVER";
    case 4: return "BASS_ERROR_BUFLOST";
    case 5: return "BASS_ERROR_HANDLE";
    case 6: return "BASS_ERROR_FORMAT";
    case 7: return "BASS_ERROR_POSITION";
    case 8: return "BASS_ERROR_INIT";
    case 9: return "BASS_ERROR_START";
    case 14: return "BASS_ERROR_ALREADY";
    case 18: return "BASS_ERROR_NOCHAN";
    case 19: return "BASS_ERROR_ILLTYPE";
    case 20: return "BASS_ERROR_ILLPARAM";
    case 21: return "BASS_ERROR_NO3D";
    case 22: return "BASS_ERROR_NOEAX";
    case 23: return "BASS_ERROR_DEVICE";
    case 24: return "BASS_ERROR_NOPLAY";
    case 25: return "BASS_ERROR_FREQ";
    case 27: return "BASS_ERROR_NOTFILE";
    case 29: return "BASS_ERROR_NOHW";
    case 31: return "BASS_ERROR_EMPTY";
    case 32: return "BASS_ERROR_NONET";
    case 33: return "BASS_ERROR_CREATE";
    case 34: return "BASS_ERROR_NOFX";
    case 37: return "BASS_ERROR_NOTAVAIL";
    case 38: return "BASS_ERROR_DECODE";
    case 39: return "BASS_ERROR_DX";
    case 40: return "BASS_ERROR_TIMEOUT";
    case 41: return "BASS_ERROR_FILEFORM";
    case 42: return "BASS_ERROR_SPEAKER";
    case 43: return "BASS_ERROR_VERSION";
    case 44: return "BASS_ERROR_CODEC";
    case 45: return "BASS_ERROR_ENDED";
    case -1: return "BASS_ERROR_UNKNOWN";
    default: break;
    }
    // No return follows, so this relies on QEL_ERROR not coming back. A code the library newly
    // reports needs its own case above.
    QEL_ERROR("Unknown BASS error: %08x", u32(code));
}
