#include "tests/Runtime/Camera/RenderLoops/DeferredLoopFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using DeferredEmptyViewportTest = DeferredLoopTest;

// A camera whose pixel rectangle rounds to nothing (a sliver of a small
// screen) has no pixels to light: both deferred paths draw nothing and
// report nothing, frame after frame, while one pixel is still a view.
TEST_F(DeferredEmptyViewportTest, AViewportWithoutPixelsDrawsAndReportsNothing)
{
    struct Case
    {
        const char* what;
        int32_t path;
        RectInt viewport;
        bool draws;
    };
    const Case cases[] = {
        {"deferred shading, no width", 3, RectInt{0, 0, 0, 480}, false},
        {"deferred shading, nothing", 3, RectInt{0, 0, 0, 0}, false},
        {"light pre-pass, no height", 2, RectInt{0, 0, 640, 0}, false},
        {"deferred shading, one pixel", 3, RectInt{0, 0, 1, 1}, true},
        {"light pre-pass, one pixel", 2, RectInt{0, 0, 1, 1}, true},
    };
    AddRenderer("surface", Vector3f(0, 0, -5), m_Surfaces);
    AddRenderer("prepass", Vector3f(0, 0, -6), m_PrePass);
    AddLight(kLightDirectional, 10.0f);
    for (const Case& c : cases)
    {
        m_Camera->viewport = c.viewport;
        m_Log.Take();
        Render(c.path);
        EXPECT_EQ(m_Log.Take().size(), 0u) << c.what;
        EXPECT_EQ(!Entries("draw ").empty(), c.draws) << c.what;
    }
}
} // namespace
