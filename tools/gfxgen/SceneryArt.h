/*
 * Offers a single static call for adding the scenery pictures to an asset catalog.
 */
#pragma once

class AssetCatalog;

class SceneryArt {
public:
    static void addTo(AssetCatalog& catalog);
};
