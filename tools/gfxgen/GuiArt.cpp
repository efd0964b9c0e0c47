#include "GuiArt.h"

#include "AssetCatalog.h"

void GuiArt::addTo(AssetCatalog&) {}
