// The star systems' scenes: every timed sound once at its moment, the scene's end when its
// fighter has flown the whole path, the props on their timelines, and skipping.
#include <cmath>

#include "SceneFixture.h"
#include "core/engine/Qel.h"
#include "game/effects/Smoke.h"
#include "game/objects/Sprite.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/SceneFactory.h"
#include "game/scenes/systems/CutsceneBillboard.h"
#include "game/scenes/systems/CutsceneCopCar.h"
#include "game/scenes/systems/CutsceneCursing.h"
#include "game/scenes/systems/CutscenePig.h"
#include "game/scenes/systems/CutsceneSignStop.h"
#include "game/scenes/systems/CutsceneTrafficLight.h"
#include "core/app/ResourceManager.h"
#include "media/audio/QelAudio.h"
#include "media/audio/SoundStream.h"

namespace {

// key is the name under which the run log files a started sound, and time is a moment on the
// scene's own clock in seconds, not on the engine's.
struct TimedSound {
    const char* key;
    double time;
};

// One row per system. sounds has to be complete, because a sound that starts without being listed
// fails the test just as a missing one does.
struct SceneScript {
    i32 system;
    std::vector<TimedSound> sounds;
    double length;  // seconds until the fighter's path is over; 0: not checked
};

const SceneScript SCRIPTS[] = {
    // Waits, then each straight flight takes its length over the speed in frames, rounded up.
    {1, {{"wav_jetsonsEngine", 7.0}}, 4 + 58 * 0.04 + 6 + 93 * 0.04 + 1},
    {2, {{"wav_skid", 6.0}, {"wav_carhorn", 6.5}, {"wav_bonewah", 9.0}}, 0},
    {3, {{"wav_engineStop", 3.0}, {"wav_coinBounce", 12.0}}, 4 + 78 * 0.04 + 6 + 73 * 0.04 + 1},
    {4, {{"wav_skid", 3.0}}, 0},
    {5, {}, 4 + 73 * 0.04 + 2 + 78 * 0.04 + 2},
    {6, {{"wav_engineStart", 2.0}}, 3 + 75 * 0.04 + 3},
    {7, {{"wav_jetsonsEngine", 3.0}, {"wav_skid", 5.0}, {"wav_carhorn", 5.5}}, 3.5 + 75 * 0.04 + 5},
    {8, {{"wav_engineStart", 2.0}, {"wav_policeSiren", 7.0}}, 3 + 75 * 0.04 + 6},
    {9, {{"wav_engineStart", 2.0}, {"wav_policeSiren", 5.0}}, 3 + 75 * 0.04 + 4},
    {10, {{"wav_cursing", 3.0}, {"wav_bonewah", 6.0}}, 9},
};

// Walks the scene's child list in its order and picks the smoke by type. Puffs already marked dead
// may still be linked, so they are skipped. The result is a snapshot that owns nothing: collect it
// again after running frames.
std::vector<Smoke*> puffsOf(Cutscene* scene)
{
    std::vector<Smoke*> puffs;
    for (BasicLink* child = scene->firstChild; child; child = child->next)
        if (auto* smoke = dynamic_cast<Smoke*>(child); smoke && !smoke->bDead) puffs.push_back(smoke);
    return puffs;
}

}  // namespace

TEST_F(SceneTest, EachSystemSceneSoundsItsTimelineOnceAndEndsWithTheFightersPath)
{
    startGame(1);
    // The scenes share one game and run one after another, so each must have left the stack before
    // the next is entered.
    for (const SceneScript& script : SCRIPTS) {
        SCOPED_TRACE(script.system);
        Cutscene* scene = enter(createSystemCutscene(script.system));
        auto started = runToEnd(scene, 2000);
        // A fatal check: a scene that hangs would lie under the next one and spoil its log, so the
        // remaining systems are not tried.
        ASSERT_FALSE(onStack(scene)) << "the scene ends by itself";

        std::map<std::string, std::vector<double>> expected;
        for (const TimedSound& sound : script.sounds) {
            // operator[] makes an empty entry for a sound that never started, so the size check
            // below reports 0 instead of touching a missing key. The reference dies with the erase
            // at the end of the loop body.
            auto& times = started[sound.key];
            ASSERT_EQ(times.size(), 1u) << sound.key;
            // In the frame whose tick carried the clock to or past the time.
            EXPECT_GE(times[0], sound.time - 1e-9) << sound.key;
            // Together with the check above this leaves a window of one frame: a sound due at 7.0
            // must be logged at 7.0 or later, but before 7.0 + FRAME. The 1e-9 absorbs rounding in
            // the summed clock.
            EXPECT_LT(times[0] - FRAME, sound.time) << sound.key;
            started.erase(sound.key);
        }
        // Expected sounds were erased one by one, so whatever is left is extra. The message reads
        // begin() only when the check fails, which is when the map has an entry.
        EXPECT_TRUE(started.empty()) << started.begin()->first << " is no part of the scene";
        // Systems 2 and 4 have length 0 and are checked for their sounds and for ending, but not
        // for when they end.
        if (script.length > 0) {
            EXPECT_NEAR(lastClock, script.length, 5 * FRAME);
        }
    }
}

TEST_F(SceneTest, StopSignSaucerGlidesInStandsFromFiveToSevenAndAHalfThenSpeedsAway)
{
    startGame(1);
    auto* scene = enter(new CutsceneSignStop());
    harness.runUntil([&] { return scene->clock > 2.9; }, 100);
    // The saucer waits off to the left until the clock reaches 3.
    EXPECT_EQ(scene->saucer->x, -30.0);
    runUntilMoment(scene, 3.0);
    EXPECT_EQ(scene->saucer->x, -25.0) << "the frame at 3 moves too";
    runUntilMoment(scene, 5.0);
    const double atSign = scene->saucer->x;
    // From 3 to 5 s there are 50 frames of 5 units: -30 + 250 = 220. The tolerance is one step, as
    // the frame at either end may count.
    EXPECT_NEAR(atSign, -30.0 + 5.0 * 50, 5.0);
    runUntilMoment(scene, 7.5);
    // An exact comparison: while it stands the saucer must not drift at all, and the frame at 7.5
    // does not move it yet.
    EXPECT_EQ(scene->saucer->x, atSign);
    harness.runFrames(1);
    const double first = scene->saucer->x - atSign;
    harness.runFrames(1);
    const double second = scene->saucer->x - atSign - first;
    // The departure accelerates: the step itself grows by 0.2 a frame, so the first frame moves
    // 0.2 and the second 0.4, measured separately from the total.
    EXPECT_NEAR(first, 0.2, 1e-9);
    EXPECT_NEAR(second, 0.4, 1e-9);
}

TEST_F(SceneTest, TrafficLightHoldsItsImagesForTheirFramesAndTheSaucerCrossesAfterSeven)
{
    startGame(1);
    auto* scene = enter(new CutsceneTrafficLight());
    SurfaceChain* light = harness.root()->bmp_cutscene_trafficlight;
    Sprite* lightProp = nullptr;
    // The scene offers no member for the light here, so the prop is found by the surface it shows,
    // the first of the chain. This works only before the light has changed.
    for (BasicLink* child = scene->firstChild; child; child = child->next)
        if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->pSurface == light->getSurf(0))
            lightProp = sprite;
    ASSERT_NE(lightProp, nullptr);

    // Frame by frame: when the light changes, and where the saucer is.
    std::vector<i64> changes;
    std::vector<std::pair<double, double>> saucerAt;  // clock, x
    const Surface* shown = lightProp->pSurface;
    // Records first and judges afterwards. Frames are counted from 1, and a change is noted in the
    // frame after which the sprite shows another surface than before.
    for (i64 frame = 1; scene->clock < 13.5; ++frame) {
        harness.runFrames(1);
        if (lightProp->pSurface != shown) changes.push_back(frame);
        shown = lightProp->pSurface;
        saucerAt.emplace_back(scene->clock, scene->saucer->x);
    }
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(changes.size(), 2u) << "red, amber, then the last image held";
    EXPECT_NEAR(changes[0], 100, 1);
    // The first change may shift by a frame with the start of the scene, but the distance between
    // the two changes is exact.
    EXPECT_EQ(changes[1] - changes[0], 187);
    EXPECT_EQ(shown, light->getSurf(light->count - 1));

    for (const auto& [clock, x] : saucerAt) {
        // Nothing is asserted between the two branches, while the saucer is under way. It has 142
        // frames for the 700 units from -30 to 670 and must then stay put.
        if (clock < 7.0) {
            EXPECT_EQ(x, -30.0) << clock;
        } else if (clock > 7.0 + 142 * FRAME) {
            EXPECT_EQ(x, 670.0) << clock << ": stops once across";
        }
    }
}

TEST_F(SceneTest, PigFallsAfterFiveAndAHalfAndTheFighterSwervesFromWhereItIsDrawn)
{
    startGame(1);
    auto* scene = enter(new CutscenePig());
    // Stops one frame short of the fall: in steps of 0.04 s the clock stands at 5.48, and the next
    // frame, at 5.52, is the first past 5.5.
    harness.runUntil([&] { return scene->clock > 5.45; }, 200);
    EXPECT_EQ(scene->pig->x, 260.0);
    harness.runFrames(1);
    EXPECT_EQ(scene->pig->x, 264.0);
    EXPECT_EQ(scene->pig->y, -46.0);
    EXPECT_TRUE(puffsOf(scene).empty());

    runUntilMoment(scene, 6.0);
    PathMover& mover = scene->fighter.mover;
    // Taken before the next frame runs, since the swerve's end point is measured from here and the
    // fighter moves on.
    const double swerveX = scene->fighter.x;
    EXPECT_EQ(mover.x, swerveX) << "the mover jumps to the drawn position";
    EXPECT_EQ(mover.waypointCount(), 2u) << "the rest of the path is dropped";
    // The new leg's end and tangent are readable on the mover only after it has ticked once more:
    // 100 to the left of the swerve point, at y -50.
    harness.runFrames(1);
    EXPECT_EQ(mover.endX, swerveX - 100.0);
    EXPECT_EQ(mover.endY, -50.0);
    EXPECT_EQ(mover.tangentInY, -125.0);
    EXPECT_GE(puffsOf(scene).size(), 2u) << "puffs from 6 to 6.25";
}

TEST_F(SceneTest, PoliceCarsRiseAfterTheSirenWithTheirFlamesAndSmoke)
{
    startGame(1);
    // car is the address of the scene's pointer rather than its value, so the sprite is looked up
    // only after the scene has been entered and has reached its siren.
    struct Chase {
        Cutscene* scene;
        Sprite* const* car;
        EngineFlame* const* flames;
        double sirenTime;
        double startY;
        double rise;
    };
    auto* billboard = new CutsceneBillboard();
    auto* copCar = new CutsceneCopCar();
    for (const Chase& chase : {Chase{billboard, &billboard->copCar, billboard->carFlames, 7.0, 240.0, 5.0},
                               Chase{copCar, &copCar->copCar, copCar->carFlames, 5.0, 520.0, 10.0}}) {
        SCOPED_TRACE(chase.sirenTime);
        enter(chase.scene);
        runUntilMoment(chase.scene, chase.sirenTime);
        const Sprite* car = *chase.car;
        EXPECT_EQ(car->y, chase.startY) << "the siren's frame does not move it yet";
        harness.runFrames(2);
        // Two frames of rise: the first car goes from 240 to 230, the second from 520 to 500.
        // Smaller y is higher.
        EXPECT_EQ(car->y, chase.startY - 2 * chase.rise);
        EXPECT_EQ(chase.flames[0]->x, car->x - 5.0);
        EXPECT_EQ(chase.flames[1]->x, car->x + 5.0);
        EXPECT_EQ(chase.flames[1]->y, car->y + 15.0);
        EXPECT_EQ(chase.flames[0]->power, 3);
        // This frame's puffs lead the children: the car's two, then the fighter's two.
        const BasicLink* child = chase.scene->firstChild;
        for (int i = 0; i < 4; ++i, child = child->next) EXPECT_NE(dynamic_cast<const Smoke*>(child), nullptr);
        // Finished by hand and given a frame to leave the stack, so that the second chase starts
        // without the first beneath it.
        chase.scene->bFinished = 1;
        harness.runFrames(1);
    }
}

TEST_F(SceneTest, CursingSceneKeepsTheFighterPinned)
{
    startGame(1);
    auto* scene = enter(new CutsceneCursing());
    // Samples after 40, 80 and 120 frames, with exact equality, so even a slight drift of the
    // fighter shows.
    for (int i = 0; i < 3; ++i) {
        harness.runFrames(40);
        EXPECT_EQ(scene->fighter.x, 320.0);
        EXPECT_EQ(scene->fighter.y, 260.0);
    }
}

TEST_F(SceneTest, FireSkipsASystemSceneAtOnceAndTheMusicFadesOut)
{
    startGame(1);
    auto* scene = enter(createSystemCutscene(7));
    QelAudio* audio = qel->pQelAudio;
    ASSERT_NE(audio->pCurrentStream, nullptr);
    EXPECT_EQ(qel->pResourceManager->findName(audio->pCurrentStream), "musicCutscene");
    harness.runUntil([&] { return scene->clock > 4.0; }, 200);
    harness.tap(PLAYER1_FIRE);
    // Skipping takes two frames: the first sees the key and only marks the scene finished, the
    // second takes it off the stack and lets go of the music.
    harness.runFrames(1);
    EXPECT_TRUE(scene->bFinished);
    harness.runFrames(1);
    EXPECT_FALSE(onStack(scene));
    EXPECT_EQ(audio->pCurrentStream, nullptr) << "faded out and no longer current";
}

TEST_F(SceneTest, WithInGameMusicOffNoSceneMusicStartsAndLeavingStillFadesWhatPlays)
{
    startGame(1);
    // Has to be set before the scene is entered, as that is when its music would start.
    harness.root()->settings.bInGameMusic = 0;
    QelAudio* audio = qel->pQelAudio;
    SoundStream* menuMusic = static_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", true));
    // Something must be playing already: it shows that entering leaves the current stream alone,
    // and gives the exit something to fade.
    audio->playMusic(menuMusic);
    auto* scene = enter(createSystemCutscene(5));
    EXPECT_EQ(audio->pCurrentStream, menuMusic);
    harness.tap(platform::KEY_ESCAPE);
    harness.runFrames(2);
    EXPECT_FALSE(onStack(scene));
    EXPECT_EQ(audio->pCurrentStream, nullptr);
}
