/*
 * One stateless entry point, which fills a catalogue that the caller supplies.
 */
#pragma once

class AssetCatalog;

class BirdArt {
public:
    static void addTo(AssetCatalog& catalog);
};
