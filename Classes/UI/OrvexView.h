#pragma once
// The rendering view, whose layer is the one the selected rendering API
// draws into, and the content view on the main screen: its layer is the main
// display's drawable, its size decides the main display surface's size, it
// follows the interface orientation and has the main display surface made
// again when its size or the engine's wishes (resolution, multisampling,
// colour space, depth) change. Main thread only, but for the content
// orientation, which the accelerometer's thread reads too.

#include "platform/foundation/ViewTree.h"

#include <atomic>
#include <functional>
#include <memory>

namespace gles
{
class DrawableLayer;
}

namespace metalkit
{
class MetalLayer;
}
namespace foundation
{
struct Notification;
}

// A subview of the content view that wants to lay itself out again whenever
// the content view does.
class OrvexViewLayoutListener
{
public:
    virtual void OnOrvexUpdateViewLayout() = 0;

protected:
    ~OrvexViewLayoutListener() = default;
};

class OrvexRenderingView : public foundation::View
{
public:
    explicit OrvexRenderingView(foundation::Rect frame = {});
    ~OrvexRenderingView() override;

    // The layer class of every rendering view made from now on: a drawable
    // layer for OpenGL ES 2 and 3, a Metal layer for Metal, none without an
    // API. Chosen once, after the API and before any view.
    static void InitializeForAPI(int api);
    // The drawable layer, its bounds the view's bounds and its contents
    // scale the view's content scale factor; null without one.
    gles::DrawableLayer* GetDrawableLayer() const;
    // The Metal layer of a view made with Metal selected; null otherwise.
    const std::shared_ptr<metalkit::MetalLayer>& GetMetalLayer() const { return m_MetalLayer; }

private:
    std::unique_ptr<gles::DrawableLayer> m_Layer;
    std::shared_ptr<metalkit::MetalLayer> m_MetalLayer;
};

class OrvexView : public OrvexRenderingView
{
public:
    OrvexView(foundation::Rect frame, float scaleFactor);
    // The main screen's bounds and scale factor.
    static std::shared_ptr<OrvexView> InitFromMainScreen();

    int GetContentOrientation() const { return m_ContentOrientation.load(std::memory_order_relaxed); }

    // Records the size in points and tells the engine the size in pixels;
    // the engine answers the orientation the content is in.
    void OnUpdateSurfaceSize(float width, float height);
    // Flags the surface for recreation when the size changed since the last
    // update, reports the size, then lets the subviews that listen lay
    // themselves out.
    void LayoutSubviews() override;

    // Touches on the view go to the engine.
    void TouchesBegan(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesMoved(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesEnded(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesCancelled(const std::vector<foundation::Touch*>& touches,
                          const foundation::TouchEvent& event) override;
    void WillRotateToOrientation(int orientation, int fromOrientation);
    // After a rotation that changed the size: the surface again, then one
    // frame at once.
    void DidRotate();

    // Recreates the main display surface when the size changed or it no
    // longer matches what the engine asks for.
    void RecreateGLESSurfaceIfNeeded();
    // Once graphics are initialised: the main display surface again with
    // the engine's wishes (which the render delegate may edit), handed to the
    // device, then one frame whose present is suppressed. Always clears the flag.
    void RecreateGLESSurface();

    bool IsFlaggedForRecreation() const { return m_RecreateView; }

private:
    float m_SurfaceWidth = 0;
    float m_SurfaceHeight = 0;
    std::atomic<int> m_ContentOrientation{0};
    bool m_RecreateView = false;
};

// What an object listening to the notifications the shell's view controllers
// post answers; a handler left empty is not registered.
struct ViewNotificationHandlers
{
    using Handler = std::function<void(const foundation::Notification&)>;
    Handler viewDidLayoutSubviews;
    Handler viewDidDisappear;
    Handler viewWillDisappear;
    Handler viewDidAppear;
    Handler viewWillAppear;
    Handler interfaceWillChangeOrientation;
    Handler interfaceDidChangeOrientation;
};
// Registers `listener` with the default notification centre for each
// notification it has a handler for, whoever posts it.
void AddViewNotificationListener(const void* listener, const ViewNotificationHandlers& handlers);
// Removes `listener` as observer of the seven view notifications (and no other).
void RemoveViewNotificationListener(const void* listener);
