/*
 * Collects jobs that pair a path, a destination and an encoding with the function that makes the
 * content. Adding a job stores that function without calling it, so whatever it captures must stay
 * valid until the job is run.
 */
#include "AssetCatalog.h"

#include "BirdArt.h"
#include "EffectArt.h"
#include "FontArt.h"
#include "GuiArt.h"
#include "PickupArt.h"
#include "PropArt.h"
#include "RockArt.h"
#include "SceneryArt.h"
#include "ShipArt.h"
#include "ShotArt.h"
#include "StaticConfig.h"

void AssetCatalog::tga(std::string path, std::function<Artwork()> draw, Place place) {
    // A picture job leaves its text function empty and a text job leaves draw empty. Check the
    // encoding before calling either, because calling an empty std::function throws.
    list.push_back({std::move(path), place, Encoding::Tga, std::move(draw), {}});
}

void AssetCatalog::jpeg(std::string path, std::function<Artwork()> draw) {
    list.push_back({std::move(path), Place::Archive, Encoding::Jpeg, std::move(draw), {}});
}

void AssetCatalog::text(std::string path, std::function<std::string()> make, Place place) {
    list.push_back({std::move(path), place, Encoding::Text, {}, std::move(make)});
}

AssetCatalog AssetCatalog::full() {
    AssetCatalog catalog;
    // The slowest jobs first, so the pool's threads finish close together.
    FontArt::addTo(catalog);
    BirdArt::addTo(catalog);
    SceneryArt::addTo(catalog);
    ShipArt::addTo(catalog);
    EffectArt::addTo(catalog);
    ShotArt::addTo(catalog);
    PickupArt::addTo(catalog);
    PropArt::addTo(catalog);
    RockArt::addTo(catalog);
    GuiArt::addTo(catalog);
    catalog.text("ZK4.cfg.static", StaticConfig::text, Place::WorkingFolder);
    return catalog;
}
