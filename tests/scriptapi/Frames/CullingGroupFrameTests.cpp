/*
 * Checks the path of a culling result from the native update to a script handler.
 * UpdateCullingGroups compares each sphere with the view's planes and passes the changes to
 * SendCullingGroupEventsToScript, which finds the script group through its handle and calls
 * onStateChanged. The handler copies each record into a plain list that the test compares as a
 * whole.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Lighting/CullingGroupUpdate.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "scriptapi/CullingGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Seen
{
    int32_t index;
    uint8_t previous;
    uint8_t current;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The engine's change records reach a script group's handler through the
// core classes' SendEvents, laid out as the script's record reads them.
class CullingGroupEventsToScripts : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        GetMonoManager()->SetAssemblyNames({"OrvexEngine.dll"});
        GetMonoManager()->AwakeFromLoad(kDidLoadFromDisk);
        ReleaseCoreScriptingClasses();
    }
    void TearDown() override
    {
        ReleaseCoreScriptingClasses();
        FrameFixture::TearDown();
    }
};

TEST_F(CullingGroupEventsToScripts, EachChangedSphereReachesTheHandlerWithItsStates)
{
    // The closure keeps a pointer to this list, so it is declared before the script group and
    // outlives it.
    std::vector<Seen> seen;
    brisol::Ref<OrvexEngine::CullingGroup> script = brisol::New<OrvexEngine::CullingGroup>();
    script->onStateChanged = brisol::MakeClosure<OrvexEngine::StateChangedHandler>(
        [](std::vector<Seen>* into, OrvexEngine::CullingGroupEvent record) {
            into->push_back({record.m_Index, record.m_PrevState, record.m_ThisState});
        },
        &seen);

    // x >= 0 is in view.
    const Plane rightHalf{Vector3f(1.0f, 0.0f, 0.0f), 0.0f};
    const Sphere spheres[] = {{Vector3f(-5, 0, 0), 1}, {Vector3f(5, 0, 0), 1}, {Vector3f(-5, 0, 0), 1}};
    CullingGroupList list;
    auto* group = new CullingGroup();
    group->scriptObject = ScriptingGCHandleNew(script.Get());
    // The same number is given to the view below, which makes the update apply to this group.
    group->targetCamera = 3;
    group->SetSpheres(spheres, 3);
    // Sphere 0 is outside and was outside, so it gives no event. Sphere 1 comes into view (0x00 to
    // 0x80) and sphere 2 leaves it (0x80 to 0x00).
    group->state = {0x00, 0x00, 0x80};
    group->previousState = {0x00, 0x00, 0x80};
    list.Add(group);
    UpdateCullingGroups(list, CullingGroupView{3, &rightHalf, 1}, &SendCullingGroupEventsToScript);

    EXPECT_EQ(seen, (std::vector<Seen>{{1, 0x00, 0x80}, {2, 0x80, 0x00}}));
}
} // namespace
