/*
 * One stateless entry point, which registers effect textures with the caller's catalogue.
 */
#pragma once

class AssetCatalog;

class EffectArt {
public:
    static void addTo(AssetCatalog& catalog);
};
