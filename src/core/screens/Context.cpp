/*
 * Gives a screen its own clock and wraps its contents in a fixed sequence. tick works out a
 * capped, scaled delta, then runs the camera, the mouse, the contents and the camera's postTick in
 * that order; render sets the camera's view, draws the contents and puts the outer view back. Both
 * make the screen qel->pCurrentContext for that stretch and restore the previous one, so screens
 * can nest, while preObject and postObject run under the outer context.
 */
#include "core/screens/Context.h"

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Qel.h"
#include "media/graphics/Camera.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/gfx/GfxDevice.h"

QEL_REGISTER_CLASS(Context, QelBase, Context::create);

void* Context::create()
{
    return new Context;
}

Context* QelBase::findContext()
{
    // The inner loop climbs the class records, so an object of a class derived from Context
    // matches too.
    for (BasicLink* link = this; link; link = link->parent) {
        for (ClassInfo* record = link->getClassInfo(); record; record = record->parent)
            if (record == &Context::classInfo) return static_cast<Context*>(link);
    }
    QEL_ERROR("Could not find any Context object.");
    return nullptr;
}

Context::Context() : pCamera(new Camera) {}

ClassInfo* Context::getClassInfo()
{
    return &classInfo;
}

Context::~Context()
{
    delete pCamera;
    pCamera = nullptr;
}

void Context::tickFrame(double time, double dt)
{
    tick(time, dt);
}

void Context::renderFrame()
{
    render();
}

void Context::onEnter(bool) {}

void Context::onExit(bool) {}

void Context::tickContents(double time, double dt)
{
    QelBase::tick(time, dt);
}

void Context::renderContents()
{
    QelBase::render();
}

void Context::tick(double, double)
{
    // The pre-object still sees the clock of the previous tick.
    if (preObject) preObject->tick(localTime, delta);
    Context* outerContext = qel->pCurrentContext;
    qel->pCurrentContext = this;

    // The cap comes before the scale: a stall never moves a screen by more than its scaled cap.
    double step = qel->getFrameDelta();
    if (step > qel->maxFrameDuration) step = qel->maxFrameDuration;
    if (step < 0.0) step = 0.0;  // a negative cap must not run a screen backwards
    // With a cap of 0.1 and a timeScale of 2, a frame of 0.5 gives a delta of 0.2.
    delta = step * timeScale;
    localTime += delta;
    if (lifetime != 0.0 && localTime > lifetime) bFinished = 1;

    if (pCamera) {
        pCamera->tick(localTime, delta);
        updateMouse();
    }
    tickContents(localTime, delta);
    // Runs after the contents, so the camera can react to where they moved in this tick.
    if (pCamera) pCamera->postTick(localTime, delta);

    qel->pCurrentContext = outerContext;
    if (postObject) postObject->tick(localTime, delta);
}

void Context::render()
{
    if (preObject) preObject->render();
    Context* outerContext = qel->pCurrentContext;
    qel->pCurrentContext = this;

    platform::GfxDevice* device = qel->pQelGraphics->dxDevice;
    if (clearColour != 0) device->clear(clearColour);
    // The screen's camera affects only its own contents, not the pre- and post-objects.
    Matrix outerView;
    device->getTransform(platform::TransformKind::View, outerView);
    if (pCamera) pCamera->render();
    renderContents();
    device->setTransform(platform::TransformKind::View, outerView);

    qel->pCurrentContext = outerContext;
    if (postObject) postObject->render();
}

void Context::updateMouse()
{
    // Both positions are in world coordinates, so a camera move can change mouseMove even when the
    // mouse is still.
    mousePrevious = mousePosition;
    const Vector3& screen = qel->pQelInput->mousePosition;
    mousePosition = pCamera->screenToWorld(screen.x, screen.y, 0.0f);
    mouseMove = mousePosition - mousePrevious;
}
