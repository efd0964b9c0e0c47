#pragma once
// The graphics auto-configuration screen: draws test images, reads the back buffer back and from
// it measures the sub-pixel offset at which texels land on pixels, whether colours pass through
// the texture factor and whether the alpha operation is broken. It closes within the frame that
// measures; the alignment takes effect when the screen is removed.
#include "core/screens/Context.h"

class MemoryImageFile;
class Skin;

class ContextAutoConfigure : public Context {
public:
    ContextAutoConfigure();
    ClassInfo* getClassInfo() override;
    void renderContents() override;
    void onExit(bool bRemoved) override;

    static ClassInfo classInfo;

    Vector3 bestOffset;
    float bestIntensity = 0.0f;
    u8 bAutoConfigure = 1;
    u8 bPauseAutoConfigure = 0;
    i32 frameCount = 0;

private:
    // Each test returns false when it had to give up; the screen has then finished.
    bool testTexelAlignment();
    bool testTextureFactor();
    bool testBrokenAlpha();
    // The back buffer, or null after logging the failure and finishing the screen.
    MemoryImageFile* grabOrAbort();
    void abortWithDefaultAlignment(const char* warning);

    Skin* skin(int index) const;
};
