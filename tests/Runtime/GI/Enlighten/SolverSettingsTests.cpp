/*
 * Runs one solver record through a chain of updates and checks which of them are sent to the kit's
 * update manager. Update answers true on the first call, on a forced one, and when one of three
 * scene values differs from what was last sent. Solver and scene carry over between steps, so the
 * order matters.
 */
#include "Runtime/GI/Enlighten/GISolverSettings.h"
#include "Runtime/Lighting/GISettings.h"
#include "platform/gikit/UpdateManager.h"

#include <gtest/gtest.h>

#include <functional>

TEST(GISolverSettings, SendsOnlyWhenForcedOrWhenTheScenesValuesChanged)
{
    gikit::MultithreadCpuUpdateManager manager{gikit::UpdateManagerProperties{}};
    GISolverSettings solver;
    GISettings scene;
    scene.m_BounceScale = 1.5f;
    scene.m_IndirectOutputScale = 2.0f;
    scene.m_TemporalCoherenceThreshold = 0.5f;

    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool force;
        bool sent;
    };
    // Each row is measured against what the rows above it left behind. After the last one all
    // three values stand at 1.0, which the null check below relies on.
    const Step steps[] = {
        {"never sent", [] {}, false, true},
        {"unchanged", [] {}, false, false},
        {"forced", [] {}, true, true},
        {"bounce", [&] { scene.m_BounceScale = 1.0f; }, false, true},
        {"indirect", [&] { scene.m_IndirectOutputScale = 1.0f; }, false, true},
        {"temporal coherence", [&] { scene.m_TemporalCoherenceThreshold = 1.0f; }, false, true},
        {"albedo boost is not the solver's", [&] { scene.m_AlbedoBoost = 3.0f; }, false, false},
    };
    for (const Step& step : steps)
    {
        step.change();
        EXPECT_EQ(solver.Update(&scene, step.force, manager), step.sent) << step.what;
    }
    const gikit::SolverSettings& record = solver.GetRecord();
    EXPECT_EQ(record.mode, 2);
    EXPECT_EQ(record.convergenceRate, 0.2f);
    EXPECT_EQ(record.validityScale, 1.0f) << "the kit refuses a record without it";

    // Without GI settings the three values are 1.0, as the scene's are now.
    EXPECT_FALSE(solver.Update(nullptr, false, manager));
    // Moving off 1.0 first gives the null update after it a change to send.
    scene.m_BounceScale = 0.25f;
    EXPECT_TRUE(solver.Update(&scene, false, manager));
    EXPECT_TRUE(solver.Update(nullptr, false, manager));
    EXPECT_EQ(solver.GetRecord().bounceScale, 1.0f);
    manager.Flush();
}
