/*
 * Declares the static call that registers the pickup and score-display artwork.
 */
#pragma once

class AssetCatalog;

class PickupArt {
public:
    static void addTo(AssetCatalog& catalog);
};
