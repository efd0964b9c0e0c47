#pragma once
// The running engine with a context manager as its root (as the root object will hold it), a blank
// "mousePointer" texture, English texts, input written through the input layer, a journal
// that recording screens and objects write their calls into and, on request, a plain font.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/ContextManager.h"
#include "core/FocusManager.h"
#include "core/Global.h"
#include "core/ObjectEvent.h"
#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "language/Language.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/QelInput.h"
#include "media/Texture.h"
#include "platform/KeyboardDevice.h"
#include "platform/MouseDevice.h"
#include "support/HeadlessEngine.h"

struct Journal {
    void add(const std::string& line) { lines.push_back(line); }
    // The lines written since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class RecordingScreen : public Context {
public:
    RecordingScreen(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void onEnter(bool bFirstTime) override { journal.add(name + (bFirstTime ? " entered" : " re-entered")); }
    void onExit(bool bFinal) override { journal.add(name + (bFinal ? " popped" : " covered")); }
    void tickContents(double time, double dt) override
    {
        journal.add(name + " ticked");
        if (onTick) onTick();
        Context::tickContents(time, dt);
    }
    void renderContents() override
    {
        journal.add(name + " drawn");
        Context::renderContents();
    }

    Journal& journal;
    std::string name;
    std::function<void()> onTick;
};

// An object that is pickable on demand and writes every event it handles or sees pass.
class EventRecorder : public QelBase {
public:
    EventRecorder(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    bool isPickable() override { return bPickable; }
    bool onCaptureEvent(ObjectEvent* e) override { return note("capture", e, takeOnCapture); }
    bool onEvent(ObjectEvent* e) override { return note("event", e, takeOnEvent); }
    bool onBubbleEvent(ObjectEvent* e) override { return note("bubble", e, takeOnBubble); }

    bool note(const char* stage, ObjectEvent* e, bool answer)
    {
        journal.add(name + " " + stage + " " + std::to_string(e->code));
        events.push_back(*e);
        return answer;
    }
    std::vector<i32> codes() const
    {
        std::vector<i32> result;
        for (const ObjectEvent& e : events) result.push_back(e.code);
        return result;
    }

    Journal& journal;
    std::string name;
    bool bPickable = false;
    bool takeOnCapture = false;
    bool takeOnEvent = false;
    bool takeOnBubble = false;
    std::vector<ObjectEvent> events;
};

class ScreenFixture : public ::testing::Test {
protected:
    ~ScreenFixture() override
    {
        if (!qel) return;
        if (qel->pFocusManager) qel->pFocusManager->pEventDelegate = nullptr;
        delete manager;
        if (global) {
            global->pContextManager = nullptr;
            if (font) global->fontSmall = global->fontMedium = global->fontLarge = nullptr;
        }
        delete font;
        delete glyphTexture;
        delete pointerTexture;
    }

    // Starts the engine (the first frame runs without a root) and makes the context manager the root.
    void start(const std::string& engineKeys = "frameRate=0.02000000\r\n")
    {
        engine.writeUserConfiguration("[Qel]\r\n" + engineKeys);
        engine.start();
        language = qel->pLanguage;
        language->setCurrentLanguage(0);
        pointerTexture = new Texture(16, 16);
        qel->pResourceManager->addResource("mousePointer", pointerTexture);
        manager = new ContextManager();
        global->pContextManager = manager;
        input = qel->pQelInput;
    }
    // Every printable character the same white glyph, as the small, medium and large fonts.
    static constexpr int GLYPH_WIDTH = 6, GLYPH_HEIGHT = 10;
    void useTestFont()
    {
        glyphTexture = new Texture(GLYPH_WIDTH, GLYPH_HEIGHT);
        MemoryImageFile white(GLYPH_WIDTH, GLYPH_HEIGHT);
        std::fill_n(white.pImageData, GLYPH_WIDTH * GLYPH_HEIGHT, 0xFFFFFFFFu);
        glyphTexture->copyImageData(&white, nullptr, nullptr);
        font = new FontQuad();
        for (u16 c = 33; c < 127; ++c) font->addSourceTexture(glyphTexture, c);
        global->fontSmall = global->fontMedium = global->fontLarge = font;
    }
    // Places the mouse at a point of the virtual screen, origin at its centre.
    void pointAt(float x, float y) { input->mousePosition = Vector3(320 + x, 240 + y, 0); }
    void frame(int count = 1) { engine.runFrames(count); }
    void key(u8 code, bool down) { input->keyboardDevice->setKey(code, down); }
    // Down for one frame, up in the next.
    void tap(u8 code)
    {
        key(code, true);
        frame();
        key(code, false);
    }
    void button(int index, bool down) { input->mouseDevice->setButton(index, down); }
    void move(i32 dx, i32 dy) { input->mouseDevice->addMotion(dx, dy, 0); }

    HeadlessEngine engine;
    Journal journal;
    Language* language = nullptr;
    Texture* pointerTexture = nullptr;
    Texture* glyphTexture = nullptr;
    FontQuad* font = nullptr;
    ContextManager* manager = nullptr;
    QelInput* input = nullptr;
};
