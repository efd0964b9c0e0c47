#include "SceneryArt.h"

#include "AssetCatalog.h"

void SceneryArt::addTo(AssetCatalog&) {}
