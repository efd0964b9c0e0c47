#include "ShotArt.h"

#include "AssetCatalog.h"

void ShotArt::addTo(AssetCatalog&) {}
