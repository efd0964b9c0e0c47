/*
 * Declares the static entry point that takes the AssetCatalog by reference.
 */
#pragma once

class AssetCatalog;

class GuiArt {
public:
    static void addTo(AssetCatalog& catalog);
};
