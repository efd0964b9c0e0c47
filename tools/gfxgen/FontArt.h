#pragma once

class AssetCatalog;

// The four bitmap fonts over five textures (tiny, small, medium, large in two parts).
class FontArt {
public:
    static void addTo(AssetCatalog& catalog);
};
