/*
 * Swaps the base screen's camera for a BlenderCamera and hands it out under that type.
 */
#include "core/screens/ContextBlender.h"

#include "core/screens/BlenderCamera.h"
#include "core/objects/ClassInfo.h"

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
    // The cast is unchecked: pCamera must still be a BlenderCamera, as made in the constructor.
    return static_cast<BlenderCamera*>(pCamera);
}
