/*
 * Builds a queue of load steps and runs one per tick, so the bar can be drawn between them. The
 * constructor fills the queue and takes its length as the total; tickContents runs the next step
 * through loadStuff and sets the bar to the share done. Order in the queue matters, because later
 * steps look up by key what earlier ones registered: textures come before the fonts made from
 * them, and settings and language before the last step, which runs Global::initPostLoader and
 * marks the loader finished.
 */
#include "core/app/Loader.h"

#include <cstdio>

#include "core/app/AssetList.h"
#include "core/screens/ContextManager.h"
#include "core/engine/ErrorManager.h"
#include "core/files/FileManager.h"
#include "core/app/FontSetup.h"
#include "core/app/Global.h"
#include "core/engine/Logger.h"
#include "core/app/ProgressBar.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextLanguageSelect.h"
#include "language/Language.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/QelGraphics.h"
#include "media/images/Skin.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundStream.h"
#include "media/graphics/Texture.h"

namespace {

bool isLanguage(i32 language)
{
    return language >= 0 && language < LANGUAGE_MAX;
}

// Gives a usable table index without changing qel->singleLanguage, because buildSteps asks before
// settleLanguage has corrected that value.
i32 validSingleLanguage()
{
    return isLanguage(qel->singleLanguage) ? qel->singleLanguage : 0;
}

// The single language's code page, read while no language is current; empty in every language here.
std::string singleLanguageCodePage()
{
    return qel->pLanguage->table[validSingleLanguage()][LANGUAGECODEPAGE];
}

void loadMusic(const MusicAsset& asset)
{
    Loader::registerResource(new SoundStream(asset.file, true), asset.key);
}

void startMenuMusic()
{
    QelAudio* audio = qel->pQelAudio;
    // The stored 0 to 24 becomes 0 to 1, so 15 gives 0.625. This step runs well before
    // applyStoredSettings and cannot count on it for the volume.
    audio->setMusicVolume(float(global->settings.musicVolume) / 24.0f);
    // The first music asset must carry this key, since only that one is registered by now and a
    // failed lookup is fatal.
    audio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", true)));
}

void loadTexture(const TextureAsset& asset)
{
    FileManager* files = qel->pFileManager;
    if (asset.bFromDisk) files->bForceDisk = true;
    Texture* texture = new Texture(asset.file, asset.flags);
    if (asset.bWithSkins)
        Loader::registerTexture(asset.key, texture);
    else
        Loader::registerResource(texture, asset.key);
    // The flag belongs to the shared file manager, so leaving it set would carry over to the files
    // of later steps.
    if (asset.bFromDisk) files->bForceDisk = false;

    switch (asset.after) {
    case TextureAfterLoad::OriginTopLeft: {
        Skin* first = texture->skinAt(0);
        first->origin = {-first->width / 2, first->height / 2, 0};
        break;
    }
    case TextureAfterLoad::OriginBottomLeft: texture->skinAt(0)->setOrigin(1); break;
    case TextureAfterLoad::Nothing: break;
    }
}

void loadSound(const SoundAsset& asset)
{
    Sound* sound = new Sound(asset.file, asset.flags, asset.maxPlaybacks);
    Loader::registerResource(sound, asset.key);
    if (asset.minInterval > 0.0) sound->minInterval = asset.minInterval;
}

// Every numbered code-page texture of one font size, until the first file that does not exist.
void loadCodePageTextures(const std::string& codePage, const char* size, const char* keyName)
{
    char file[256], key[64];
    // Numbers start at 1 and may not have gaps: with files 1, 2 and 4, the last is not loaded.
    for (int i = 1;; ++i) {
        std::snprintf(file, sizeof file, "gfx/font/%s/font-%s-%d.tga", codePage.c_str(), size, i);
        if (!qel->pFileManager->exists(file)) break;
        // FontSetup::addCodePageGlyphs builds the same key to find these textures, so the two
        // formats must stay alike.
        std::snprintf(key, sizeof key, "%sCodepageTex%d", keyName, i);
        Loader::registerResource(new Texture(file, TEXTURE_HALVE), key);
    }
}

void applyStoredSettings()
{
    // The configuration file's display mode wins over the stored setting.
    global->settings.bFullScreen = qel->pQelGraphics->bFullScreen;
    applySettings();
}

// Its lines are the loader's own step lines.
constexpr const char* STEP_METHOD = "Loader::loadStuff";

void settleLanguage()
{
    if (!isLanguage(qel->singleLanguage)) qel->singleLanguage = 0;
    if (qel->bMultilanguage) {
        // -1 stands for no choice yet and brings up the language screen below.
        if (!isLanguage(qel->defaultLanguage)) qel->defaultLanguage = -1;
        qelLogMethod(STEP_METHOD, "Multilanguage mode (%d).", qel->defaultLanguage);
        if (qel->defaultLanguage == -1) global->pContextManager->push(new ContextLanguageSelect());
    } else {
        qel->defaultLanguage = qel->singleLanguage;
        qelLogMethod(STEP_METHOD, "Single language mode (%d).", qel->defaultLanguage);
    }
}

}  // namespace

Loader::Loader()
{
    QEL_LOG("Loading resources...");
    bEscapeCloses = 0;
    bShowPointer = qel->bRelease ? 0 : 1;
    bDeleteOnExit = 1;
    bHideFps = 1;
    clearColour = 0xFF000000;

    Texture* texture = static_cast<Texture*>(qel->pResourceManager->find("gui-game-progressBar", true));
    pProgressBar = new ProgressBar(0, texture, 1);
    appendChild(pProgressBar);
    pProgressBar->setPosition(0, 0, 0);

    buildSteps();
    totalSteps = loadStuff(true);
}

Loader::~Loader() = default;

void Loader::buildSteps()
{
    steps.push_back([] {});  // the first frame shows the loader before anything is read
    const std::span<const MusicAsset> music = musicAssets();
    // Only the first piece is loaded before the music starts, so the list needs at least one
    // entry. Each closure holds its own copy of the asset because it runs after this function has
    // returned.
    steps.push_back([asset = music[0]] { loadMusic(asset); });
    steps.push_back(startMenuMusic);
    for (const MusicAsset& asset : music.subspan(1)) steps.push_back([asset] { loadMusic(asset); });

    for (const TextureAsset& asset : systemTextureAssets()) steps.push_back([asset] { loadTexture(asset); });
    const std::string codePage = qel->bMultilanguage ? std::string() : singleLanguageCodePage();
    if (!codePage.empty()) {
        steps.push_back([codePage] {
            // This step selects the code page's archive and the third one selects the main archive
            // again, so the three stay together in this order.
            qel->pFileManager->useWad(dataArchivePath() + "." + codePage);
            loadCodePageTextures(codePage, "small", "fontSmall");
        });
        steps.push_back([codePage] { loadCodePageTextures(codePage, "medium", "fontMedium"); });
        steps.push_back([codePage] {
            loadCodePageTextures(codePage, "large", "fontLarge");
            qel->pFileManager->useWad(dataArchivePath());
        });
    }
    for (const TextureAsset& asset : textureAssets()) steps.push_back([asset] { loadTexture(asset); });
    for (const SoundAsset& asset : soundAssets()) steps.push_back([asset] { loadSound(asset); });

    // The font steps look up their source textures as ones that must exist, so they follow the
    // texture steps.
    steps.push_back(FontSetup::createTiny);
    steps.push_back(FontSetup::createSmall);
    steps.push_back(FontSetup::createMedium);
    steps.push_back(FontSetup::createLarge);
    if (!qel->bMultilanguage) {
        steps.push_back([] { FontSetup::addCodePageGlyphs(global->fontSmall, "fontSmall"); });
        steps.push_back([] { FontSetup::addCodePageGlyphs(global->fontMedium, "fontMedium"); });
        steps.push_back([] { FontSetup::addCodePageGlyphs(global->fontLarge, "fontLarge"); });
    }

    steps.push_back(applyStoredSettings);
    steps.push_back(settleLanguage);
    steps.push_back([this] {
        // The language is set before initPostLoader builds the themes and screens.
        qel->pLanguage->setCurrentLanguage(qel->defaultLanguage);
        Global::initPostLoader();
        bFinished = 1;
    });
}

void Loader::tickContents(double time, double dt)
{
    QelBase::tick(time, dt);
    const int step = loadStuff(false);
    // Without the casts, 50 of 200 steps would give 0 by integer division instead of 0.25.
    pProgressBar->setProgress(float(step) / float(totalSteps));
}

int Loader::loadStuff(bool bCountOnly)
{
    if (bCountOnly) return int(steps.size());
    // Past the last step the loader only waits to be popped.
    if (stepCounter >= int(steps.size())) return stepCounter;
    steps[size_t(stepCounter)]();
    // Raised only after the step returns: the first call runs index 0 and returns 1.
    return ++stepCounter;
}

void Loader::registerResource(QelBase* resource, const std::string& key)
{
    global->pLoadedResources->appendChild(resource);
    qel->pResourceManager->addResource(key, resource);
}

void Loader::registerTexture(const std::string& key, Texture* texture)
{
    registerResource(texture, key);
    char skinKey[256];
    // Skins get keys such as mousePointer:0 and are entered only in the resource manager, not
    // under the resource node.
    for (size_t i = 0; i < texture->skins.size(); ++i) {
        std::snprintf(skinKey, sizeof skinKey, "%s:%d", key.c_str(), int(i));
        qel->pResourceManager->addResource(skinKey, texture->skins[i]);
    }
}
