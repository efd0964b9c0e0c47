#pragma once
// A player who does anything at all: before every frame it writes input drawn from a seeded
// generator through the input devices, in spells of pauses, bursts of key taps, held keys (the
// players' bound controls, as when flying) and mouse play (motion and all four buttons). The keys
// are the bound controls of both players, Escape, Enter, Space, Pause, Backspace, the arrows and the
// letters. It never holds Ctrl, Alt and X together, the main menu's crash request.
#include <algorithm>
#include <random>
#include <vector>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseDevice.h"
#include "shell/WMhooks.h"

class RandomPlayer {
public:
    explicit RandomPlayer(u32 seed) : random(seed) {}

    // Writes the input of the next frame; the engine must be running. While a wave is being played
    // it mostly flies, as a player does.
    void writeInput(bool playing)
    {
        releaseTapsOfLastFrame();
        if (spellLeft <= 0) startSpell(playing);
        --spellLeft;
        switch (spell) {
        case Spell::Pause:
            break;
        case Spell::Burst:
            if (chance(0.4)) tap(anyKey());
            break;
        case Spell::Hold:
            if (chance(0.05)) toggleHeld(boundControl());
            if (chance(0.25)) tap(boundControl());
            break;
        case Spell::Mouse:
            playMouse();
            break;
        }
    }

    // Lets go of everything, as a player does at a restart (the devices are new then).
    void forget()
    {
        held.clear();
        tapped.clear();
        spellLeft = 0;
    }

private:
    enum class Spell { Pause, Burst, Hold, Mouse };

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    i32 between(i32 low, i32 high) { return std::uniform_int_distribution<i32>(low, high)(random); }
    template <typename T>
    T pick(const std::vector<T>& choices)
    {
        return choices[size_t(between(0, i32(choices.size()) - 1))];
    }

    void startSpell(bool playing)
    {
        releaseAll();
        const i32 roll = playing && chance(0.85) ? 60 : between(0, 99);
        if (roll < 20) {
            spell = Spell::Pause;
            spellLeft = between(5, 400);
        } else if (roll < 55) {
            spell = Spell::Burst;
            spellLeft = between(3, 60);
        } else if (roll < 85) {
            spell = Spell::Hold;
            spellLeft = between(30, 900);
        } else {
            spell = Spell::Mouse;
            spellLeft = between(10, 200);
        }
    }

    // The key and mouse-button slots that are bound to some player's control just now.
    std::vector<i32> boundControls() const
    {
        std::vector<i32> slots;
        for (const i32 slot : global->settings.keyBindings)
            if ((slot > 0 && slot < 256) || (slot >= SLOT_MOUSE_BUTTON0 && slot < SLOT_MOUSE_BUTTON0 + 4))
                slots.push_back(slot);
        return slots;
    }

    i32 boundControl()
    {
        const std::vector<i32> slots = boundControls();
        return slots.empty() ? platform::KEY_SPACE : pick(slots);
    }

    i32 anyKey()
    {
        using namespace platform;
        static const std::vector<i32> menuKeys = {KEY_ESCAPE, KEY_RETURN, KEY_RETURN, KEY_SPACE, KEY_PAUSE,
                                                  KEY_BACKSPACE, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
        static const std::vector<i32> letters = {
            KEY_Q, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U, KEY_I, KEY_O, KEY_P, KEY_A, KEY_S, KEY_D,
            KEY_F, KEY_G, KEY_H, KEY_J, KEY_K, KEY_L, KEY_Z, KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_M};
        const i32 roll = between(0, 99);
        if (roll < 35) return boundControl();
        if (roll < 80) return pick(menuKeys);
        return pick(letters);
    }

    void playMouse()
    {
        QelInput& input = *qel->pQelInput;
        if (chance(0.8)) input.mouseDevice->addMotion(between(-40, 40), between(-40, 40), chance(0.05) ? between(-3, 3) : 0);
        if (!chance(0.08)) return;
        // A click on the window takes a released mouse back, as on the desktop.
        if (!input.bMouseCaptured) WMhooks::mouseClick(between(0, 639), between(0, 479));
        tap(SLOT_MOUSE_BUTTON0 + between(0, 3));
    }

    // Ctrl, Alt and X all down together would be the crash request.
    bool completesCrashKeys(i32 slot) const
    {
        using namespace platform;
        auto down = [this, slot](std::initializer_list<i32> keys) {
            for (const i32 key : keys)
                if (key == slot || isDown(key)) return true;
            return false;
        };
        return down({KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL}) && down({KEY_LEFT_ALT, KEY_RIGHT_ALT}) && down({KEY_X});
    }

    bool isDown(i32 slot) const
    {
        return std::count(held.begin(), held.end(), slot) > 0 || std::count(tapped.begin(), tapped.end(), slot) > 0;
    }

    void setSlot(i32 slot, bool down)
    {
        if (slot >= SLOT_MOUSE_BUTTON0) qel->pQelInput->mouseDevice->setButton(slot - SLOT_MOUSE_BUTTON0, down);
        else qel->pQelInput->keyboardDevice->setKey(u8(slot), down);
    }

    // Down for the next frame, up before the one after (a tap shorter than a frame is not seen).
    void tap(i32 slot)
    {
        if (isDown(slot) || completesCrashKeys(slot)) return;
        setSlot(slot, true);
        tapped.push_back(slot);
    }

    void toggleHeld(i32 slot)
    {
        const auto at = std::find(held.begin(), held.end(), slot);
        if (at != held.end()) {
            setSlot(slot, false);
            held.erase(at);
        } else if (!isDown(slot) && !completesCrashKeys(slot) && held.size() < 3) {
            setSlot(slot, true);
            held.push_back(slot);
        }
    }

    void releaseTapsOfLastFrame()
    {
        for (const i32 slot : tapped) setSlot(slot, false);
        tapped.clear();
    }

    void releaseAll()
    {
        releaseTapsOfLastFrame();
        for (const i32 slot : held) setSlot(slot, false);
        held.clear();
    }

    std::mt19937 random;
    Spell spell = Spell::Pause;
    i32 spellLeft = 0;
    std::vector<i32> held;
    std::vector<i32> tapped;
};
