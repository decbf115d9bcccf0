#pragma once
// The content view the engine renders into: it follows the interface
// orientation (its content orientation) and has the main display's surface
// recreated when its size changes.

#include "platform/foundation/ViewTree.h"

#include <atomic>

class OrvexView : public foundation::View
{
public:
    // A view with the main screen's bounds (the device profile's screen).
    static std::shared_ptr<OrvexView> InitFromMainScreen();

    // Read by the accelerometer's thread as well as the main thread.
    int GetContentOrientation() const { return m_ContentOrientation.load(std::memory_order_relaxed); }

    void WillRotateToOrientation(int orientation, int fromOrientation);
    void DidRotate();

    // Recreates the main surface when flagged or when its pixel size no
    // longer matches the view.
    void RecreateGLESSurfaceIfNeeded();
    // Recreates it now; once graphics are up also renders one frame whose
    // present is suppressed, when the engine is ready and not paused.
    void RecreateGLESSurface();

    void LayoutSubviews() override;

    bool IsFlaggedForRecreation() const { return m_ShouldRecreateSurface; }

private:
    using foundation::View::View;
    void PixelSize(int& width, int& height) const;

    std::atomic<int> m_ContentOrientation{0};
    bool m_ShouldRecreateSurface = false;
};
