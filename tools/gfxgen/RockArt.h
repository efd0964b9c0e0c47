#pragma once

class AssetCatalog;

// The spinning asteroids, plain and burning.
class RockArt {
public:
    static void addTo(AssetCatalog& catalog);
};
