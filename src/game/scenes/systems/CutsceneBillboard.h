#pragma once
// Star system 8: the fighter speeds past a billboard; a police car rises from behind it with its siren on.
#include "game/scenes/Cutscene.h"
#include "game/scenes/systems/PoliceCarScript.h"
#include "media/SoundChannel.h"

class CutsceneBillboard : public Cutscene {
public:
    CutsceneBillboard();
    ~CutsceneBillboard() override = default;
    void frame() override;
    void onPopped() override;

    Sprite* copCar = nullptr;
    EngineFlame* carFlames[2] = {};
    SoundChannel sirenChannel;

private:
    PoliceCarScript car{copCar, carFlames, 7.0, 5.0};  // siren at 7 s, then up 5 a frame
};
