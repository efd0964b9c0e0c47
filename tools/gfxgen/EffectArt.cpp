#include "EffectArt.h"

#include "AssetCatalog.h"

void EffectArt::addTo(AssetCatalog&) {}
