/*
 * Creates and tears down the application's root object and turns the stored settings into values
 * the engine takes. initPreLoader opens the archive, registers two textures and pushes a Loader;
 * that screen's last step calls initPostLoader, which builds the themes and layers and pushes the
 * first screens. Both stages and applySettings go through `global`, directly or by way of Loader's
 * registration, so that pointer must be set first. formatThousands needs a current language for
 * its separator.
 */
#include "core/app/Global.h"

#include <cmath>
#include <cstdio>

#include "core/objects/ClassInfo.h"
#include "core/engine/Console.h"
#include "core/screens/ContextManager.h"
#include "core/engine/ErrorManager.h"
#include "core/files/FileManager.h"
#include "core/app/Loader.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextIntro.h"
#include "frontend/screens/ContextMenu.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/GUIthemeMinimal.h"
#include "frontend/widgets/GUIthemeStandard.h"
#include "language/Language.h"
#include "media/graphics/ContextAutoConfigure.h"
#include "media/text/FontQuad.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "media/graphics/Texture.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioTypes.h"
#include "platform/gfx/Matrix.h"

Global* global = nullptr;

std::string appCode()
{
    return "ZK4";
}

std::string dataArchivePath()
{
    return "./" + appCode() + ".dat";
}

// The members read their stored files as they are built: settings first, then profiles.
Global::Global() = default;

namespace {

// Taking the pointer by reference lets the member itself become null; deleting null does nothing,
// so a stage that never ran needs no special case.
template <typename T>
void deleteOwned(T*& object)
{
    delete object;
    object = nullptr;
}

}  // namespace

Global::~Global()
{
    deleteOwned(pMenuBackground);
    deleteOwned(pMenuLayer);
    deleteOwned(pThemeStandard);
    deleteOwned(pThemeMinimal);
    // The manager only detaches the screens still on its stack; at shutdown they go with it.
    if (pContextManager) {
        while (Context* screen = pContextManager->top()) delete screen;
    }
    // Deleted only now because the loop above asks it for the top screen until none is left.
    deleteOwned(pContextManager);
    // The fonts and textures hang under this node, so it outlives the themes and screens that use
    // them.
    deleteOwned(pLoadedResources);
    exitUrl.clear();
    // The profile manager and then the settings block save themselves as members are destroyed.
}

void Global::initPreLoader()
{
    ClassRegistry* registry = ClassRegistry::instance();
    registry->numberClasses();
    {
        ClassRegistry* m = registry;
        QEL_ASSERT(!m->bBadClasses);
    }
    if (!qel->bRelease) {
        for (const ClassInfo* record : registry->records)
            qel->pConsole->print("%d (%08x): %s", record->id, record->hash, record->name.c_str());
    }

    // Must exist before the first registerTexture, which appends to it.
    pLoadedResources = new QelBase();
    qel->pFileManager->useWad(dataArchivePath());
    // Loader's constructor looks this key up as one that must exist, so it is registered before
    // the push below.
    Loader::registerTexture("gui-game-progressBar", new Texture("gfx/gui/game/progressbar.tga", TEXTURE_HALVE));
    Loader::registerTexture("mousePointer", new Texture("gfx/gui/game/mousepointer.tga", 0));

    pContextManager = new ContextManager();
    pContextManager->push(new Loader());
}

void Global::initPostLoader()
{
    // fontSmall and fontTiny are null until the loader's font steps have run.
    global->pThemeStandard = new GUIthemeStandard(global->fontSmall);
    global->pThemeMinimal = new GUIthemeMinimal(global->fontTiny);
    global->pMenuBackground = new ContextMenuBackground();
    global->pMenuLayer = new ContextMenu();
    global->setupResources();
    global->pContextManager->push(new ContextIntro());
    global->pContextManager->push(new ContextAutoConfigure());
    QEL_LOG("Global initialization complete at t=%.3lf sec.", qel->getEngineTime());
}

void Global::verifyFontCompleteness(FontQuad* font)
{
    // Spanish, the fifth language, is left out of the check.
    constexpr i32 CHECKED_LANGUAGES = 4;
    for (i32 language = 0; language < CHECKED_LANGUAGES; ++language) {
        for (i32 row = 0; row < TEXT_ROW_COUNT; ++row) {
            // Read straight from the table, because the loader checks the fonts before it sets a
            // current language.
            const char* text = qel->pLanguage->table[language][row];
            for (i32 position = 0; text[position]; ++position) {
                const u16 symbol = font->nextSymbol(text, position);
                if (symbol == 0x20 || symbol == 0x1E) continue;
                // Symbols past the glyph table can never have a glyph.
                if (symbol < FontQuad::NUMSYMBOLS && font->symbolData[symbol].pQuad) continue;
                // The character shown is only the symbol's low byte, so for 0x141 it prints A; the
                // hex number is the exact one.
                QEL_ERROR("Font is missing character %c (0x%02x), needed for string %d-%d (%s).", char(symbol),
                          u32(symbol), language, row, text);
            }
        }
    }
}

namespace {

// A volume step of 0 to 24 as the audio library's 0 to 10000.
u32 libraryVolume(i32 volume)
{
    // 15 gives 0.625 and so 6250; the integer cast drops any fraction.
    const float fraction = float(double(volume) / 24.0);
    return u32(i32(fraction * 10000.0f));
}

struct VideoModeSize {
    i32 width, height;
};
// Indexed by the stored videoMode, so a new order would change what existing settings files mean.
constexpr VideoModeSize VIDEO_MODES[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};
constexpr i32 SOUND_FREQUENCIES[] = {11025, 22050, 44100};

}  // namespace

void applySettings()
{
    const SavedSettings& s = global->settings;
    // The stored values were brought into range when the block was loaded.
    QEL_ASSERT(s.frameRateLimit>0);
    QEL_ASSERT(s.videoMode>=0 && s.videoMode<4);
    QEL_ASSERT(s.soundQuality>=0 && s.soundQuality<3);

    qel->timer.setFrameDuration(1.0 / s.frameRateLimit);

    if (qel->pQelAudio) qel->pQelAudio->frequency = SOUND_FREQUENCIES[s.soundQuality];
    if (platform::AudioLibrary* library = QelAudio::library()) {
        library->setConfig(platform::AUDIO_CONFIG_GVOL_SAMPLE, libraryVolume(s.soundVolume));
        library->setConfig(platform::AUDIO_CONFIG_GVOL_MUSIC, libraryVolume(s.musicVolume));
        // Streams follow the music setting because the music is played from SoundStream objects.
        library->setConfig(platform::AUDIO_CONFIG_GVOL_STREAM, libraryVolume(s.musicVolume));
    }

    QelGraphics* graphics = qel->pQelGraphics;
    if (graphics) {
        const VideoModeSize mode = VIDEO_MODES[s.videoMode];
        graphics->changePresentationParameters(s.bBilinearFilter, mode.width, mode.height, s.bFullScreen, s.bVSync);
        graphics->bDrawShadows = !graphics->bBrokenAlphaOp && s.detail >= 1;
    }

    if (qel->pQelInput) qel->pQelInput->sensitivity = double(float(s.inputScale) / 4.0f + 0.5f);
}

std::string formatThousands(i32 value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    const std::string text = digits;
    const std::string separator = qel->pLanguage->getText(THOUSANDSEPARATOR);

    const size_t firstDigit = text[0] == '-' ? 1 : 0;
    std::string grouped = text.substr(0, firstDigit);
    const size_t digitCount = text.size() - firstDigit;
    for (size_t i = 0; i < digitCount; ++i) {
        // A separator goes in where a multiple of three digits remains: for -1234567 that is
        // before the 2 and the 5. The test i > 0 keeps one from leading 123.
        if (i > 0 && (digitCount - i) % 3 == 0) grouped += separator;
        grouped += text[firstDigit + i];
    }
    return grouped;
}

Vector3 latLongToVector(float longitude, float latitude)
{
    const Matrix rotation = Matrix::rotationYawPitchRoll(-longitude, latitude, 0.0f);
    // Zero for both angles leaves (0, 0, -1), the default of countryVector in the settings; a
    // rotation keeps the length at 1.
    return transformCoord(Vector3{0.0f, 0.0f, -1.0f}, rotation);
}
