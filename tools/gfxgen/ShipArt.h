/*
 * Declares a stateless entry point that takes the catalogue by reference, so a forward declaration
 * suffices here.
 */
#pragma once

class AssetCatalog;

class ShipArt {
public:
    static void addTo(AssetCatalog& catalog);
};
