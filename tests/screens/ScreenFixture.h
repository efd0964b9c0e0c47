#pragma once
// The running engine with a context manager as its root (as the root object will hold it), a blank
// "mousePointer" texture, the pictures and sounds the widgets look up (plain colours, one per
// skin), English texts, input written through the input layer, a journal that recording screens
// and objects write their calls into and, on request, a plain font.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/Context.h"
#include "core/screens/ContextManager.h"
#include "core/files/FileManager.h"
#include "core/screens/FocusManager.h"
#include "core/app/Global.h"
#include "core/objects/ObjectEvent.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/graphics/Quad.h"
#include "media/audio/Sound.h"
#include "media/graphics/Texture.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseDevice.h"
#include "support/HeadlessEngine.h"
#include "support/VorbisWriter.h"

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
        for (Texture* t : widgetTextures) delete t;
        for (Sound* sound : widgetSounds) delete sound;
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
        useWidgetResources();
    }

    // The colours of the widget pictures: each skin one plain colour.
    static constexpr u32 BUTTON_COLOUR = 0xFF204060, BUTTON_LIGHT = 0xFFFFFFFF;
    static constexpr u32 EDITBOX_COLOUR = 0xFF402020, EDITBOX_LIGHT = 0xFFFFFFFF;
    static constexpr u32 LOGO_COLOUR = 0xFF00FF00, MAKER_COLOUR = 0xFFFF0000, CHANNEL_COLOUR = 0xFF0000FF;
    static constexpr u32 STAR_COLOUR = 0xFFFFFF00, SKY_COLOUR = 0xFF000040;
    struct SkinPicture {
        QuadRect rect;  // left, top, bottom, right
        u32 colour;
    };
    // A texture of plain-coloured skins, registered under the key and "key:N" as the loader does.
    Texture* addTexture(const std::string& key, int width, int height, const std::vector<SkinPicture>& skins)
    {
        auto* texture = new Texture(width, height);
        MemoryImageFile image(width, height);
        std::fill_n(image.pImageData, width * height, 0u);
        for (const SkinPicture& skin : skins)
            for (int y = skin.rect.top; y < skin.rect.bottom; ++y)
                std::fill(image.pImageData + y * width + skin.rect.left, image.pImageData + y * width + skin.rect.right,
                          skin.colour);
        texture->copyImageData(&image, nullptr, nullptr);
        for (Skin* old : texture->skins) delete old;
        texture->skins.clear();
        for (const SkinPicture& skin : skins) {
            auto* quad = new Quad();
            quad->pTexture = texture;
            quad->setPixelRect(skin.rect);
            texture->skins.push_back(quad);
        }
        qel->pResourceManager->addResource(key, texture);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            qel->pResourceManager->addResource(key + ":" + std::to_string(i), texture->skins[i]);
        widgetTextures.push_back(texture);
        return texture;
    }
    Sound* addSound(const std::string& key)
    {
        const auto tone = testsupport::makeSignal(2205, 1, [](u32 frame, int) { return (frame % 20) < 10 ? 0.3f : -0.3f; });
        const std::vector<u8> ogg = testsupport::encodeOggVorbis(tone, 1, 22050);
        const std::string path = engine.folder.file(key + ".ogg");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
        qel->pFileManager->bForceDisk = true;
        auto* sound = new Sound(path, 0, 4);
        qel->pFileManager->bForceDisk = false;
        qel->pResourceManager->addResource(key, sound);
        widgetSounds.push_back(sound);
        return sound;
    }
    // Buttons and edit boxes: skin 0 the frame (64 by 16), skin 1 the highlight beside it.
    void useWidgetResources()
    {
        addTexture("gui-game-button", 128, 16, {{{0, 0, 16, 64}, BUTTON_COLOUR}, {{64, 0, 16, 128}, BUTTON_LIGHT}});
        addTexture("gui-game-editbox", 128, 16, {{{0, 0, 16, 64}, EDITBOX_COLOUR}, {{64, 0, 16, 128}, EDITBOX_LIGHT}});
        addTexture("logo", 64, 32, {{{0, 0, 32, 64}, LOGO_COLOUR}});
        addTexture("ornavelco", 64, 32, {{{0, 0, 32, 64}, MAKER_COLOUR}});
        addTexture("channelLogo", 64, 32, {{{0, 0, 32, 64}, CHANNEL_COLOUR}});
        // A star in the lower left corner of each 64-unit tile.
        addTexture("starfield", 64, 64, {{{0, 0, 64, 64}, SKY_COLOUR}});
        MemoryImageFile star(1, 1);
        star.pImageData[0] = STAR_COLOUR;
        const TexturePoint corner{0, 63};
        widgetTextures.back()->copyImageData(&star, nullptr, &corner);
        widgetTextures.back()->skins[0]->setOrigin(1);
        clickSound = addSound("mouseClick");
        popSound = addSound("pop");
    }
    // The back buffer after drawing the manager once more over black.
    std::unique_ptr<MemoryImageFile> drawnScreens()
    {
        QelGraphics& graphics = *qel->pQelGraphics;
        graphics.clear(0xFF000000);
        graphics.dxDevice->beginScene();
        manager->renderFrame();
        graphics.dxDevice->endScene();
        return std::unique_ptr<MemoryImageFile>(graphics.grabBackBuffer());
    }
    // The drawn pixel at a point of the virtual screen (origin at the centre, y up).
    static u32 pixelAt(const MemoryImageFile& image, int x, int y)
    {
        return image.pImageData[(image.height / 2 - 1 - y) * image.width + image.width / 2 + x];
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
    std::vector<Texture*> widgetTextures;
    std::vector<Sound*> widgetSounds;
    Sound* clickSound = nullptr;
    Sound* popSound = nullptr;
};
