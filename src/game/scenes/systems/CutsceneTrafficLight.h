#pragma once
// Star system 1: the fighter waits at the traffic light while a flying saucer hums across from left to right.
#include "game/scenes/Cutscene.h"
#include "media/audio/SoundChannel.h"

class CutsceneTrafficLight : public Cutscene {
public:
    CutsceneTrafficLight();
    ~CutsceneTrafficLight() override = default;
    void frame() override;
    void onPopped() override;

    Sprite* saucer = nullptr;
    SoundChannel humChannel;
};
