#pragma once
// One piece of music, decoded by the audio library while it plays from the whole file kept in
// memory. The audio device keeps the current one and starts, stops and fades it.
#include <string>

#include "core/files/MemoryFile.h"
#include "core/objects/QelBase.h"

class SoundStream : public QelBase {
public:
    SoundStream(const std::string& fileName, bool loop);
    ~SoundStream() override;

    // Volume 0 to 1, set at once or slid over the seconds; a slide to 0 also stops the music.
    void setVolume(float volume, double seconds);
    // From the start at full volume, unless it is playing already.
    void play();

    MemoryFile f;     // its bytes stay valid while the stream exists
    u32 pStream = 0;  // none while the audio is muted

private:
    bool bFadingOut = false;  // the last volume change was a fade to silence
};
