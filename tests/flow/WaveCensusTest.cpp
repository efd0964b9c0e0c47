// The enemies of every wave by class, and the random numbers of the plan drawn in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/GameAngles.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/waves/TextMessage.h"
#include "game/waves/WavePlan.h"
#include "game/waves/WaveSpawner.h"
#include "platform/system/Random.h"

namespace {

using angles::PI;

// Every wave by stage and star system, as the plan reads: what it creates, by class.
std::vector<std::string> plannedCensus(i32 system, i32 stage)
{
    // A list of one entry, "class:count", so an enemy of a second class on the layer makes the
    // comparison fail.
    auto only = [](const char* kind, i32 count) { return std::vector<std::string>{std::string(kind).append(":").append(std::to_string(count))}; };
    // Must come before the switch: all ten stages of this system are the same belt of rocks.
    if (system == 5) return only("Asteroid", 40);
    switch (stage) {
    case 0: return only("VorrickBasic", system + 1);
    case 1:
    case 2: return only("VorrickFormation", 40);
    case 3: return only("Asteroid", system % 3 == 0 ? 20 : system % 3 == 1 ? 30 : 24);
    case 7: return only("Asteroid", 1);
    case 8: return only("FlyingSaucer", 1);
    case 9:
        // Tested before the odd and even split below, which would otherwise claim system 3 for the
        // bosses and systems 6 and 10 for the sarges.
        if (system == 3 || system == 6 || system == 10) return only("MotherEgg", 1);
        // The lower limit matters for system 1, where 1 / 3 is 0. System 7 gets two bosses and
        // system 9 three.
        if (system % 2) return only("VorrickBoss", std::max(1, system / 3));
        // Systems 0, 2 and 4 get one, two and three. System 8 loses one to the last term: 4 + 1 -
        // 1 = 4.
        return only("VorrickSarge", system / 2 + 1 - (system > 6));
    default: break;
    }
    // The other stages have returned by now, so the index runs from 0 to 2 and stays inside the
    // small arrays below.
    const i32 middle = stage - 4;  // stages 4, 5, 6
    switch (system % 5) {
    case 0: return only("VorrickUmbrella", (const i32[]){21, 16, 24}[middle]);
    // Reached by systems 1 and 6. System 1 gives 6, 18 and 30; system 6 gives 7, 21 and 35, as 6 /
    // 4 + 6 is 7.
    case 1: return only("VorrickAttack", (system / 4 + 6) * (const i32[]){1, 3, 5}[middle]);
    case 2:
        // Systems 2 and 7 share this case, and 7 has a plan of its own.
        if (system == 7) return only("VorrickBerserk", (const i32[]){16, 15, 16}[middle]);
        return stage == 5 ? only("VorrickAttack", 10) : only("BigEgg", stage == 4 ? 16 : 20);
    case 3: return only("VorrickAttack", 16);
    default: return only("VorrickAttack", stage == 5 ? 16 : 12);
    }
}

TEST_F(FlowTest, EveryWaveCreatesThePlannedEnemiesByClass)
{
    auto game = makeGame();
    for (i32 wave = 1; wave <= WaveTitleRecord::WAVE_COUNT; ++wave) {
        SCOPED_TRACE(wave);
        putOnWave(*game, wave);
        // Seeding with the wave number gives each wave the same draws on every run.
        platform::seedRandom(u32(wave));
        WavePlan(*game, WaveSpawner::standard()).createEnemies();
        // System and stage come from the game as putOnWave() left them; wave 53, for example, is
        // system 5, stage 2.
        EXPECT_EQ(harness.layerCensus("enemies"), plannedCensus(game->system, game->stage));
        // One game serves all the waves, so the layer is emptied or the next census would count
        // these enemies too.
        game->pEnemies->destroyChildren();
    }
}

// Plain enemies in place of the kinds, with every constructor call written down, so that the
// plan's own draws can be replayed from the same seed.
class RecordingSpawner : public WaveSpawner {
public:
    // The arguments are those of the constructor call, while the enemy shows what the plan set on
    // it afterwards. The pointer does not own the enemy, which lives in the game's group, so it
    // must not be followed once that game is gone.
    struct Call {
        std::string kind;
        std::vector<double> args;
        Enemy* enemy;
    };

    // Whole numbers are widened to double so that the arguments of any kind can be compared as one
    // vector.
    Enemy* vorrickBasic(double x, double y, i32 colour, double delay) override { return note("basic", {x, y, double(colour), delay}); }
    Enemy* vorrickFormation(double x, double y, i32 colour, double delay) override { return note("formation", {x, y, double(colour), delay}); }
    Enemy* vorrickBerserk(double x, double y, i32 colour, double delay) override { return note("berserk", {x, y, double(colour), delay}); }
    Enemy* vorrickAttack(double x, double y, double delay) override { return note("attack", {x, y, delay}); }
    Enemy* vorrickUmbrella(double x, double y) override { return note("umbrella", {x, y}); }
    Enemy* bigEgg(double x, double y, double speed) override { return note("bigEgg", {x, y, speed}); }
    Enemy* asteroid(double x, double y, i32 kind, i32 size, double heading, double minSpeed, double range) override
    {
        return note("asteroid", {x, y, double(kind), double(size), heading, minSpeed, range});
    }
    Enemy* flyingSaucer(double x, double y) override { return note("saucer", {x, y}); }
    Enemy* vorrickBoss(double x) override { return note("boss", {x}); }
    Enemy* vorrickSarge(double x, double y) override { return note("sarge", {x, y}); }
    Enemy* motherEgg() override { return note("motherEgg", {}); }
    void setLeaving(Enemy* enemy) override { leaving.push_back(enemy); }
    // Keeps the values of the latest call, unlike setLeaving(), which collects its enemies.
    void setBouncing(Enemy*, i32 pieces, i32 sizeStep, double spread) override { bouncing = {double(pieces), double(sizeStep), spread}; }

    std::vector<Call> calls;
    std::vector<Enemy*> leaving;
    std::vector<double> bouncing;

private:
    Enemy* note(const char* kind, std::vector<double> args)
    {
        // The replays account for the plan's draws alone, so constructing this enemy must not take
        // a random number.
        auto* enemy = new Enemy();
        calls.push_back({kind, std::move(args), enemy});
        return enemy;
    }
};

class WavePlanDraws : public FlowTest {
protected:
    // The plan of the wave from the seed, with the generator then seeded again for the replay.
    void plan(i32 wave)
    {
        // The spawner is not cleared here. A test that plans several waves has to clear the calls
        // between them, as the old ones point into the game replaced by this line.
        game = makeGame();
        putOnWave(*game, wave);
        // Seeded after the game is made and put on its wave, so that numbers drawn by either do
        // not shift the plan's.
        platform::seedRandom(SEED);
        WavePlan(*game, spawner).createEnemies();
        platform::seedRandom(SEED);
    }
    static i32 rnd() { return platform::random(); }
    // A draw of 16384 gives 0.5, and the largest, 32767, stays just below 1.
    static double fraction() { return rnd() / 32768.0; }

    static constexpr u32 SEED = 1234;
    std::unique_ptr<GameContext> game;
    RecordingSpawner spawner;
};

TEST_F(WavePlanDraws, TheBeltDrawsItsDirectionThenSizeYAndXOfEachRock)
{
    plan(53);
    ASSERT_EQ(spawner.calls.size(), 40u);
    // The angle lies between -PI/8 and -7 PI/8, which is above the screen as y grows downwards. A
    // fraction of 0.5 gives -PI/2: the rocks gather around (320, -880) and head for a + PI,
    // straight down.
    const double a = -PI / 8 - fraction() * 3 * PI / 4;
    for (const auto& call : spawner.calls) {
        const double size = 4 + 4 * (rnd() % 2);
        // The draws stand in separate statements in the plan's order; swapping this line with the
        // next would hand y's number to x.
        const double y = 240 + 1120 * std::sin(a) + (rnd() % 480) - 240;
        const double x = 320 + 1120 * std::cos(a) + (rnd() % 640) - 320;
        EXPECT_EQ(call.args, (std::vector<double>{x, y, 0, size, a + PI, 5.0, 10.0}));
        EXPECT_EQ(call.enemy->dropChance[Enemy::DROP_ATOM], 1) << "no missile yet: the first rock drops an atom";
    }
    EXPECT_EQ(game->pEnemies->lastChild, spawner.calls.back().enemy);
}

TEST_F(WavePlanDraws, AShowerOfTheThirdKindDrawsHeadingThenYThenX)
{
    plan(24);  // system 2, stage 3
    ASSERT_EQ(spawner.calls.size(), 24u);
    // The rocks come in threes, eight times: one from the left half heading down and right, one
    // from the right half heading down and left, and a larger, faster one from further up.
    for (size_t i = 0; i < 24; i += 3) {
        double heading = PI / 2 - fraction() * PI / 4;
        double y = -(rnd() % 500);
        double x = rnd() % 320;
        EXPECT_EQ(spawner.calls[i].args, (std::vector<double>{x, y, 0, 4, heading, 5.0, 7.0}));
        heading = PI / 2 + fraction() * PI / 4;
        y = -(rnd() % 500);
        x = 640 - (rnd() % 320);
        EXPECT_EQ(spawner.calls[i + 1].args, (std::vector<double>{x, y, 0, 4, heading, 5.0, 7.0}));
        heading = PI / 4 + fraction() * PI / 2;
        y = -500 - (rnd() % 500);
        x = rnd() % 620;
        EXPECT_EQ(spawner.calls[i + 2].args, (std::vector<double>{x, y, 0, 8, heading, 8.0, 7.0}));
    }
}

TEST_F(WavePlanDraws, BerserksDrawDistanceAndAngleBeforeTheirColourAndEaseInFromAfar)
{
    plan(75);  // system 7, stage 4: a grid of four by four
    ASSERT_EQ(spawner.calls.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        // The distance is 460 to 699 from the centre, and the angle covers the upper half circle
        // because its sine is subtracted from y.
        const double d = 460 + (rnd() % 240);
        const double f = fraction() * PI;
        const double colour = rnd() % 8;
        const auto& call = spawner.calls[i];
        // The enemy is constructed at (0, 0) and placed afterwards, so its two positions are read
        // from the object and not from the arguments.
        EXPECT_EQ(call.args, (std::vector<double>{0, 0, colour, 0.0}));
        EXPECT_EQ(call.enemy->mover.x, 245.0 + 50 * double(i % 4)) << "home on the grid";
        // The division must be done in whole numbers before the conversion. Bird 6 is in column 2
        // of row 1, so its home is (345, 100).
        EXPECT_EQ(call.enemy->mover.y, 60.0 + 40 * double(i / 4));
        EXPECT_EQ(call.enemy->x, 320 + d * std::cos(f)) << "drawn far out";
        EXPECT_EQ(call.enemy->y, 240 - d * std::sin(f));
        EXPECT_EQ(call.enemy->eggChance, 200);
    }
}

TEST_F(WavePlanDraws, ASwarmCrossesTheCentreFromOneDirectionAndLeaves)
{
    plan(85);  // system 8, stage 4
    ASSERT_EQ(spawner.calls.size(), 16u);
    double a = fraction() * PI / 2 - PI / 4;
    // One draw for the whole swarm turns the direction round half the time. With an angle of 0 the
    // birds start around (-320, 150) and make for (960, 150).
    if (rnd() % 2 == 0) a += PI;
    const double dx = 640 * std::cos(a), dy = 640 * std::sin(a);
    for (const auto& call : spawner.calls) {
        const double ox = (rnd() % 200) - 100;
        const double oy = (rnd() % 200) - 100;
        // The offset at the start is used again at the waypoint, so the paths run parallel and the
        // swarm keeps its shape across the screen.
        EXPECT_EQ(call.args, (std::vector<double>{320 - dx + ox, 150 - dy + oy, 0.0}));
        // The macro evaluates its arguments once, so this takes exactly one number, the third for
        // each bird.
        EXPECT_EQ(call.enemy->mover.speed, 2 + (rnd() % 5));
        ASSERT_EQ(call.enemy->mover.waypoints.size(), 1u);
        EXPECT_EQ(call.enemy->mover.waypoints[0].x, 320 + dx + ox);
        EXPECT_EQ(call.enemy->mover.waypoints[0].y, 150 + dy + oy);
        EXPECT_EQ(call.enemy->eggChance, 100);
    }
    EXPECT_EQ(spawner.leaving.size(), 16u);
}

TEST_F(WavePlanDraws, RowsFormationsBossesAndTheBouncingRockArePlacedByTheirRules)
{
    plan(101);  // system 10, stage 0: eleven birds 53 apart
    ASSERT_EQ(spawner.calls.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        // The places run from 53 to 583, and the colours begin again at 0 with the ninth bird.
        EXPECT_EQ(spawner.calls[i].args, (std::vector<double>{53.0 * double(i + 1), -60, double(i % 8), 0.0}));
        EXPECT_EQ(spawner.calls[i].enemy->eggChance, 250);
    }

    spawner.calls.clear();
    plan(32);  // system 3, stage 1: from below, the bird of row 0 and column 0 on the right
    ASSERT_EQ(spawner.calls.size(), 40u);
    EXPECT_EQ(spawner.calls[0].args, (std::vector<double>{470, 60, 0, 5.0}));
    EXPECT_EQ(spawner.calls[0].enemy->mover.x, 40.0);
    EXPECT_EQ(spawner.calls[0].enemy->mover.y, 530.0);
    EXPECT_EQ(spawner.calls[0].enemy->mover.bConstantSpeed, 0);
    // In rows of eight, call 9 is column 1 of row 1 and stands at 110. Row 0 runs the other way
    // and begins at 50 + 60 * 7 = 470.
    EXPECT_EQ(spawner.calls[9].args[0], 50 + 60 * 1) << "odd rows run left to right";
    EXPECT_EQ(spawner.calls[7].args[2], 7 % 4) << "colours cycle through system + 1";

    spawner.calls.clear();
    plan(100);  // system 9, stage 9: three bosses
    ASSERT_EQ(spawner.calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(spawner.calls[i].args, (std::vector<double>{160.0 * double(i + 1)}));

    spawner.calls.clear();
    plan(98);  // system 9, stage 7
    ASSERT_EQ(spawner.calls.size(), 1u);
    // The first draw after the seed, since plan() has just seeded the generator again; the x of
    // the rock is the second.
    const double heading = PI / 4 + fraction() * PI / 2;
    const double x = rnd() % 640;
    EXPECT_EQ(spawner.calls[0].args, (std::vector<double>{x, -80, 1, 12, heading, 6.0, 0.0}));
    EXPECT_EQ(spawner.bouncing, (std::vector<double>{3, 4, 2 * PI}));
}

TEST_F(WavePlanDraws, TheBonusWaveAfterAMissileSaysSoAndMakesNothing)
{
    // plan() is not used, because the flag must be set between choosing the wave and creating its
    // enemies.
    game = makeGame();
    putOnWave(*game, 19);
    game->bMissileThisSystem = 1;
    const char* const texts[] = {"sorry, no bonus!", "hmm, nothing here", "close, but no cigar"};
    for (u32 seed = 1; seed < 4; ++seed) {
        platform::seedRandom(seed);
        WavePlan(*game, spawner).createEnemies();
        platform::seedRandom(seed);
        EXPECT_EQ(game->pMessages[2]->text, texts[rnd() % 3]);
        EXPECT_EQ(game->pMessages[2]->timeLeft, 2.0);
        EXPECT_EQ(game->pMessages[2]->blinkPeriod, 4);
    }
    EXPECT_TRUE(spawner.calls.empty());

    // The same game and wave with just the flag cleared now yields the saucer, so the flag is what
    // held it back.
    game->bMissileThisSystem = 0;
    platform::seedRandom(SEED);
    WavePlan(*game, spawner).createEnemies();
    platform::seedRandom(SEED);
    ASSERT_EQ(spawner.calls.size(), 1u);
    EXPECT_EQ(spawner.calls[0].args, (std::vector<double>{-50, 50.0 + (rnd() % 100)}));
}

}  // namespace
