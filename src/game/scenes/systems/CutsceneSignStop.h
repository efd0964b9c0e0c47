#pragma once
// Star system 7: a flying saucer glides in, skids to a halt at the stop sign, honks and pulls away.
#include "game/scenes/Cutscene.h"
#include "media/audio/SoundChannel.h"

class CutsceneSignStop : public Cutscene {
public:
    CutsceneSignStop();
    ~CutsceneSignStop() override = default;
    void frame() override;
    void onPopped() override;

    Sprite* saucer = nullptr;
    double saucerSpeed = 5.0;  // units per frame
    SoundChannel humChannel;

private:
    void moveSaucer();
};
