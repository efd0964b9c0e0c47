#pragma once
// Star system 9: the police car chases the fighter up the screen with its siren on.
#include "game/scenes/Cutscene.h"
#include "game/scenes/systems/PoliceCarScript.h"
#include "media/SoundChannel.h"

class CutsceneCopCar : public Cutscene {
public:
    CutsceneCopCar();
    ~CutsceneCopCar() override = default;
    void frame() override;
    void onPopped() override;

    Sprite* copCar = nullptr;
    EngineFlame* carFlames[2] = {};
    SoundChannel sirenChannel;

private:
    PoliceCarScript car{copCar, carFlames, 5.0, 10.0};  // siren at 5 s, then up 10 a frame
};
