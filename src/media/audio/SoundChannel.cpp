/*
 * Takes a library channel for a sound and drives it by handle. The constructor asks the library
 * for the channel, after which frequency and pan are set and play() starts it, subject to a replay
 * interval kept in the Sound and so shared by its channels. The Sound is not owned and must
 * outlive this object's use.
 */
#include "media/audio/SoundChannel.h"

#include <algorithm>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Qel.h"
#include "media/audio/QelAudio.h"
#include "media/audio/Sound.h"
#include "platform/audio/AudioLibrary.h"

QEL_REGISTER_CLASS(SoundChannel, QelBase, nullptr);

ClassInfo* SoundChannel::getClassInfo()
{
    return &classInfo;
}

SoundChannel::SoundChannel(Sound* sound) : pSound(sound)
{
    QEL_ASSERT(pSound!=NULL);
    platform::AudioLibrary* audio = QelAudio::library();
    // Without a sample (muted audio) the channel stays none and every call is silent.
    if (audio && pSound->pSample) channel = audio->sampleGetChannel(pSound->pSample, false);
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::setFrequency(float value, double seconds)
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio) return;
    // For a sample at 22050 Hz, 1.5 gives 33075 Hz, while 44100 is taken as it stands.
    const float hz = value <= 100.0f ? std::max(value, 0.0f) * float(pSound->info.freq) : value;
    // Zero seconds sets the value at once; otherwise the library slides to it, counting in
    // milliseconds.
    if (seconds == 0.0)
        audio->channelSetAttribute(channel, platform::ChannelAttribute::Frequency, hz);
    else
        audio->channelSlideAttribute(channel, platform::ChannelAttribute::Frequency, hz, u32(seconds * 1000.0));
}

void SoundChannel::setPan(float pan, double seconds)
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (seconds == 0.0)
        audio->channelSetAttribute(channel, platform::ChannelAttribute::Pan, pan);
    else
        audio->channelSlideAttribute(channel, platform::ChannelAttribute::Pan, pan, u32(seconds * 1000.0));
}

void SoundChannel::stop()
{
    if (platform::AudioLibrary* audio = QelAudio::library()) audio->channelStop(channel);
}

void SoundChannel::play()
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio) return;
    const double now = qel->getEngineTime();
    // Sound::playAt() makes the same test before taking a channel; this one also covers channels
    // started directly. Recording the time here is what holds back the next start.
    if (now >= pSound->lastPlayTime + pSound->minInterval) {
        audio->channelPlay(channel, false);
        pSound->lastPlayTime = now;
        ++pSound->starts;
    } else {
        audio->channelStop(channel);
    }
}
