#pragma once
// All images of one texture, one Surface per skin in skin order, owned by the chain and linked
// into animations that play once, hold their last image or loop.
#include <vector>

#include "core/objects/QelBase.h"

class Surface;
class Texture;

enum SurfaceLinkMode : i32 {
    LINK_ONCE = 0,  // the last image ends the animation: a sprite removes itself after it
    LINK_HOLD = 1,  // the last image links to itself
    LINK_LOOP = 2,  // the last image links back to the first linked one
};

class SurfaceChain : public QelBase {
public:
    // A texture without skins (cut by a damaged skin file) is fatal here, naming the image: a
    // chain must hold an image for every pick by angle or at random.
    explicit SurfaceChain(Texture* texture);
    ~SurfaceChain() override;

    // Fatal outside 0..count-1, naming the image.
    Surface* getSurf(i32 index);
    // Links images first..first+n-1 (n = -1: to the last image; capped at the last image) in
    // order, and the final one by the mode; any other mode leaves the final link as it was.
    void linkFrames(i32 mode, i32 first, i32 n);
    void setAlignAll(i32 code);
    void setScaleAll(double scale);

    i32 count = 0;
    std::vector<Surface*> surfaces;
    Texture* pTexture = nullptr;  // the image, named in the range error
};
