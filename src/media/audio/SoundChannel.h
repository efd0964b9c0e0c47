#pragma once
// One playing instance of a sound: its frequency, pan, start and stop. Destroying the object
// leaves the library's channel playing to its end.
#include "core/objects/QelBase.h"

class Sound;

class SoundChannel : public QelBase {
public:
    explicit SoundChannel(Sound* sound);
    ClassInfo* getClassInfo() override;
    ~SoundChannel() override;

    // 100 or less: a factor of the sample's own rate (below 0 counts as 0); above: Hz.
    void setFrequency(float value, double seconds);
    // -1 left to 1 right.
    void setPan(float pan, double seconds);
    void stop();
    // Starts the channel when the sound's replay interval has passed; otherwise stops it.
    void play();

    static ClassInfo classInfo;

    Sound* pSound = nullptr;
    u32 channel = 0;
};
