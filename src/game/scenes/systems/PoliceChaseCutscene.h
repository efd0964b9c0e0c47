#pragma once
// A scene where the police car rises with its siren on while the fighter flies off; the scene
// sets out its fighter and the car's place.
#include "game/scenes/Cutscene.h"
#include "game/scenes/systems/PoliceCarScript.h"
#include "media/audio/SoundChannel.h"

class PoliceChaseCutscene : public Cutscene {
public:
    ~PoliceChaseCutscene() override = default;
    void frame() override;
    void onPopped() override;

    Sprite* copCar = nullptr;
    EngineFlame* carFlames[2] = {};
    SoundChannel sirenChannel;

protected:
    // The siren starts at sirenTime; after it the car climbs riseSpeed a frame.
    PoliceChaseCutscene(double sirenTime, double riseSpeed);

    PoliceCarScript car;
};
