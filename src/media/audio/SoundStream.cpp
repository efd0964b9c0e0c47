/*
 * Feeds a music file held in memory to the library as a stream and controls its volume and
 * restarts. While muted or without a library no stream is made, pStream stays 0 and play() does
 * nothing. setVolume() and play() share bFadingOut, which tells music on its way to silence from
 * music that is really playing.
 */
#include "media/audio/SoundStream.h"

#include <algorithm>

#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "media/audio/QelAudio.h"
#include "platform/audio/AudioLibrary.h"

SoundStream::SoundStream(const std::string& fileName, bool loop) : f(fileName)
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio || qel->pQelAudio->bMute) return;
    QEL_LOG("Creating stream for '%s'.", fileName.c_str());
    const u32 bassFlags = loop ? platform::AUDIO_SAMPLE_LOOP : 0;
    pStream = audio->streamCreateFile(f.pData, 0, f.size, bassFlags);
    if (!pStream)
        qelFatal(QelAudio::fileErrorText(audio->errorGetCode(), fileName).c_str(),
                 "pStream=BASS_StreamCreateFile( true, f.pData, 0, f.size, bassFlags)", QEL_METHOD, __FILE__,
                 __LINE__);
}

SoundStream::~SoundStream()
{
    platform::AudioLibrary* audio = QelAudio::library();
    // The stream is freed in the destructor's body because f, whose bytes it reads, is destroyed
    // right after it.
    if (pStream && audio) {
        audio->channelStop(pStream);
        audio->streamFree(pStream);
    }
    // Keeps the audio device from stopping or fading a stream that no longer exists.
    if (qel && qel->pQelAudio && qel->pQelAudio->pCurrentStream == this) qel->pQelAudio->pCurrentStream = nullptr;
}

void SoundStream::setVolume(float volume, double seconds)
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // A new volume cancels the mark of an earlier fade; only a slide to 0 sets it again below.
    bFadingOut = false;
    if (seconds == 0.0) {
        audio->channelSetAttribute(pStream, platform::ChannelAttribute::Volume, volume);
        return;
    }
    // The library stops a channel whose volume slide ends below 0: a fade to silence stops the music.
    bFadingOut = volume == 0.0f;
    audio->channelSlideAttribute(pStream, platform::ChannelAttribute::Volume, bFadingOut ? -0.001f : volume,
                                 u32(seconds * 1000.0));
}

void SoundStream::play()
{
    platform::AudioLibrary* audio = QelAudio::library();
    if (!audio || !pStream) return;
    // Music still fading out to silence counts as stopped: asking for it again brings it back.
    const bool fadingOut = bFadingOut && audio->channelIsSliding(pStream, platform::ChannelAttribute::Volume);
    // Playing music is left alone unless it is fading out; then it restarts from the beginning at
    // full volume.
    if (audio->channelIsActive(pStream) == platform::AUDIO_ACTIVE_PLAYING && !fadingOut) return;
    setVolume(1.0f, 0.0);
    audio->channelPlay(pStream, true);
}
