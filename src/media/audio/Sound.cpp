#include "media/audio/Sound.h"

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/files/MemoryFile.h"
#include "core/engine/Qel.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundChannel.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/system/Random.h"

QEL_REGISTER_CLASS(Sound, QelBase, nullptr);

ClassInfo* Sound::getClassInfo()
{
    return &classInfo;
}

Sound::Sound(const std::string& fileName, u32 flags, u32 maxPlaybacks)
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio || qel->pQelAudio->bMute) return;
    QEL_LOG("Loading sound file '%s'.", fileName.c_str());
    MemoryFile f(fileName);
    const u32 bassFlags = (flags & 1) ? platform::AUDIO_SAMPLE_LOOP : 0;
    pSample = audio->sampleLoad(f.pData, 0, f.size, maxPlaybacks,
                                bassFlags | platform::AUDIO_SAMPLE_OVER_POS | platform::AUDIO_SAMPLE_VAM);
    if (!pSample)
        qelFatal(QelAudio::fileErrorText(audio->errorGetCode(), fileName).c_str(),
                 "pSample=BASS_SampleLoad( true, f.pData, 0, f.size, maxPlaybacks, bassFlags| BASS_SAMPLE_OVER_POS | "
                 "BASS_SAMPLE_VAM )",
                 QEL_METHOD, __FILE__, __LINE__);
    info = platform::SampleInfo{};
    if (!audio->sampleGetInfo(pSample, info))
        qelFatal(QelAudio::getBASSErrorString(audio->errorGetCode()), "BASS_SampleGetInfo(pSample,&info)", QEL_METHOD,
                 __FILE__, __LINE__);
    QEL_LOG("\t%d Hz, %s.", i32(info.freq), info.chans == 1 ? "mono" : "stereo");
    // The library keeps its own decoded copy; the file goes with f.
}

Sound::~Sound() = default;

void Sound::play()
{
    const float r = float(platform::random()) / 32768.0f;
    playAt(1.0f + pitchMin + (pitchMax - pitchMin) * r);
}

void Sound::playWithFrequency(float factor)
{
    playAt(factor);
}

void Sound::playAt(float factor)
{
    // A replay that comes too soon is refused before a channel is taken: taking one may take
    // over (and so cut off) a playing instance when every playback is in use.
    if (qel->getEngineTime() < lastPlayTime + minInterval) return;
    SoundChannel channel(this);
    channel.setFrequency(factor, 0.0);
    channel.play();
}
