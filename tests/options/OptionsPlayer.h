#pragma once
// Plays the front end of the whole game: the main menu with the title screen closed, the pointer
// placed on the virtual screen, clicks and key taps through the input slots, and the widgets of
// the top screen found by class.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/screens/Context.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMain.h"
#include "frontend/widgets/MenuItem.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "support/GameHarness.h"

struct OptionsPlayer {
    explicit OptionsPlayer(GameHarness& h) : h(h) {}

    // Closes whatever lies above the main menu after start-up (title, intro, auto-configuration),
    // with a player named so that the menu asks for no name.
    ContextMain* toMainMenu()
    {
        ContextMain* menu = h.findScreen<ContextMain>();
        if (!menu) return nullptr;
        ProfileManager& profiles = global->profileManager;
        if (profiles.profiles[profiles.currentProfile].name[0] == 0)
            std::strcpy(profiles.profiles[profiles.currentProfile].name, "Ann");
        bool above = false;
        for (Context* s : h.screens()) {
            if (above) s->bFinished = 1;
            above = above || s == menu;
        }
        h.runUntil([&] { return h.top<ContextMain>() == menu; }, 100);
        h.runFrames(1);
        return h.top<ContextMain>();
    }
    // The pointer at a point of the virtual screen (origin at its centre, y up), seen next frame.
    void pointAt(float x, float y)
    {
        const QelGraphics& g = *qel->pQelGraphics;
        qel->pQelInput->mousePosition = Vector3(float(g.fovWidth / 2) + x, float(g.fovHeight / 2) + y, 0);
        h.runFrames(1);
    }
    // A press of the left mouse button at the point: down for one frame, then up.
    void clickAt(float x, float y)
    {
        pointAt(x, y);
        h.tap(SLOT_MOUSE_BUTTON0);
        h.runFrames(2);
    }
    void clickOn(const MenuItem* item) { clickAt(item->position.x, item->position.y); }
    void tapKey(i32 slot)
    {
        h.tap(slot);
        h.runFrames(2);
    }
    // The children of the top screen that are a T, in order.
    template <class T>
    std::vector<T*> items() const
    {
        std::vector<T*> found;
        for (BasicLink* n = h.stack()->top()->firstChild; n; n = n->next)
            if (auto* t = dynamic_cast<T*>(static_cast<QelBase*>(n))) found.push_back(t);
        return found;
    }
    // The first child of the top screen that is a T and shows the caption.
    template <class T>
    T* item(const std::string& caption) const
    {
        for (T* t : items<T>())
            if (t->caption == caption) return t;
        return nullptr;
    }

    GameHarness& h;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// How often the text occurs in the log.
inline size_t occurrences(const std::string& log, const std::string& text)
{
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}
