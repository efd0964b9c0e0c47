#pragma once
// The intro logo screen: the maker's logo and the channel logo side by side on black, for a
// fixed display time.
#include "frontend/ContextMenu.h"

class Skin;

class ContextIntro : public ContextMenu {
public:
    ContextIntro();
    void renderContents() override;

    Skin* pMakerLogo;
    Skin* pChannelLogo;
};
