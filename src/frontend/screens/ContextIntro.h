#pragma once
// The intro logo screen: the maker's logo and the channel logo side by side on black, fading in
// and out, for three and a half seconds. A fire key, a mouse button or Escape closes it earlier.
#include "frontend/screens/ContextMenu.h"

class ContextIntro : public ContextMenu {
public:
    ContextIntro();
    ~ContextIntro() override;
};
