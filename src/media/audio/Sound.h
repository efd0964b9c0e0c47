#pragma once
// A sound effect held by the audio library as a sample, loaded once and played on new channels,
// within the library's limit of simultaneous playbacks and the sound's own replay interval.
#include <string>

#include "core/objects/QelBase.h"
#include "platform/audio/AudioTypes.h"

class Sound : public QelBase {
public:
    // flags bit 0: loop.
    Sound(const std::string& fileName, u32 flags, u32 maxPlaybacks);
    ClassInfo* getClassInfo() override;
    ~Sound() override;

    // Once, on a new channel, at a random frequency factor between the pitch bounds.
    void play();
    void playWithFrequency(float factor);

    static ClassInfo classInfo;

    double lastPlayTime = 0.0;  // engine time of the last start through any channel
    u32 starts = 0;             // starts through any channel, for telling two in one frame apart
    double minInterval = 0.0;   // seconds that must pass between two starts
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    u32 pSample = 0;  // none while the audio is muted
    platform::SampleInfo info;

private:
    void playAt(float factor);
};
