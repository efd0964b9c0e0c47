/*
 * Entry point that registers the gem, laser, bolt and missile images.
 */
#pragma once

class AssetCatalog;

class ShotArt {
public:
    static void addTo(AssetCatalog& catalog);
};
