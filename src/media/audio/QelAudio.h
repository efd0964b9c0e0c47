#pragma once
// The engine's audio device: starts the audio library on the first output that works (or the
// no-sound device), keeps the mute state and mixing rate, plays, stops and fades the current
// music stream, sets the global music volume and pauses output with the engine mode.
#include <functional>
#include <memory>

#include "core/Types.h"

class ClassInfo;
class SoundStream;

namespace platform {
class AudioLibrary;
class AudioOutput;
}  // namespace platform

class QelAudio {
public:
    QelAudio();
    virtual ClassInfo* getClassInfo();
    virtual ~QelAudio();
    virtual void onQELmodeChange(i32 from, i32 to);
    QelAudio(const QelAudio&) = delete;
    QelAudio& operator=(const QelAudio&) = delete;

    void playMusic(SoundStream* stream);
    void stopMusic();
    void fadeMusic(float volume, double seconds);
    void setMusicVolume(float volume);
    // The sounds playing now stop where they are and go on when released; music plays on.
    void holdSounds();
    void releaseSounds();
    // The held sounds stop for good (their owner is gone); nothing of them plays again.
    void stopHeldSounds();
    void dumpInfo();

    // The symbolic name of an audio library error code; an unknown code is fatal.
    static const char* getBASSErrorString(i32 code);
    // The error text of a sound or music file the library refused: the code's name and the file.
    static std::string fileErrorText(i32 code, const std::string& fileName);
    // The running audio library, or null without an engine audio part.
    static platform::AudioLibrary* library();

    // Makes the sound output the library plays through; the system's own when empty (tests
    // put an output without hardware here).
    static std::function<std::unique_ptr<platform::AudioOutput>()> outputFactory;

    static ClassInfo classInfo;

    i32 frequency = 22050;
    bool bMute = false;
    SoundStream* pCurrentStream = nullptr;
    std::unique_ptr<platform::AudioLibrary> audioLibrary;
};
