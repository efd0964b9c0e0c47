#include "PropArt.h"

#include "AssetCatalog.h"

void PropArt::addTo(AssetCatalog&) {}
