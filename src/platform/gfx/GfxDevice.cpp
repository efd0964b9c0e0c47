/*
 * Carries out a fixed-function drawing interface on an OpenGL compatibility context. Draws are
 * validated, transformed by the world matrix and queued in batches; flushBatch() later hands the
 * batches to GL, and whatever changes GL state or target for all of them must flush first. Frames
 * go either straight into the window or into a framebuffer object that composeFrame() copies to
 * the window, as chooseTarget() decides. present() finishes a frame, swaps and chooses the target
 * again. Once lost, the device stays lost until reset() succeeds, which also returns the states to
 * their initial values.
 */
#include "platform/gfx/GfxDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/GlHeaders.h"

namespace platform {

namespace {

// Compare values count from 1, so slot 0 only pads the table: 5 gives GL_GREATER, and 9 or more
// falls back to GL_ALWAYS.
GLenum glCompare(u32 c)
{
    static const GLenum table[] = {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return c < 9 ? table[c] : GL_ALWAYS;
}

GLenum glBlend(u32 b)
{
    switch (Blend(b)) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// With a single stage there is no earlier result to read, so Current means the same as Diffuse:
// the vertex colour.
GLint glSource(u32 arg)
{
    switch (TextureArg(arg)) {
    case TextureArg::Texture: return GL_TEXTURE;
    case TextureArg::TFactor: return GL_CONSTANT;
    case TextureArg::Diffuse:
    case TextureArg::Current: return GL_PRIMARY_COLOR;
    }
    return GL_PRIMARY_COLOR;
}

// Sets one half (colour or alpha) of the combiner from an operation and its two arguments.
void setCombine(bool alpha, u32 op, u32 arg1, u32 arg2)
{
    GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    GLenum src0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB, src1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
    GLenum operand0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    GLenum operand1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    GLint operand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    // Both operands are set for every operation, although GL_REPLACE reads only source 0. That is
    // also why SelectArg2 puts its second argument into source 0.
    glTexEnvi(GL_TEXTURE_ENV, operand0, operand);
    glTexEnvi(GL_TEXTURE_ENV, operand1, operand);
    switch (TextureOp(op)) {
    case TextureOp::Modulate:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, src0, glSource(arg1));
        glTexEnvi(GL_TEXTURE_ENV, src1, glSource(arg2));
        break;
    case TextureOp::SelectArg1:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, src0, glSource(arg1));
        break;
    case TextureOp::SelectArg2:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, src0, glSource(arg2));
        break;
    case TextureOp::Disable:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, src0, GL_PRIMARY_COLOR);
        break;
    }
}

// Gives the GL mode and, through vertices, how many vertices the primitives take: 4 triangles need
// 12 as a list but 6 as a strip or fan. An unknown type yields 0 vertices.
GLenum glPrimitive(PrimitiveType type, u32 primitives, u32& vertices)
{
    switch (type) {
    case PrimitiveType::PointList: vertices = primitives; return GL_POINTS;
    case PrimitiveType::LineList: vertices = primitives * 2; return GL_LINES;
    case PrimitiveType::LineStrip: vertices = primitives + 1; return GL_LINE_STRIP;
    case PrimitiveType::TriangleList: vertices = primitives * 3; return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip: vertices = primitives + 2; return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: vertices = primitives + 2; return GL_TRIANGLE_FAN;
    }
    vertices = 0;
    return GL_POINTS;
}

// The smallest power of two that holds v, or the first one to reach maxTextureSize() if that comes
// sooner. 300 gives 512 under a large enough limit; 0 gives 1.
u32 roundUpToPowerOfTwo(u32 v)
{
    u32 p = 1;
    while (p < v && p < GfxDevice::maxTextureSize()) p <<= 1;
    return p;
}

// Compares sizes only, so lossConditionHolds() can pass a mode in which it filled in nothing but
// width and height.
bool sameMode(const DisplayMode& a, const DisplayMode& b)
{
    return a.width == b.width && a.height == b.height;
}

}  // namespace

std::unique_ptr<GfxDevice> GfxDevice::create(SDL_Window* window, const PresentParameters& params,
                                             const DisplayMode& desktop, GfxResult& result)
{
    // Preset for the early returns below; from applyPresentation() on, result carries that call's
    // own code.
    result = GfxResult::NotAvailable;
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return nullptr;
    // The matrix stack, client arrays and texture combiner used here exist only in the
    // compatibility profile. SDL reads this attribute when it creates the context, so it has to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return nullptr;
    std::unique_ptr<GfxDevice> device(new GfxDevice(window, context, desktop));
    result = device->applyPresentation(params);
    // Returning here destroys the device, and its destructor deletes the context too. The window
    // stays with the caller in either case.
    if (!succeeded(result)) return nullptr;
    return device;
}

GfxDevice::GfxDevice(SDL_Window* window_, void* context_, const DisplayMode& desktop)
    : window(window_), context(context_), desktopAtReset(desktop)
{
    // The GL calls that follow act on the current context, so this has to come first.
    SDL_GL_MakeCurrent(window, context);
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    // Stands in for "no texture": the texture argument then reads opaque white.
    const u32 white = 0xFFFFFFFF;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    glEnable(GL_TEXTURE_2D);
    // The three arrays stay enabled for the device's whole life; flushBatch() only points them at
    // each batch's vertices.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Drawing into the window keeps the framebuffer object's row order by putting the origin at
    // the top, so both targets rasterise alike.
    canFlipOrigin = SDL_GL_ExtensionSupported("GL_ARB_clip_control") == SDL_TRUE;
    int alphaBits = 0;
    // chooseTarget() needs this: a back buffer with alpha may be drawn straight into the window
    // only if the window stores 8 bits of alpha itself.
    windowHasAlpha = SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits) == 0 && alphaBits >= 8;
    // A single-buffered surface (the offscreen driver's) keeps its pixels over a swap.
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    // After a swap the back buffer of a double-buffered window has undefined contents, which
    // swapWindow() records for copyBackBuffer().
    windowDoubleBuffered = doubleBuffered == GL_TRUE;
}

// The context is made current first because the deletions act on the current one, and it is
// deleted last.
GfxDevice::~GfxDevice()
{
    SDL_GL_MakeCurrent(window, context);
    // Queued draws are dropped, not drawn.
    pending.clear();
    // The set holds plain pointers to textures owned elsewhere, which may outlive the device.
    // Clearing their owner keeps them from pointing at a destroyed one.
    for (GfxTexture* t : textures) t->owner = nullptr;
    glDeleteTextures(1, &whiteTexture);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteFramebuffers(1, &framebuffer);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
}

GfxResult GfxDevice::applyPresentation(const PresentParameters& p)
{
    // Checked before anything changes, so a refused size leaves the current presentation as it
    // was. A zero size would also divide by zero in the projection fix-up and in areaOfDraw().
    if (p.backBufferWidth == 0 || p.backBufferHeight == 0 || p.backBufferWidth > 16384 || p.backBufferHeight > 16384)
        return GfxResult::InvalidCall;
    // The queued draws belong to the old target and the old params, so they go out before either
    // is replaced.
    flushBatch();
    params = p;
    // Full screen keeps the desktop's mode; a back buffer of another size is scaled by
    // composeFrame() rather than by a mode change.
    SDL_SetWindowFullscreen(window, p.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Waiting for the display's refresh is asked for only in full screen with an interval of one;
    // in a window swaps do not wait.
    SDL_GL_SetSwapInterval(!p.windowed && p.presentationInterval == PresentInterval::One ? 1 : 0);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // Full-size storage is allocated and checked even if frames will go straight into the window,
    // so a lack of memory is reported here. chooseTarget() may shrink it right afterwards.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(p.backBufferWidth), GLsizei(p.backBufferHeight));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return GfxResult::OutOfVideoMemory;
    // One viewport serves both targets, since the window is drawn to directly only when its
    // drawable has the back buffer's size.
    glViewport(0, 0, GLsizei(p.backBufferWidth), GLsizei(p.backBufferHeight));
    // Forced because the storage and the binding were just changed, even if the choice itself
    // comes out the same.
    chooseTarget(true);

    // A reset returns every state to its initial value, as a fresh device has it.
    renderStates.fill(0);
    renderStates[size_t(RenderState::Lighting)] = 1;
    renderStates[size_t(RenderState::SrcBlend)] = u32(Blend::One);
    renderStates[size_t(RenderState::DestBlend)] = u32(Blend::Zero);
    renderStates[size_t(RenderState::AlphaFunc)] = u32(Compare::Always);
    renderStates[size_t(RenderState::CullMode)] = u32(Cull::Ccw);
    renderStates[size_t(RenderState::TextureFactor)] = 0xFFFFFFFF;
    stageStates[size_t(StageState::ColorOp)] = u32(TextureOp::Modulate);
    stageStates[size_t(StageState::ColorArg1)] = u32(TextureArg::Texture);
    stageStates[size_t(StageState::ColorArg2)] = u32(TextureArg::Current);
    stageStates[size_t(StageState::AlphaOp)] = u32(TextureOp::SelectArg1);
    stageStates[size_t(StageState::AlphaArg1)] = u32(TextureArg::Texture);
    stageStates[size_t(StageState::AlphaArg2)] = u32(TextureArg::Current);
    stageStates[size_t(StageState::AddressU)] = u32(TextureAddress::Wrap);
    stageStates[size_t(StageState::AddressV)] = u32(TextureAddress::Wrap);
    stageStates[size_t(StageState::MagFilter)] = u32(TextureFilter::Point);
    stageStates[size_t(StageState::MinFilter)] = u32(TextureFilter::Point);
    stageStates[size_t(StageState::MipFilter)] = u32(TextureFilter::None);
    // GL is brought in line with the tables above by hand. setRenderState() returns early when a
    // value equals its slot, so a mismatch would last: with Ccw in the table but culling off in
    // GL, setting Ccw again would do nothing.
    glDisable(GL_BLEND);
    // applyLook() compares against this field, so it has to match the glDisable() before it.
    appliedLook.blending = false;
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glEnable(GL_CULL_FACE);
    // Rows run down the screen in GL window coordinates too, so a triangle that is clockwise on
    // screen has the positive area GL calls counter-clockwise: that winding is the front.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    const float white[4] = {1, 1, 1, 1};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
    // Makes the next applyLook() send both halves of the combiner, whatever operations appliedLook
    // still holds.
    combinerDirty = true;
    texture = nullptr;
    stream = nullptr;
    world = view = projection = Matrix::identity();
    // Needed although the matrix is the identity: the fix-up it loads depends on the back buffer's
    // new size.
    setTransform(TransformKind::Projection, projection);
    setTransform(TransformKind::View, view);
    return GfxResult::Ok;
}

// Picks the window itself as the target when its origin can be flipped, its drawable has exactly
// the back buffer's size and any alpha asked for can be stored; otherwise picks the framebuffer
// object. Without force, an unchanged choice costs no GL calls.
void GfxDevice::chooseTarget(bool force)
{
    // Full screen too: a desktop of the back buffer's size needs no bars and no scaling.
    bool window_ = false;
    if (canFlipOrigin) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        window_ = u32(w) == params.backBufferWidth && u32(h) == params.backBufferHeight &&
                  (params.backBufferFormat != Format::A8R8G8B8 || windowHasAlpha);
    }
    if (window_ == toWindow && !force) return;
    toWindow = window_;
    // The framebuffer object holds a back buffer's pixels only while frames go through it.
    const GLsizei w = toWindow ? 1 : GLsizei(params.backBufferWidth), h = toWindow ? 1 : GLsizei(params.backBufferHeight);
    // A renderbuffer that is not in use shrinks to 1 by 1 to free its memory and gets its full
    // size back when frames return to it. Either way its old pixels are gone.
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, toWindow ? 0 : framebuffer);
    if (canFlipOrigin) glClipControl(toWindow ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

// Tells whether a cause of loss exists right now, without changing the lost flag. In a window only
// the test hold counts; full screen also counts a desktop size other than at the last reset and a
// minimised window.
bool GfxDevice::lossConditionHolds() const
{
    if (heldLost) return true;
    DisplayMode now;
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
        now.width = u32(m.w);
        now.height = u32(m.h);
        if (!params.windowed && !sameMode(now, desktopAtReset)) return true;
    }
    if (params.windowed) return false;
    Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & SDL_WINDOW_MINIMIZED) != 0;
}

void GfxDevice::holdDeviceLossForTests(bool held)
{
    // Releasing the hold does not clear lost: testCooperativeLevel() then answers DeviceNotReset
    // until reset() succeeds.
    heldLost = held;
    if (held) lost = true;
}

// The answer moves from Ok to DeviceLost while a cause lasts, then to DeviceNotReset once it has
// passed. The lost flag remembers the loss even if the cause was brief.
GfxResult GfxDevice::testCooperativeLevel()
{
    if (lossConditionHolds()) lost = true;
    if (!lost) return GfxResult::Ok;
    return lossConditionHolds() ? GfxResult::DeviceLost : GfxResult::DeviceNotReset;
}

GfxResult GfxDevice::reset(const PresentParameters& p)
{
    if (inScene) return GfxResult::InvalidCall;
    if (lossConditionHolds()) {
        lost = true;
        return GfxResult::DeviceLost;
    }
    SDL_GL_MakeCurrent(window, context);
    // A frame composed before the reset no longer counts, so the next one is composed afresh.
    frameComposed = false;
    GfxResult r = applyPresentation(p);
    if (!succeeded(r)) return r;
    SDL_DisplayMode m;
    // The desktop's size as it is after the switch becomes the new reference for
    // lossConditionHolds(). In a window the desktop may have changed size since the last reset
    // without causing a loss.
    if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
        desktopAtReset.width = u32(m.w);
        desktopAtReset.height = u32(m.h);
    }
    lost = false;
    return GfxResult::Ok;
}

// Completes the picture without showing it. A lost device drops the frame, while a discarding one
// reports success and composes nothing.
GfxResult GfxDevice::finishFrame()
{
    if (lost || lossConditionHolds()) {
        lost = true;
        frameComposed = false;
        return GfxResult::DeviceLost;
    }
    if (!discarding) composeFrame();
    return GfxResult::Ok;
}

GfxResult GfxDevice::present()
{
    const GfxResult r = finishFrame();
    // When discarding, nothing is swapped, so the window keeps what it last showed.
    if (r != GfxResult::Ok || discarding) return r;
    swapWindow();
    frameComposed = false;
    // composeFrame() left the window bound for drawing; this binds the framebuffer object again
    // for the next frame's draws.
    if (!toWindow) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The window may have been resized. Switching targets here, after the swap, keeps a frame from
    // being split between the two.
    chooseTarget(false);
    return GfxResult::Ok;
}

void GfxDevice::composeFrame()
{
    // finishFrame() can run before present(), which calls it again; the flag keeps the frame from
    // being copied twice.
    if (frameComposed) return;
    frameComposed = true;
    flushBatch();
    if (toWindow) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // Full screen shows the back buffer scaled to fit, with bars on the spare sides.
    const PictureArea area = PictureArea::of(w, h, params.backBufferWidth, params.backBufferHeight, !params.windowed);
    // The area counts rows down from the top and GL counts up from the bottom. In a drawable 1000
    // high, an area from 0 to 900 gives y0 = 100 and y1 = 1000.
    const GLint x0 = area.left, x1 = area.right, y0 = h - area.bottom, y1 = h - area.top;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size GL_NEAREST copies pixels one to one; a scaled picture is smoothed with
    // GL_LINEAR.
    bool exact = x1 - x0 == GLint(params.backBufferWidth) && y1 - y0 == GLint(params.backBufferHeight);
    // A picture that starts away from the corner leaves bars. The whole window is cleared to
    // black, since the copy then covers the middle.
    if (x0 > 0 || y0 > 0) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The back buffer holds its top row first; the window's framebuffer its bottom row.
    glBlitFramebuffer(0, 0, GLint(params.backBufferWidth), GLint(params.backBufferHeight), x0, y1, x1, y0,
                      GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
}

// Finds where the back buffer appears in the drawable and how many pixels make one window point:
// 800 points over 1600 pixels give 2. On false, both callers leave their point as it is.
bool GfxDevice::shownArea(PictureArea& area, float& pixelsPerPointX, float& pixelsPerPointY) const
{
    if (toWindow) return false;
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A window without extent would lead to a division by zero below.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return false;
    area = PictureArea::of(dw, dh, params.backBufferWidth, params.backBufferHeight, !params.windowed);
    pixelsPerPointX = float(dw) / float(w);
    pixelsPerPointY = float(dh) / float(h);
    return true;
}

void GfxDevice::windowPointToBackBuffer(float& x, float& y) const
{
    // Window events count in the window's points, the picture in its drawable's pixels.
    PictureArea area;
    float sx = 1, sy = 1;
    if (!shownArea(area, sx, sy)) return;
    x *= sx;
    y *= sy;
    area.toBackBuffer(x, y, params.backBufferWidth, params.backBufferHeight);
}

// The inverse of windowPointToBackBuffer(), with the steps in reverse: first into the drawable's
// pixels, then divided down to points.
void GfxDevice::backBufferPointToWindow(float& x, float& y) const
{
    PictureArea area;
    float sx = 1, sy = 1;
    if (!shownArea(area, sx, sy)) return;
    area.toWindow(x, y, params.backBufferWidth, params.backBufferHeight);
    x /= sx;
    y /= sy;
}

void GfxDevice::swapWindow()
{
    SDL_GL_SwapWindow(window);
    // A swap of an offscreen surface does not flush: the driver would queue frames without bound.
    glFlush();
    // Marks the window's pixels as unreliable until clear() or a flushed draw touches them;
    // copyBackBuffer() refuses to read them meanwhile.
    windowSwapped = windowDoubleBuffered || junkAfterSwap;
    if (junkAfterSwap && toWindow) {
        // Fills the new back buffer with magenta, so a frame that relies on pixels left over from
        // the previous one shows it.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

GfxResult GfxDevice::beginScene()
{
    if (inScene) return GfxResult::InvalidCall;
    inScene = true;
    return GfxResult::Ok;
}

// Scenes do not nest, and the queue is drawn before the scene closes.
GfxResult GfxDevice::endScene()
{
    if (!inScene) return GfxResult::InvalidCall;
    flushBatch();
    inScene = false;
    return GfxResult::Ok;
}

GfxResult GfxDevice::clear(u32 argb)
{
    if (discarding) return GfxResult::Ok;
    // Draws queued before the clear must reach GL before it, or they would appear on top of the
    // cleared picture.
    flushBatch();
    // The colour is split from 0xAARRGGBB: 0x80FF0000 gives red 1 and alpha 128/255, about 0.5.
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                 float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (toWindow) windowSwapped = false;
    return GfxResult::Ok;
}

GfxResult GfxDevice::setTransform(TransformKind kind, const Matrix& m)
{
    switch (kind) {
    // The world transform is applied to vertices as they are queued; GL holds only the view.
    case TransformKind::World: world = m; break;
    case TransformKind::View:
        // GL applies its matrices when a batch is drawn, so batches queued under the old view go
        // out first.
        flushBatch();
        view = m;
        // Vectors multiply from the left, so the view comes before the projection. areaOfDraw()
        // uses this product, which lacks the fix-up given to GL.
        viewProjection = view * projection;
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(view.data());
        break;
    case TransformKind::Projection: {
        flushBatch();
        projection = m;
        viewProjection = view * projection;
        // Clip-space fix-up: the back buffer is stored top row first (so GL's fill rule includes
        // top and left edges), pixel centres lie on whole screen coordinates (half a pixel off
        // where GL puts them) and depth runs 0..1 instead of -1..1.
        Matrix fix = Matrix::identity();
        // Applied after the projection, this turns y into -y + w/height, x into x + w/width and z
        // into 2z - w. Clip space is 2 units wide, so at a width of 640 the shift of 1/640 is half
        // a pixel; depths 0, 0.5 and 1 become -1, 0 and 1.
        fix.m[1][1] = -1.0f;
        fix.m[2][2] = 2.0f;
        fix.m[3][0] = 1.0f / float(params.backBufferWidth);
        fix.m[3][1] = 1.0f / float(params.backBufferHeight);
        fix.m[3][2] = -1.0f;
        Matrix gl = projection * fix;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(gl.data());
        glMatrixMode(GL_MODELVIEW);
        break;
    }
    }
    return GfxResult::Ok;
}

GfxResult GfxDevice::getTransform(TransformKind kind, Matrix& out) const
{
    // The projection comes back as the caller set it, without the fix-up.
    out = kind == TransformKind::World ? world : kind == TransformKind::View ? view : projection;
    return GfxResult::Ok;
}

GfxResult GfxDevice::setRenderState(RenderState state, u32 value)
{
    if (state >= RenderState::Count) return GfxResult::InvalidCall;
    u32& slot = renderStates[size_t(state)];
    // Setting a state to the value it already has neither flushes nor splits a batch.
    if (slot == value) return GfxResult::Ok;
    // Blending is part of each queued draw's look, given to GL as its batch is drawn.
    if (state == RenderState::AlphaBlendEnable) {
        // No flush is needed: drawPrimitive() copies the value into each draw's look, where a
        // non-zero value means on.
        slot = value;
        return GfxResult::Ok;
    }
    // The other states apply to all queued draws alike, so those are drawn before GL's state
    // changes.
    flushBatch();
    slot = value;
    switch (state) {
    case RenderState::AlphaBlendEnable: break;
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
        // GL takes both factors in one call, so a change of either sends the pair.
        glBlendFunc(glBlend(renderStates[size_t(RenderState::SrcBlend)]),
                    glBlend(renderStates[size_t(RenderState::DestBlend)]));
        break;
    case RenderState::AlphaTestEnable: value ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST); break;
    case RenderState::AlphaRef:
    case RenderState::AlphaFunc:
        // Only the low 8 bits of the reference count: 128 becomes about 0.5, and 256 becomes 0.
        glAlphaFunc(glCompare(renderStates[size_t(RenderState::AlphaFunc)]),
                    float(renderStates[size_t(RenderState::AlphaRef)] & 0xFF) / 255.0f);
        break;
    case RenderState::CullMode:
        if (Cull(value) == Cull::None) {
            glDisable(GL_CULL_FACE);
        } else {
            // Front faces wind clockwise on screen, so CCW culling drops the back ones.
            glEnable(GL_CULL_FACE);
            glCullFace(Cull(value) == Cull::Ccw ? GL_BACK : GL_FRONT);
        }
        break;
    case RenderState::TextureFactor: {
        const float c[4] = {float((value >> 16) & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                            float(value & 0xFF) / 255.0f, float(value >> 24) / 255.0f};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
        break;
    }
    case RenderState::Lighting:
    case RenderState::DitherEnable:
    case RenderState::ZEnable:
    case RenderState::Count: break;  // always off in this renderer
    }
    return GfxResult::Ok;
}

GfxResult GfxDevice::setTextureStageState(u32 stage, StageState state, u32 value)
{
    if (stage != 0 || state >= StageState::Count) return GfxResult::InvalidCall;
    u32& slot = stageStates[size_t(state)];
    if (slot == value) return GfxResult::Ok;
    // The two operations are part of each queued draw's look; the rest applies to every draw.
    if (state != StageState::ColorOp && state != StageState::AlphaOp) {
        // The flush must come before the slot changes, because flushBatch() reads the filter from
        // this table and applyLook() the arguments. The dirty flag then has the combiner sent
        // again with the new arguments.
        flushBatch();
        combinerDirty = true;
    }
    slot = value;
    return GfxResult::Ok;
}

GfxResult GfxDevice::setTexture(u32 stage, GfxTexture* t)
{
    if (stage != 0) return GfxResult::InvalidCall;
    // No flush, since the texture is part of what tells batches apart. The plain pointer is copied
    // into the batch and used when that is drawn, so the texture has to live until then.
    texture = t;
    return GfxResult::Ok;
}

GfxResult GfxDevice::setVertexShader(u32 fvf)
{
    return fvf == FVF_XYZ_DIFFUSE_TEX1 ? GfxResult::Ok : GfxResult::InvalidCall;
}

GfxResult GfxDevice::validateDevice(u32& passes) const
{
    // With one stage and a fixed set of operations, a single pass is reported for every state.
    passes = 1;
    return GfxResult::Ok;
}

void GfxDevice::setGammaRamp(const GammaRamp&)
{
    // The desktop's gamma is left alone: the only ramp ever set is the identity.
}

// Sends GL only what differs from the last look applied, so neighbouring batches with the same
// look cost no state changes. combinerDirty overrides the comparison when the arguments have
// changed.
void GfxDevice::applyLook(const GfxBatchQueue::Look& look)
{
    if (look.blending != appliedLook.blending) look.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    auto s = [this](StageState st) { return stageStates[size_t(st)]; };
    if (combinerDirty || look.colorOp != appliedLook.colorOp)
        setCombine(false, look.colorOp, s(StageState::ColorArg1), s(StageState::ColorArg2));
    if (combinerDirty || look.alphaOp != appliedLook.alphaOp)
        setCombine(true, look.alphaOp, s(StageState::AlphaArg1), s(StageState::AlphaArg2));
    combinerDirty = false;
    appliedLook = look;
}

GfxResult GfxDevice::createTexture(u32 width, u32 height, std::unique_ptr<GfxTexture>& out)
{
    if (width == 0 || height == 0) return GfxResult::InvalidCall;
    // The texture can be larger than asked for: 640 by 480 becomes 1024 by 512 if maxTextureSize()
    // allows it.
    out = std::make_unique<GfxTexture>(roundUpToPowerOfTwo(width), roundUpToPowerOfTwo(height));
    out->owner = this;
    // The caller owns the texture; the set only lets the device count its textures and detach them
    // when it is destroyed.
    textures.insert(out.get());
    return GfxResult::Ok;
}

GfxDevice::TexelCounts GfxDevice::texelCounts() const
{
    TexelCounts counts;
    for (const GfxTexture* t : textures) {
        // Widened to 64 bits before multiplying, so large textures do not overflow the count.
        counts.levels += u64(t->levelDesc().width) * t->levelDesc().height;
        counts.stored += u64(t->storedWidth()) * t->storedHeight();
    }
    return counts;
}

GfxResult GfxDevice::createVertexBuffer(u32 sizeInBytes, u32 fvf, std::unique_ptr<GfxVertexBuffer>& out)
{
    if (sizeInBytes == 0 || fvf != FVF_XYZ_DIFFUSE_TEX1) return GfxResult::InvalidCall;
    out = std::make_unique<GfxVertexBuffer>(sizeInBytes);
    return GfxResult::Ok;
}

GfxResult GfxDevice::setStreamSource(GfxVertexBuffer* buffer, u32 stride)
{
    // 24 bytes are one vertex: 12 of position, 4 of colour and 8 of texture coordinates, as
    // queue() reads them. A null buffer unbinds the stream, whatever the stride.
    if (buffer && stride != 24) return GfxResult::InvalidCall;
    stream = buffer;
    streamStride = stride;
    return GfxResult::Ok;
}

GfxResult GfxDevice::drawPrimitive(PrimitiveType type, u32 startVertex, u32 primitiveCount)
{
    if (!stream || !inScene) return GfxResult::InvalidCall;
    u32 vertexCount = 0;
    // Called only for the vertex count; the mode it returns is not needed, as draws are queued as
    // lists.
    glPrimitive(type, primitiveCount, vertexCount);
    // The end of the range in bytes, in 64 bits: two listed triangles from vertex 4 end at (4 + 6)
    // * 24 = 240, which the buffer must reach.
    u64 end = (u64(startVertex) + vertexCount) * streamStride;
    if (primitiveCount == 0 || end > stream->size()) return GfxResult::InvalidCall;
    // Placed after the checks, so a bad call fails the same way whether or not draws are being
    // discarded.
    if (discarding) return GfxResult::Ok;
    using Kind = GfxBatchQueue::Kind;
    const Kind kind = type == PrimitiveType::PointList                                       ? Kind::Points
                      : type == PrimitiveType::LineList || type == PrimitiveType::LineStrip ? Kind::Lines
                                                                                             : Kind::Triangles;
    // Each vertex is transformed and queued once; strips and fans become indexed lists (keeping
    // each triangle's winding), so draws can be joined and shared corners are not shaded twice.
    const u8* base = stream->data() + size_t(startVertex) * streamStride;
    // Member vectors are reused, so their storage survives from draw to draw.
    drawVertices.clear();
    drawIndices.clear();
    for (u32 i = 0; i < vertexCount; ++i) queue(base + size_t(i) * streamStride);
    std::vector<u32>& indices = drawIndices;
    switch (type) {
    case PrimitiveType::PointList:
    case PrimitiveType::LineList:
    case PrimitiveType::TriangleList:
        for (u32 i = 0; i < vertexCount; ++i) indices.push_back(i);
        break;
    case PrimitiveType::LineStrip:
        for (u32 i = 0; i < primitiveCount; ++i) {
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        break;
    case PrimitiveType::TriangleStrip:
        for (u32 i = 0; i < primitiveCount; ++i) {
            // Every second triangle of a strip winds the other way, so its first two corners are
            // swapped: triangle 0 is 0, 1, 2 and triangle 1 is 2, 1, 3. Without the swap culling
            // would drop half the strip.
            indices.push_back(i % 2 ? i + 1 : i);
            indices.push_back(i % 2 ? i : i + 1);
            indices.push_back(i + 2);
        }
        break;
    case PrimitiveType::TriangleFan:
        for (u32 i = 0; i < primitiveCount; ++i) {
            // Each triangle shares the fan's first vertex: triangle 1 is 0, 2, 3.
            indices.push_back(0);
            indices.push_back(i + 1);
            indices.push_back(i + 2);
        }
        break;
    }
    // Blending and the two operations are captured as they stand now, so later changes do not
    // affect this draw.
    const GfxBatchQueue::Look look{renderStates[size_t(RenderState::AlphaBlendEnable)] != 0,
                                   stageStates[size_t(StageState::ColorOp)], stageStates[size_t(StageState::AlphaOp)]};
    // areaOfDraw() reads drawVertices, so the vertices have to be queued above before the batch is
    // chosen.
    GfxBatchQueue::append(pending.batchFor(kind, texture, look, areaOfDraw()), drawVertices, drawIndices);
    return GfxResult::Ok;
}

GfxBatchQueue::Area GfxDevice::areaOfDraw() const
{
    // Through the view and projection to the screen, in fractions of its size (y down), widened
    // by two pixels for the rasteriser's rounding, wide points and lines.
    const auto& m = viewProjection.m;
    // The bounds start inside out, so the first vertex sets all four.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (const BatchVertex& v : drawVertices) {
        const float w = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + v.w * m[3][3];
        // A vertex at or behind the eye has no place on the screen to bound the draw with.
        if (!(w > 1e-6f)) return GfxBatchQueue::Area::all();
        const float x = (v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + v.w * m[3][0]) / w;
        const float y = (v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + v.w * m[3][1]) / w;
        left = std::min(left, x);
        right = std::max(right, x);
        // Clip space counts y upwards and the tiles count it downwards, hence the sign.
        top = std::min(top, -y);
        bottom = std::max(bottom, -y);
    }
    // Two pixels as fractions of the screen: 2/640, about 0.003, at a width of 640. This also
    // covers the half-pixel shift that viewProjection leaves out.
    const float marginX = 2.0f / float(params.backBufferWidth), marginY = 2.0f / float(params.backBufferHeight);
    // Maps -1..1 to 0..1, so an x of 0 lands at 0.5, the middle of the screen.
    return GfxBatchQueue::Area::covering((left + 1.0f) * 0.5f - marginX, (top + 1.0f) * 0.5f - marginY,
                                          (right + 1.0f) * 0.5f + marginX, (bottom + 1.0f) * 0.5f + marginY);
}

// Multiplies the position, with an implied w of 1, by the world matrix as it is now. This is why
// the world transform can change between draws without a flush.
void GfxDevice::queue(const u8* vertex)
{
    float p[3];
    std::memcpy(p, vertex, sizeof p);
    const auto& m = world.m;
    BatchVertex v;
    v.x = p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0];
    v.y = p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1];
    v.z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
    v.w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
    // Copied by bytes because the stream is raw data. The second copy fills u and v together and
    // relies on v following u directly.
    std::memcpy(&v.color, vertex + 12, 4);
    std::memcpy(&v.u, vertex + 16, 8);
    drawVertices.push_back(v);
}

// Adapts texture coordinates to a texture that does not store its whole level. The range over the
// entire batch goes to scaleForDraw(), and one scale then applies to all its vertices, which are
// changed in place just before drawing.
void GfxDevice::toTextureStorage(GfxBatchQueue::Batch& b)
{
    // A texture stored whole draws with its coordinates as they are, whatever they reach.
    if (b.texture->storesWholeLevel()) return;
    float uMin = 1e30f, uMax = -1e30f, vMin = 1e30f, vMax = -1e30f;
    for (const BatchVertex& v : b.vertices) {
        uMin = std::min(uMin, v.u);
        uMax = std::max(uMax, v.u);
        vMin = std::min(vMin, v.v);
        vMax = std::max(vMax, v.v);
    }
    const GfxTexture::CoordinateScale scale = b.texture->scaleForDraw(uMin, uMax, vMin, vMax);
    if (scale.u == 1.0f && scale.v == 1.0f) return;
    for (BatchVertex& v : b.vertices) {
        v.u *= scale.u;
        v.v *= scale.v;
    }
}

// Draws the batches in queue order and empties the queue. Many calls here run it before changing
// something, so an empty queue returns at once and leaves windowSwapped alone.
void GfxDevice::flushBatch()
{
    if (pending.empty()) return;
    // One filter for magnification and minification: the global filter of stage 0.
    const TextureFilter filter = stageStates[size_t(StageState::MagFilter)] == u32(TextureFilter::Linear)
                                     ? TextureFilter::Linear
                                     : TextureFilter::Point;
    for (GfxBatchQueue::Batch& b : pending) {
        applyLook(b.look);
        if (b.texture) {
            toTextureStorage(b);
            glBindTexture(GL_TEXTURE_2D, b.texture->glName());
            b.texture->useFilter(filter);
        } else {
            glBindTexture(GL_TEXTURE_2D, whiteTexture);
        }
        const GLsizei stride = sizeof(BatchVertex);
        // The pointers refer to the batch's own memory, which GL reads during the draw call, so
        // clearing the queue afterwards is fine.
        glVertexPointer(4, GL_FLOAT, stride, &b.vertices[0].x);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, &b.vertices[0].color);
        glTexCoordPointer(2, GL_FLOAT, stride, &b.vertices[0].u);
        const GLenum mode = b.kind == GfxBatchQueue::Kind::Points  ? GL_POINTS
                            : b.kind == GfxBatchQueue::Kind::Lines ? GL_LINES
                                                                   : GL_TRIANGLES;
        // The indices were rebased by append() to count from the batch's first vertex, so the
        // range runs from 0 to the last vertex.
        glDrawRangeElements(mode, 0, GLuint(b.vertices.size() - 1), GLsizei(b.indices.size()), GL_UNSIGNED_INT,
                            b.indices.data());
        ++drawCalls;
    }
    pending.clear();
    // The window now holds drawing of the new frame, so copyBackBuffer() accepts it again.
    if (toWindow) windowSwapped = false;
}

GfxResult GfxDevice::copyBackBuffer(u32* out, i32 pitch)
{
    if (lost) return GfxResult::DeviceLost;
    // Queued draws belong to the picture being read. Flushing also comes before the windowSwapped
    // test, which those draws may clear.
    flushBatch();
    i32 w = i32(params.backBufferWidth), h = i32(params.backBufferHeight);
    if (!out || pitch < w * 4) return GfxResult::InvalidCall;
    if (pitch % 4 != 0) return GfxResult::InvalidCall;
    if (toWindow && windowSwapped) return GfxResult::NotAvailable;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toWindow ? 0 : framebuffer);
    // GL counts the row length in pixels, hence the multiple of 4 above: a pitch of 2600 for 640
    // pixels gives 650, leaving 10 untouched per row. It is set back to 0 because it would affect
    // later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The window keeps its bottom row first.
    if (toWindow) {
        u8* base = reinterpret_cast<u8*>(out);
        std::vector<u32> row(static_cast<size_t>(w));
        // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change
        // places, and the middle one stays.
        for (i32 y = 0; y < h / 2; ++y) {
            u8* top = base + size_t(y) * pitch;
            u8* bottom = base + size_t(h - 1 - y) * pitch;
            std::memcpy(row.data(), top, size_t(w) * 4);
            std::memcpy(top, bottom, size_t(w) * 4);
            std::memcpy(bottom, row.data(), size_t(w) * 4);
        }
    }
    // A back buffer without alpha reads as opaque.
    if (params.backBufferFormat != Format::A8R8G8B8) {
        u8* base = reinterpret_cast<u8*>(out);
        for (i32 y = 0; y < h; ++y) {
            u32* row = reinterpret_cast<u32*>(base + size_t(y) * pitch);
            // Only the w pixels of each row are changed; the padding up to the pitch is left as it
            // was.
            for (i32 x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
    }
    return GfxResult::Ok;
}

}  // namespace platform
