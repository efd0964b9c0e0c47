#pragma once
// The police car of the two chase scenes: the car with its two flames, and each frame's script
// once the siren starts: the car rises, trailing smoke, and the flames follow it.
#include "core/Types.h"

class Cutscene;
class EngineFlame;
class SoundChannel;
class Sprite;

struct PoliceCarScript {
    // The two flames, then the car, as the scene's next children.
    void build(Cutscene& scene, double x, double y);
    // The engine start at 2, the siren at sirenTime, after it the climb by riseSpeed a frame.
    void frame(Cutscene& scene, SoundChannel& siren);

    Sprite*& copCar;
    EngineFlame* (&carFlames)[2];
    double sirenTime;
    double riseSpeed;
};
