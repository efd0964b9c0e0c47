#include "ShipArt.h"

#include "AssetCatalog.h"

void ShipArt::addTo(AssetCatalog&) {}
