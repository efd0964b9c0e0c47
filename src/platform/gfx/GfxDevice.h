#pragma once
// The drawing device: an OpenGL context in the engine's SDL window. A frame is drawn straight
// into the window when the back buffer has its size (no blit, and the driver may keep drawing
// while the next frame is prepared); otherwise into a framebuffer object of the back-buffer size
// that is presented by a scaling blit. Both targets hold the same pixels. Screen pixels
// have their centres on whole coordinates and depth runs 0..1 after projection, so that
// geometry lands on the same pixels as the engine expects. Loss of the device is emulated:
// a full-screen window that is minimised or loses focus, a change of the desktop mode, or
// the test hook, lose it until a reset.
#include <array>
#include <unordered_set>
#include <memory>
#include <vector>

#include "platform/gfx/GfxBatchQueue.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/PictureArea.h"

struct SDL_Window;

namespace platform {

class GfxDevice {
public:
    // Creates the context and the back buffer; nullptr with the reason in result on failure.
    static std::unique_ptr<GfxDevice> create(SDL_Window* window, const PresentParameters& params,
                                             const DisplayMode& desktop, GfxResult& result);
    ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    GfxResult testCooperativeLevel();
    GfxResult reset(const PresentParameters& params);
    // Completes the frame short of showing it: what is queued goes to the driver and is copied to
    // the window, so that the present after it only swaps. A present without it does the same
    // work first. (Waiting for the driver to finish as well would cost the overlap of its drawing
    // with the next frame and steady nothing: a swap that copies to the window varies by itself.)
    GfxResult finishFrame();
    GfxResult present();
    GfxResult beginScene();
    GfxResult endScene();
    // Clears the whole target to an ARGB colour.
    GfxResult clear(u32 argb);

    GfxResult setTransform(TransformKind kind, const Matrix& m);
    GfxResult getTransform(TransformKind kind, Matrix& out) const;
    GfxResult setRenderState(RenderState state, u32 value);
    u32 getRenderState(RenderState state) const { return renderStates[size_t(state)]; }
    GfxResult setTextureStageState(u32 stage, StageState state, u32 value);
    u32 getTextureStageState(StageState state) const { return stageStates[size_t(state)]; }
    GfxResult setTexture(u32 stage, GfxTexture* texture);
    GfxResult setVertexShader(u32 fvf);
    GfxResult validateDevice(u32& passes) const;
    void setGammaRamp(const GammaRamp& ramp);
    u32 availableTextureMem() const { return 256u << 20; }

    // Textures come out as powers of two of at most maxTextureSize() on a side.
    GfxResult createTexture(u32 width, u32 height, std::unique_ptr<GfxTexture>& out);
    static u32 maxTextureSize() { return 2048; }
    GfxResult createVertexBuffer(u32 sizeInBytes, u32 fvf, std::unique_ptr<GfxVertexBuffer>& out);
    GfxResult setStreamSource(GfxVertexBuffer* buffer, u32 stride);
    GfxResult drawPrimitive(PrimitiveType type, u32 startVertex, u32 primitiveCount);

    // A point of the window (a click) as a point of the back buffer the window shows scaled, with
    // bars in full screen.
    void windowPointToBackBuffer(float& x, float& y) const;
    void backBufferPointToWindow(float& x, float& y) const;
    // The back buffer as ARGB words, top row first (pitch in bytes). NotAvailable while drawing
    // straight into a double-buffered window that was swapped and not drawn into since: its back
    // buffer is then undefined (the framebuffer object keeps the last frame).
    GfxResult copyBackBuffer(u32* out, i32 pitch);
    // Draws what is queued. Draws that share every state are queued as batches of one texture
    // each, of vertices already in world units (see GfxBatchQueue: a draw may join an earlier
    // batch of its texture when nothing queued since touches its part of the screen); anything
    // that changes state or pixels flushes first.
    void flushBatch();
    // Draw calls given to the driver since the device was made.
    u64 drawCallCount() const { return drawCalls; }
    // Textures made here tell the device when they go; the device lets them go when it goes first.
    void forgetTexture(GfxTexture* t) { textures.erase(t); }
    // Texels of every texture's level, and of what their GL textures store.
    struct TexelCounts {
        u64 levels = 0;
        u64 stored = 0;
    };
    TexelCounts texelCounts() const;
    const PresentParameters& presentParameters() const { return params; }
    // True while frames go straight to the window rather than through the framebuffer object.
    bool drawsToWindow() const { return toWindow; }

    // Test hook: while held, the device is lost (and cannot be reset).
    void holdDeviceLossForTests(bool held);
    // Test hook: while set, clears, draws and presents are accepted and dropped, so that frames run
    // everything but the drawing itself.
    void discardDrawingForTests(bool discard) { discarding = discard; }
    // Test hook: while set, batches keep the order of the draws (a draw joins only the last one).
    void keepDrawOrderForTests(bool keep) { pending.setReordering(!keep); }
    // Test hook: while set, the window acts as a double-buffered one that hands back a back buffer
    // of junk after each swap, as drivers may.
    void junkAfterSwapForTests(bool junk) { junkAfterSwap = junk; }

private:
    GfxDevice(SDL_Window* window, void* context, const DisplayMode& desktop);
    GfxResult applyPresentation(const PresentParameters& p);
    bool lossConditionHolds() const;
    // Picks the window or the framebuffer object for the frames to come (binding it when it
    // changes, or always when forced).
    void chooseTarget(bool force);
    // Draws what is queued and, through the framebuffer object, copies it to the window, once
    // a frame.
    void composeFrame();
    // Where the window shows the framebuffer's picture; false when frames go straight into it.
    bool shownArea(PictureArea& area, float& pixelsPerPointX, float& pixelsPerPointY) const;
    void swapWindow();
    // Sets GL's blending and combiner to a batch's look where they differ from it.
    void applyLook(const GfxBatchQueue::Look& look);

    using BatchVertex = GfxBatchQueue::Vertex;
    void queue(const u8* vertex);
    // The screen tiles the vertices of the draw being queued may touch.
    GfxBatchQueue::Area areaOfDraw() const;
    // Scales a batch's texture coordinates to the part of its texture that is stored.
    static void toTextureStorage(GfxBatchQueue::Batch& batch);

    SDL_Window* window;
    void* context;
    DisplayMode desktopAtReset;
    PresentParameters params;
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned whiteTexture = 0;
    bool canFlipOrigin = false;
    bool windowHasAlpha = false;
    bool windowDoubleBuffered = false;
    // From a swap of a double-buffered window until anything is drawn into it.
    bool windowSwapped = false;
    bool junkAfterSwap = false;
    bool toWindow = false;
    bool lost = false;
    bool heldLost = false;
    bool discarding = false;
    bool inScene = false;
    bool frameComposed = false;
    Matrix world = Matrix::identity();
    Matrix view = Matrix::identity();
    Matrix projection = Matrix::identity();
    Matrix viewProjection = Matrix::identity();
    std::array<u32, size_t(RenderState::Count)> renderStates{};
    std::array<u32, size_t(StageState::Count)> stageStates{};
    // What GL has been given of the looks: the combiner is set again after its arguments change.
    bool combinerDirty = true;
    GfxBatchQueue::Look appliedLook;
    GfxTexture* texture = nullptr;
    GfxVertexBuffer* stream = nullptr;
    u32 streamStride = 0;
    // The draw being queued, then the queue it joins.
    std::vector<BatchVertex> drawVertices;
    std::vector<u32> drawIndices;
    GfxBatchQueue pending;
    u64 drawCalls = 0;
    std::unordered_set<GfxTexture*> textures;
};

}  // namespace platform
