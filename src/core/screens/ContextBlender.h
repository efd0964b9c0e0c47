#pragma once
// A screen whose camera is a blender camera: smooth, unsnapped, blended and shaken.
#include "core/screens/Context.h"

class BlenderCamera;

class ContextBlender : public Context {
public:
    ContextBlender();
    ClassInfo* getClassInfo() override;

    BlenderCamera* blenderCamera() const;

    static void* create();
    static ClassInfo classInfo;
};
