#pragma once
// The short scripted screen before each star system and after the game: a prop picture over the
// fixed sky, the scene's fighter on its path, props on a timeline with sounds. The base starts the
// cut-scene music (so that it already plays under the travel screen above) and fades it out when
// the scene leaves; the scene classes build their set and script their frame.
#include "game/scenes/SkyBackground.h"
#include "game/scenes/fighters/CutsceneFighter.h"
#include "game/screens/GameScreen.h"

class ResourceHandle;
class Sound;
class Sprite;
class Surface;

class Cutscene : public GameScreen {
public:
    Cutscene();
    // The post-object when one was set, then the members.
    ~Cutscene() override;
    // Nothing: the opening and closing scenes leave their embedded fighter alone.
    void frame() override;
    // The music fades to silence and stops being the current music.
    void onPopped() override;

    // The timeline in the scripts' words (atTime is the moment itself).
    bool after(double t) const { return clock > t; }
    bool before(double t) const { return clock < t; }
    bool between(double t, double u) const { return t < clock && clock < u; }

    // A prop picture as the next child, drawn centred on the point.
    Sprite* addProp(double x, double y, Surface* picture);
    // Exhaust smoke at the fighter's exhausts for its heading, and a single puff; under every prop.
    void fighterPuffs();
    void puff(double x, double y);
    // The system scene's end: the fighter has flown its whole path.
    void finishWhenPathEnded();
    // A sound that must exist, for the scenes' channels.
    static Sound* requiredSound(const char* key);
    static void play(ResourceHandle* sound);

    SkyBackground sky;
    CutsceneFighter fighter;
};
