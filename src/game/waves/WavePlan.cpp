/*
 * Turns the game's stage and system into a wave of enemies. createEnemies picks one builder, which
 * draws random numbers, gets enemies from the spawner, passes them through add into the enemies
 * layer and then tunes their speed, egg chance and path. The spawner may return null, so add and
 * the small helpers accept null, and code that touches an enemy directly tests it first. Positions
 * assume a field 640 wide and 480 high with y growing downward, so a negative y lies above it.
 */
#include "game/waves/WavePlan.h"

#include <algorithm>
#include <cmath>

#include "game/GameAngles.h"
#include "game/enemies/base/Enemy.h"
#include "game/objects/ObjectGroup.h"
#include "game/screens/GameContext.h"
#include "game/waves/WaveSpawner.h"
#include "language/Language.h"
#include "core/engine/Qel.h"
#include "game/waves/TextMessage.h"
#include "platform/system/Random.h"

namespace {

using angles::PI;
// Marks a waypoint tangent component that the plan leaves unset.
constexpr double FREE = PathMover::UNSET;

i32 rnd()
{
    return platform::random();
}

// A fraction in [0, 1).
double fraction()
{
    return rnd() / 32768.0;
}

// The first pair of tangent values belongs to the arrival at the point, the second to the
// departure from it.
void waypoint(Enemy* enemy, double x, double y, double inX, double inY, double outX, double outY)
{
    if (enemy) enemy->mover.addWaypoint(x, y, inX, inY, outX, outY, 0);
}

void setEggChance(Enemy* enemy, i32 chance)
{
    if (enemy) enemy->eggChance = chance;
}

void setSpeed(Enemy* enemy, double speed)
{
    if (enemy) enemy->mover.speed = speed;
}

void slowPath(Enemy* enemy)
{
    if (enemy) enemy->mover.bConstantSpeed = 0;
}

void place(Enemy* enemy, double x, double y)
{
    if (enemy) enemy->setPosition(x, y);
}

}  // namespace

WavePlan::WavePlan(GameContext& game_, WaveSpawner& spawner_) : game(game_), spawner(spawner_) {}

// Returns its argument, null included, so a spawner call can be nested in it and the result handed
// to a helper.
Enemy* WavePlan::add(Enemy* enemy)
{
    if (enemy) game.pEnemies->appendChild(enemy);
    return enemy;
}

// Gives the asteroid kind, 1 from system 5 on. The belt passes 0 itself, so in practice kind 1
// starts with system 6.
i32 WavePlan::burning() const
{
    return game.system >= 5 ? 1 : 0;
}

// The belt system is handled first because it uses the same builder at every stage. For the rest,
// stages 4 to 6 depend on the system's place in a cycle of five, except that systems 2 and 7 share
// a place but get different waves.
void WavePlan::createEnemies()
{
    if (game.system == BELT_SYSTEM) {
        belt();
        return;
    }
    switch (game.stage) {
    case 0: row(); break;
    case 1:
    case 2: formation(); break;
    case 3: shower(); break;
    case 4:
    case 5:
    case 6:
        switch (game.system % 5) {
        case 0: umbrellas(); break;
        case 1: flights(); break;
        case 2:
            if (game.system == 2) eggsAndZigzags();
            else berserks();
            break;
        case 3: swarm(); break;
        default: terminators(); break;
        }
        break;
    case 7: bouncingAsteroid(); break;
    case 8: bonusWave(); break;
    default: bossWave(); break;
    }
}

// The angle lies between -22.5 and -157.5 degrees, which is above the field, and the heading a +
// PI points back through the centre. The random offsets spread the rocks over an area the size of
// the field.
void WavePlan::belt()
{
    // They start about 1120 units away in one direction and fly back across the field.
    const double a = -PI / 8 - fraction() * 3 * PI / 4;
    for (i32 i = 0; i < 40; ++i) {
        const i32 size = 4 + 4 * (rnd() % 2);
        // y is drawn before x in its own statement. C++ leaves the evaluation order of call
        // arguments open, so two draws inside one call could swap and change the wave.
        const double y = 240 + 1120 * std::sin(a) + (rnd() % 480) - 240;
        const double x = 320 + 1120 * std::cos(a) + (rnd() % 640) - 320;
        Enemy* rock = add(spawner.asteroid(x, y, 0, size, a + PI, 5.0, 10.0));
        // Until a missile is fired, the first rock shot down on screen in each wave drops an atom.
        if (rock && !game.bMissileThisGame) rock->dropChance[Enemy::DROP_ATOM] = 1;
    }
}

void WavePlan::row()
{
    // System 0 gives a spacing of 320 and one bird in the middle; system 2 gives 160 and three
    // birds at 160, 320 and 480.
    const i32 spacing = 640 / (game.system + 2);
    for (i32 i = 0; i <= game.system; ++i) {
        const double x = (i + 1) * spacing;
        Enemy* bird = add(spawner.vorrickBasic(x, -60, i % 8, 0.0));
        // Whole-number arithmetic: system 0 gives 125 and system 3 gives 162.
        setEggChance(bird, (game.system + 10) * 500 / 40);
        waypoint(bird, x, 50, FREE, FREE, 0, 0);
    }
}

void WavePlan::formation()
{
    // Chooses how the 40 birds fly in; their home grid is the same for each pattern. Systems 0 and
    // 6 share pattern 0, and pattern 5 would need the belt system, which never gets here.
    const i32 pattern = game.system % 6;
    // System 0 uses one colour, and each further system adds one up to eight.
    const i32 colours = std::min(game.system + 1, 8);
    for (i32 k = 0; k < 5; ++k) {
        const double rowY = 60 + 40 * k;
        const bool evenRow = k % 2 == 0;
        // Which rows run right to left.
        const bool rightToLeft = pattern == 1 ? !evenRow : pattern == 2 ? false : evenRow;
        for (i32 c = 0; c < 8; ++c) {
            // Both directions fill the same columns, x 50 to 470. The direction decides which end
            // has c = 0 and so the shortest delay in its row.
            const double homeX = rightToLeft ? 470 - 60 * c : 50 + 60 * c;
            double delay = 0.0;
            switch (pattern) {
            case 0:
            // The top row comes first: delays run from 0 to 4 + 1.4 = 5.4.
            case 4: delay = k + 0.2 * c; break;
            // Here 5 - k lets the bottom row come first, with a delay of 1 for k = 4.
            case 1: delay = (5 - k) + 0.15 * c; break;
            case 3: delay = (5 - k) + 0.2 * c; break;
            default: break;
            }
            Enemy* bird = add(spawner.vorrickFormation(homeX, rowY, c % colours, delay));
            slowPath(bird);
            switch (pattern) {
            case 0:
            case 3: {
                // Even rows enter at the left and odd rows at the right, from above in pattern 0
                // and from below in pattern 3, and first reach the height of their own row.
                const double sideX = evenRow ? 40 : 600;
                place(bird, sideX, pattern == 0 ? -50 : 530);
                waypoint(bird, sideX, rowY, FREE, FREE, FREE, FREE);
                break;
            }
            // Doubles the distance from the centre line: home x 50 starts at -220.
            case 1: place(bird, 320 + 2 * (homeX - 320), -50); break;
            case 2:
                // Stretches the grid about the centre, so the whole formation starts above the
                // field: row y 60 becomes -540 and 220 becomes -60.
                place(bird, 320 + 4 * (homeX - 320), 3 * (rowY - 240));
                if (bird) {
                    bird->mover.tangentOutX = 0;
                    bird->mover.tangentOutY = 250;
                }
                break;
            default:
                // Birds enter at mid-height from the sides and head for the point in their own
                // column at y 240, just below the lowest home row at 220.
                place(bird, evenRow ? -50 : 690, 240);
                waypoint(bird, homeX, 240, FREE, FREE, FREE, FREE);
                break;
            }
        }
    }
}

void WavePlan::shower()
{
    const i32 kind = burning();
    const i32 system = game.system;
    switch (system % 3) {
    case 0:
        // From the upper right, heading down and to the left.
        for (i32 i = 0; i < 20; ++i) {
            // The last five of the twenty are larger and have a higher minimum speed.
            const bool big = i >= 15;
            const double y = (rnd() % 480) - 640;
            const double x = 640 + (rnd() % 640);
            add(spawner.asteroid(x, y, kind, big ? 8 : 4, 3 * PI / 4, big ? 4.0 : 2.0, system + (big ? 8 : 5)));
        }
        break;
    case 1:
        // Straight down, in two waves a thousand units apart.
        for (i32 i = 0; i < 30; ++i) {
            const double y = (i < 15 ? 0 : -1000) - (rnd() % 300);
            const double x = rnd() % 640;
            add(spawner.asteroid(x, y, kind, 4, PI / 2, 8.0, system + 8));
        }
        break;
    default:
        // Each pass makes three rocks: a small one from the left half heading down or to the
        // right, its mirror image from the right half, and a large one that starts at least 500
        // units up and so comes later.
        for (i32 i = 0; i < 8; ++i) {
            double heading = PI / 2 - fraction() * PI / 4;
            double y = -(rnd() % 500);
            double x = rnd() % 320;
            add(spawner.asteroid(x, y, kind, 4, heading, 5.0, system + 5));
            heading = PI / 2 + fraction() * PI / 4;
            y = -(rnd() % 500);
            x = 640 - (rnd() % 320);
            add(spawner.asteroid(x, y, kind, 4, heading, 5.0, system + 5));
            heading = PI / 4 + fraction() * PI / 2;
            y = -500 - (rnd() % 500);
            x = rnd() % 620;
            add(spawner.asteroid(x, y, kind, 8, heading, 8.0, system + 5));
        }
        break;
    }
}

void WavePlan::umbrellas()
{
    switch (game.stage) {
    case 4:
        // Three arcs, one above the other.
        for (const double y0 : {-120.0, -320.0, -520.0}) {
            // Angles run from 22.5 to 157.5 degrees, so the middle bird hangs lowest: for j = 4 in
            // the first arc it is at x 320, y -20.
            for (i32 j = 1; j <= 7; ++j) {
                const double a = j * PI / 8;
                setEggChance(add(spawner.vorrickUmbrella(320 + 300 * std::cos(a), y0 + 100 * std::sin(a))), 300);
            }
        }
        break;
    case 5:
        for (i32 i = 0; i < 16; ++i) {
            const double y = -20 - (rnd() % 480);
            const double x = 20 + (rnd() % 600);
            setEggChance(add(spawner.vorrickUmbrella(x, y)), 200);
        }
        break;
    // Twelve birds make one turn, so 24 make two, between x 50 and 590 and up to y -940.
    default:
        // A falling spiral.
        for (i32 j = 0; j < 24; ++j)
            setEggChance(add(spawner.vorrickUmbrella(320 + 270 * std::cos(j * 2 * PI / 12), -20 - 40 * j)), 300);
        break;
    }
}

void WavePlan::flights()
{
    const i32 flightCount = game.system / 4 + 6;
    const i32 stage = game.stage;
    auto attacker = [this](double x, double y, double delay) {
        Enemy* bird = add(spawner.vorrickAttack(x, y, delay));
        setEggChance(bird, 200);
        slowPath(bird);
        return bird;
    };
    for (i32 n = 0; n < flightCount; ++n) {
        // The delay falls as n rises: with six flights the first one made waits 10 and the last
        // one 0.
        const double d = 2 * (flightCount - 1 - n);
        const double rx = 100 + (rnd() % 440);
        Enemy* bird = attacker(rx, -240, d);
        waypoint(bird, rx, 150, FREE, FREE, 0, 50);
        waypoint(bird, rx, 640, FREE, FREE, FREE, FREE);
        // A flight has one bird at stage 4, three at stage 5 and five at stage 6, all steering by
        // the same rx.
        if (stage >= 5) {
            // Up from the lower corners, then down again.
            for (const i32 side : {-1, 1}) {
                bird = attacker(side < 0 ? 30 : 610, 520, d);
                // The arrival tangent points up and the departure tangent down, which turns the
                // bird over at the top of its climb.
                waypoint(bird, rx + 50 * side, 150, 0, -640, 0, 50);
                waypoint(bird, rx + 50 * side, 640, FREE, FREE, 0, 0);
            }
        }
        if (stage == 6) {
            for (const i32 side : {-1, 1}) {
                bird = attacker(side < 0 ? -50 : 690, 50, d);
                waypoint(bird, rx + 25 * side, 100, FREE, FREE, 0, 50);
                waypoint(bird, rx + 25 * side, 590, FREE, FREE, 0, 0);
            }
        }
    }
}

// The birds share one path from side to side, 100 units lower at each turn until the last, and
// follow each other with a delay step of 0.5.
void WavePlan::zigzag(i32 birds, double eggChance)
{
    for (i32 j = 0; j < birds; ++j) {
        Enemy* bird = add(spawner.vorrickAttack(-20, -20, 0.5 * j));
        setSpeed(bird, 10.0);
        setEggChance(bird, i32(eggChance));
        waypoint(bird, 590, 100, 0, 50, 0, 50);
        waypoint(bird, 50, 200, FREE, FREE, 0, 50);
        waypoint(bird, 590, 300, FREE, FREE, 0, 50);
        waypoint(bird, 50, 400, FREE, FREE, 0, 50);
        waypoint(bird, 590, 520, FREE, FREE, 0, 50);
    }
}

void WavePlan::eggsAndZigzags()
{
    if (game.stage == 5) {
        zigzag(10, 125);
        return;
    }
    const bool first = game.stage == 4;
    // Stage 4 drops 16 eggs from just above the field; the other stage drops 20 from at least 480
    // units up, so they arrive later.
    for (i32 i = 0, count = first ? 16 : 20; i < count; ++i) {
        // System 2 gives a speed of 3 or 4.
        const double speed = 3 + (rnd() % (game.system / 2 + 1));
        const double y = (first ? -20 : -480) - (rnd() % 960);
        const double x = 20 + (rnd() % 600);
        setEggChance(add(spawner.bigEgg(x, y, speed)), first ? 200 : 125);
    }
}

void WavePlan::berserk(double homeX, double homeY)
{
    // Placed at home, then drawn far out, so that it eases in from afar.
    const double d = 460 + (rnd() % 240);
    // An angle from 0 up to 180 degrees, with the sine subtracted below, puts the start in the
    // upper half around the centre, 460 to 699 units out.
    const double f = fraction() * PI;
    Enemy* bird = add(spawner.vorrickBerserk(0, 0, rnd() % 8, 0.0));
    place(bird, homeX, homeY);
    if (bird) {
        bird->x = 320 + d * std::cos(f);
        bird->y = 240 - d * std::sin(f);
    }
    setEggChance(bird, 200);
}

void WavePlan::berserks()
{
    switch (game.stage) {
    case 4:
        for (const double y : {60.0, 100.0, 140.0, 180.0})
            for (const double x : {245.0, 295.0, 345.0, 395.0}) berserk(x, y);
        break;
    // Rows shrink from five birds at x 220 to 420 down to a single one at 320, 15 in all.
    case 5:
        // An inverted triangle.
        for (i32 k = 0; k < 5; ++k)
            for (i32 j = 0; j <= 4 - k; ++j) berserk(220 + 25 * k + 50 * j, 60 + 40 * k);
        break;
    default:
        // Two rings of eight birds, 45 degrees apart, around the point 320, 140.
        for (const double radius : {60.0, 110.0})
            for (i32 j = 0; j < 8; ++j)
                berserk(320 + radius * std::cos(j * PI / 4), 140 + radius * std::sin(j * PI / 4));
        break;
    }
}

void WavePlan::swarm()
{
    // One direction for the wave, through the centre, either way round.
    double a = fraction() * PI / 2 - PI / 4;
    // The angle so far is within 45 degrees of pointing right; adding PI makes half of the waves
    // cross from the right instead.
    if (rnd() % 2 == 0) a += PI;
    const double dx = 640 * std::cos(a);
    const double dy = 640 * std::sin(a);
    for (i32 i = 0; i < 16; ++i) {
        // The same offset is used at the start and at the end, so the paths are parallel.
        const double ox = (rnd() % 200) - 100;
        const double oy = (rnd() % 200) - 100;
        Enemy* bird = add(spawner.vorrickAttack(320 - dx + ox, 150 - dy + oy, 0.0));
        setEggChance(bird, 100);
        // The test is needed here because setLeaving uses the bird without checking for null.
        if (bird) spawner.setLeaving(bird);
        // System 3 gives 2 to 5, so the flock draws apart as it flies.
        setSpeed(bird, 2 + (rnd() % (game.system / 3 + 3)));
        waypoint(bird, 320 + dx + ox, 150 + dy + oy, FREE, FREE, 0, 0);
    }
}

void WavePlan::terminators()
{
    if (game.stage == 5) {
        zigzag(16, 100);
        return;
    }
    // Each bird drops straight down to its own height between 50 and 149, after a delay below 6.
    for (i32 i = 0; i < 12; ++i) {
        const double x = 20 + (rnd() % 600);
        Enemy* bird = add(spawner.vorrickAttack(x, -50, fraction() * 6.0));
        setEggChance(bird, 100);
        setSpeed(bird, 2 + (rnd() % (game.system / 4 + 3)));
        waypoint(bird, x, 50 + (rnd() % 100), FREE, FREE, 0, 0);
    }
}

void WavePlan::bouncingAsteroid()
{
    const double heading = PI / 4 + fraction() * PI / 2;
    const double x = rnd() % 640;
    // The size grows by one every two systems, from 8 in system 0 to 13 in system 10.
    Enemy* rock = add(spawner.asteroid(x, -80, burning(), game.system / 2 + 8, heading, 6.0, 0.0));
    if (rock) spawner.setBouncing(rock, 3, 4, 2 * PI);
}

void WavePlan::bonusWave()
{
    // With this flag set the wave gets no saucer, just one of three messages for two seconds.
    if (game.bMissileThisSystem) {
        static constexpr i32 NO_BONUS[3] = {NOBONUS1, NOBONUS2, NOBONUS3};
        game.pMessages[2]->setText(qel->pLanguage->getText(NO_BONUS[rnd() % 3]), 2.0, 4);
        return;
    }
    add(spawner.flyingSaucer(-50, 50 + (rnd() % 100)));
}

void WavePlan::bossWave()
{
    const i32 system = game.system;
    // These systems are tested first, since the odd and even branches below would otherwise claim
    // them.
    if (system == 3 || system == 6 || system == 10) {
        add(spawner.motherEgg());
    } else if (system % 2 == 1) {
        // System 1 gets one boss, 7 two and 9 three; two stand at x 213 and 426.
        const i32 n = std::max(1, system / 3);
        for (i32 i = 0; i < n; ++i) add(spawner.vorrickBoss((i + 1) * (640 / (n + 1))));
    } else {
        // Systems 0, 2, 4 and 8 get 1, 2, 3 and 4; the subtraction keeps system 8 from getting
        // five.
        const i32 n = system / 2 + 1 - (system > 6 ? 1 : 0);
        for (i32 i = 0; i < n; ++i) add(spawner.vorrickSarge((i + 1) * (640 / (n + 1)), -60));
    }
}
