/*
 * Offers a single static call for adding art to an asset catalog, so no PropArt object is needed.
 */
#pragma once

class AssetCatalog;

class PropArt {
public:
    static void addTo(AssetCatalog& catalog);
};
