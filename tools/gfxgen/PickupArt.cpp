#include "PickupArt.h"

#include "AssetCatalog.h"

void PickupArt::addTo(AssetCatalog&) {}
