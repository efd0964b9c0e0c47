#pragma once
// A screen's view: position and target snapped to whole units plus the device's texel
// alignment, so that images at whole-unit positions land exactly on pixels.
#include "core/objects/QelBase.h"
#include "media/graphics/UColor.h"
#include "platform/gfx/Vector3.h"

class Camera : public QelBase {
public:
    Camera();
    ClassInfo* getClassInfo() override;
    ~Camera() override;
    void tick(double time, double delta) override;
    void render() override;
    virtual void postTick(double time, double delta);

    // A point of the virtual screen (0..fovWidth, 0..fovHeight, y up) at depth z, in world units.
    Vector3 screenToWorld(float sx, float sy, float z) const;
    // A filled, untextured rectangle (left, top, right, bottom in world units).
    static void drawRect(const float rect[4], UColor color);

    // The camera whose view was set last: the one of the screen being drawn.
    static Camera* pActive;

    static void* create();
    static ClassInfo classInfo;

    Vector3 position;
    Vector3 target;
    Vector3 eye;
    Vector3 at;
    float roll = 0;
};
