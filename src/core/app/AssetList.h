#pragma once
// The keys under which the loader registers every asset, with their files and load options: the
// contract between the loader and the parts that find assets by key.
#include <span>

#include "core/Types.h"

// What a texture step does after the texture is registered.
enum class TextureAfterLoad {
    Nothing,
    OriginTopLeft,     // skin 0's origin at its top-left corner
    OriginBottomLeft,  // skin 0's origin at its bottom-left corner
};

struct TextureAsset {
    const char* key;
    const char* file;
    int flags;           // TextureFlags
    bool bWithSkins;     // the skins are registered too, as "key:index"
    bool bFromDisk;      // read from the working folder, never from the archive
    TextureAfterLoad after;
};

struct SoundAsset {
    const char* key;
    const char* file;
    u32 flags;  // bit 0: loop
    u32 maxPlaybacks;
    double minInterval;  // 0: none
};

struct MusicAsset {
    const char* key;
    const char* file;
};

// In loading order.
std::span<const MusicAsset> musicAssets();
// The system and font textures, loaded right after the music.
std::span<const TextureAsset> systemTextureAssets();
// The front end's and the game's textures.
std::span<const TextureAsset> textureAssets();
std::span<const SoundAsset> soundAssets();
