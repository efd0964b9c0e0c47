/*
 * Drives the engine one frame at a time and reads its state straight from the global objects.
 * Nearly everything passes through runFrames, which lets the script write input, runs the engine's
 * frame, advances the frame count, lifts tapped keys and then collects new sound starts. The
 * engine globals exist only once start() has succeeded, so input, drawing and inspection calls
 * come after it. Inspection walks the engine's own linked lists, and the pointers it hands out
 * still belong to the game.
 */
#include "support/GameHarness.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/screens/Context.h"
#include "core/screens/ContextManager.h"
#include "core/objects/ObjectLink.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/GameGlobal.h"
#include "game/effects/ParticleBurst.h"
#include "game/objects/ObjectGroup.h"
#include "game/objects/Sprite.h"
#include "game/players/PlayerData.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/GameContext.h"
#include "game/screens/GameScreen.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundChannel.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseDevice.h"
#include "platform/system/Random.h"

const char* const GameHarness::STATIC_CONFIGURATION =
    "[Language]\nbMultilanguage=No\nsingleLanguage=0\n"
    "[Edition]\nbHoliday=No\n"
    "[Graphics]\nditherDepth=16\n"
    "[Input]\nhardwareMouseScaling=1.0\n";

namespace {

// Loading runs one step a frame; far more frames than it has steps means it is stuck.
constexpr int MOST_LOADING_FRAMES = 2000;

// The class of an object as written in the code ("GameContext").
template <typename T>
std::string classOf(const T& object)
{
    // The demangler allocates its result with malloc, hence std::free as the deleter. If
    // demangling fails, the mangled name is returned, which still tells classes apart.
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

bool isMouseButtonSlot(i32 slot)
{
    return slot >= SLOT_MOUSE_BUTTON0 && slot < SLOT_MOUSE_BUTTON0 + 4;
}

// The controller's slots come from a controller, and the mouse movement slots from moveMouse.
bool isWritableSlot(i32 slot)
{
    // Keyboard slots must stay within 0-255 because press and release narrow them to u8. Any other
    // slot that is not a mouse button fails the test and is then ignored.
    if ((slot >= 0 && slot < 256) || isMouseButtonSlot(slot)) return true;
    ADD_FAILURE() << "input slot " << slot << " cannot be pressed";
    return false;
}

// FNV-1a over the bytes of plain values.
class Hasher {
public:
    // Hashes the object representation, so it suits only plain values without padding: padding
    // bytes or addresses could differ between two otherwise equal runs.
    template <typename T>
    void add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void add(const std::string& text)
    {
        for (const char c : text) add(c);
        // The terminator marks where a text ends, so "ab" then "c" feeds different bytes from "a"
        // then "bc".
        add('\0');
    }
    // Goes depth first through an object and its members. Members marked dead are hashed too, with
    // their flag, whereas stateHash leaves out dead objects at the top of a layer.
    void addObject(const GameObject* object)
    {
        add(classOf(*object));
        add(object->bDead);
        add(object->bHidden);
        add(object->state);
        add(object->stateGoto);
        add(object->timeInState);
        if (const auto* sprite = dynamic_cast<const Sprite*>(object)) {
            add(sprite->x);
            add(sprite->y);
            add(sprite->frameTick);
        }
        if (const auto* burst = dynamic_cast<const ParticleBurst*>(object)) {
            // The count goes in first and bounds the loop, so entries beyond numSparcs do not
            // affect the hash.
            add(burst->numSparcs);
            for (i32 i = 0; i < burst->numSparcs; ++i) {
                add(burst->sparcs[i].x);
                add(burst->sparcs[i].y);
                add(burst->sparcs[i].life);
            }
        }
        // Objects that hold objects of their own (a group's members).
        for (const BasicLink* child = object->firstChild; child; child = child->next)
            if (const auto* member = dynamic_cast<const GameObject*>(child)) addObject(member);
    }

    u64 hash = 14695981039346656037ull;
};

}  // namespace

GameHarness::GameHarness(u32 seed_) : engine(STATIC_CONFIGURATION), seed(seed_)
{
    // Both settings must be in place before the engine starts: the seed is used right after the
    // first frame, and the configuration file has to exist by then.
    engine.randomSeed = seed;
    engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n");
}

GameHarness::~GameHarness() = default;

bool GameHarness::start()
{
    if (!engine.loadGame(MOST_LOADING_FRAMES)) return false;
    // The same start for every run, whatever loading drew.
    platform::seedRandom(seed);
    // Must follow loading, since it lists the sounds the resource map holds at this moment and
    // takes their present counts as the baseline.
    watchSounds();
    frames = 0;
    return true;
}

GameContext* GameHarness::startGameScreen(i32 joiningPlayers)
{
    auto* screen = new GameContext();
    screen->start();
    // What the game's start put above it closes, and the players join, as in the opening scene.
    bool above = false;
    // The flag is tested before it is updated, so the new screen itself is spared. With menu,
    // game, A and B from the bottom up, only A and B are finished.
    for (Context* s : screens()) {
        if (above) s->bFinished = 1;
        above = above || s == screen;
    }
    for (i32 i = 0; i < joiningPlayers && i < GameContext::PLAYER_COUNT; ++i)
        screen->pPlayers[i]->gotoState(PlayerData::JOINING, 0.0);
    screen->bFinished = 0;
    // The wave script rests: the field holds only what the test puts there.
    screen->gotoState(0, 0.0, true);
    // Setting bFinished only marks a screen, so frames have to run before the marked ones are
    // gone. At least one frame runs here, and at most 100.
    runUntil([this, screen] { return top<GameContext>() == screen; }, 100);
    return screen;
}

void GameHarness::press(i32 slot)
{
    if (!isWritableSlot(slot)) return;
    // The device numbers its buttons from 0, so slot 310 with a first button slot of 308 is button
    // 2.
    if (isMouseButtonSlot(slot)) qel->pQelInput->mouseDevice->setButton(slot - SLOT_MOUSE_BUTTON0, true);
    else qel->pQelInput->keyboardDevice->setKey(u8(slot), true);
}

void GameHarness::release(i32 slot)
{
    if (!isWritableSlot(slot)) return;
    if (isMouseButtonSlot(slot)) qel->pQelInput->mouseDevice->setButton(slot - SLOT_MOUSE_BUTTON0, false);
    else qel->pQelInput->keyboardDevice->setKey(u8(slot), false);
}

void GameHarness::tap(i32 slot)
{
    // A key that goes down and up between two reads is never seen, so the release waits a frame.
    press(slot);
    // The queue is emptied after the next single frame, so a tap followed by runFrames(100) holds
    // the key for one frame, not a hundred.
    releasedAfterFrame.push_back(slot);
}

void GameHarness::moveMouse(i32 dx, i32 dy, i32 dz)
{
    qel->pQelInput->mouseDevice->addMotion(dx, dy, dz);
}

// The script's frame number starts again at 0: set after 40 frames, it gets 0 for the frame
// numbered 40. An empty function turns scripting off.
void GameHarness::setScript(Script newScript)
{
    script = std::move(newScript);
    scriptStart = frames;
}

void GameHarness::runFrames(i64 count)
{
    for (i64 i = 0; i < count; ++i) {
        // The script runs before the engine reads input, so what it presses counts in this same
        // frame, and what it taps is released right after it.
        if (script) script(*this, frames - scriptStart);
        engine.runFrames(1);
        ++frames;
        for (const i32 slot : releasedAfterFrame) release(slot);
        releasedAfterFrame.clear();
        // Comes after the count has advanced, which is why the sound code names the frame just run
        // as frames - 1.
        noteSoundsStarted();
    }
}

// The condition is checked only after a frame, so one that already holds still costs one frame,
// and a maxFrames of 0 gives false without asking.
bool GameHarness::runUntil(const std::function<bool()>& condition, i64 maxFrames)
{
    for (i64 i = 0; i < maxFrames; ++i) {
        runFrames(1);
        if (condition()) return true;
    }
    return false;
}

void GameHarness::setDrawing(bool on)
{
    // The device's switch has the opposite sense: true there means drawing is discarded.
    qel->pQelGraphics->dxDevice->discardDrawingForTests(!on);
}

std::vector<Context*> GameHarness::screens() const
{
    std::vector<Context*> stackNow;
    for (BasicLink* screen = stack()->firstChild; screen; screen = screen->next)
        stackNow.push_back(static_cast<Context*>(screen));
    return stackNow;
}

std::vector<std::string> GameHarness::screenClasses() const
{
    std::vector<std::string> names;
    for (Context* screen : screens()) names.push_back(classOf(*screen));
    return names;
}

GameContext* GameHarness::game() const
{
    return root()->pGameContext;
}

// Gives null for an index out of range as well as when no game runs, so callers need no range
// check of their own.
PlayerData* GameHarness::player(i32 index) const
{
    return game() && index >= 0 && index < GameContext::PLAYER_COUNT ? game()->pPlayers[index] : nullptr;
}

i32 GameHarness::liveGameObjects()
{
    i32 n = 0;
    for (const BasicLink* link = qel->liveObjects->firstChild; link; link = link->next) {
        QelBase* object = static_cast<const ObjectLink*>(link)->target;
        // The two casts are joined by ||, so an object adds at most one. Engine objects of other
        // kinds add nothing.
        n += dynamic_cast<GameObject*>(object) != nullptr || dynamic_cast<SoundChannel*>(object) != nullptr;
    }
    return n;
}

const std::vector<std::string>& GameHarness::layerNames()
{
    static const std::vector<std::string> names = {"trails",  "enemyShots", "playerShots", "pickups",
                                                   "enemies", "effects",    "explosions"};
    return names;
}

ObjectGroup* GameHarness::layer(const std::string& name) const
{
    GameContext* g = game();
    if (!g) return nullptr;
    // The order must match layerNames() entry by entry, because a name is turned into a group by
    // its index alone.
    ObjectGroup* const layers[] = {g->pTrails,  g->pEnemyShots, g->pPlayerShots, g->pPickups,
                                   g->pEnemies, g->pEffects,    g->pExplosions};
    for (size_t i = 0; i < layerNames().size(); ++i)
        if (layerNames()[i] == name) return layers[i];
    return nullptr;
}

std::vector<GameObject*> GameHarness::liveObjects(const ObjectGroup* group)
{
    std::vector<GameObject*> objects;
    // An unknown layer name or an absent game arrives here as null and becomes an empty list,
    // which objectsIn, layerCensus and stateHash rely on.
    if (!group) return objects;
    for (BasicLink* child = group->firstChild; child; child = child->next)
        if (!child->bDead) objects.push_back(static_cast<GameObject*>(child));
    return objects;
}

std::vector<std::string> GameHarness::layerCensus(const std::string& layerName) const
{
    // The map sorts by class name, so the census does not depend on the order of objects in the
    // layer: two Sprites around one ParticleBurst give "ParticleBurst:1", "Sprite:2".
    std::map<std::string, int> counts;
    for (GameObject* object : liveObjects(layer(layerName))) ++counts[classOf(*object)];
    std::vector<std::string> census;
    for (const auto& [name, count] : counts) census.push_back(name + ":" + std::to_string(count));
    return census;
}

void GameHarness::watchSounds()
{
    watchedSounds.clear();
    // Resources that are not sounds are passed over. A sound added to the map later is not watched
    // until this runs again.
    for (const auto& [key, resource] : qel->pResourceManager->map)
        if (auto* sound = dynamic_cast<Sound*>(resource)) watchedSounds.emplace_back(sound, sound->starts);
}

void GameHarness::noteSoundsStarted()
{
    // Every start counts, two of one sound in one frame included.
    for (auto& [sound, seen] : watchedSounds)
        for (; seen != sound->starts; ++seen) sounds.push_back({frames - 1, qel->pResourceManager->findName(sound)});
}

std::vector<std::string> GameHarness::soundsOfLastFrame() const
{
    std::vector<std::string> keys;
    // Entries are stored in frame order, so walking back from the end can stop at the first older
    // one. The keys therefore come out in reverse order of recording.
    for (auto s = sounds.rbegin(); s != sounds.rend() && s->frame == frames - 1; ++s) keys.push_back(s->key);
    return keys;
}

u64 GameHarness::stateHash() const
{
    Hasher h;
    // The frame count is part of the hash, so two runs can match only when compared after the same
    // number of frames.
    h.add(frames);
    h.add(root()->cameraX);
    h.add(root()->cameraY);
    for (Context* screen : screens()) {
        h.add(classOf(*screen));
        h.add(screen->state);
        h.add(screen->localTime);
        if (auto* gameScreen = dynamic_cast<GameScreen*>(screen)) h.add(gameScreen->clock);
    }
    // Without a running game the hash covers just the frame, the camera and the screens.
    if (GameContext* g = game()) {
        h.add(g->wave);
        h.add(g->stage);
        h.add(g->system);
        h.add(g->formationSway.value);
        h.add(g->formationSway.direction);
        h.add(g->maxTeamDistance);
        h.add(g->state);
        for (PlayerData* p : g->pPlayers)
            if (p) h.addObject(p);
        if (g->pSky) h.addObject(g->pSky);
        // Layers are visited in a fixed order and objects in list order, so the same objects in
        // another order give another hash.
        for (const std::string& name : layerNames())
            for (GameObject* object : liveObjects(layer(name))) h.addObject(object);
    }
    return h.hash;
}

GameGlobal* GameHarness::root() const
{
    return gameGlobal();
}

ContextManager* GameHarness::stack() const
{
    return global->pContextManager;
}
