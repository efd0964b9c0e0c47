/*
 * Builds a context whose pCamera slot is refilled with a BlenderCamera during construction, which
 * is what lets blenderCamera() downcast the pointer without a check.
 */
#include "core/ContextBlender.h"

#include "core/BlenderCamera.h"
#include "core/ClassInfo.h"

QEL_REGISTER_CLASS(ContextBlender, Context, ContextBlender::create);

void* ContextBlender::create()
{
    return new ContextBlender;
}

ContextBlender::ContextBlender()
{
    delete pCamera;
    pCamera = new BlenderCamera;
}

ClassInfo* ContextBlender::getClassInfo()
{
    return &classInfo;
}

BlenderCamera* ContextBlender::blenderCamera() const
{
    return static_cast<BlenderCamera*>(pCamera);
}
