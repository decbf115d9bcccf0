#include "ScriptBehaviourTest.h"

#include "Runtime/Modules/IIMGUI.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace ScriptTest
{
// A script with OnGUI, which only the GUI module calls.
class Overlay : public Recorder
{
    BRISOL_CLASS(Overlay, Recorder)

public:
    void OnGUI() { Record("OnGUI"); }
};
BRISOL_REGISTER(Overlay, "Bilm", "Game")
void Overlay::Bind(brisol::ClassBuilder<Overlay>&) {}
} // namespace ScriptTest

namespace
{
using ScriptTest::Overlay;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kStrippedLine =
    "OnGUI function detected on MonoBehaviour, but not called, because IMGUI module is stripped.\n";

// A GUI module that keeps the components it is given and runs their OnGUI.
class RecordingGUIModule final : public IIMGUI
{
public:
    bool DoOnGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t, int32_t,
                 ScriptingMethodPtr onGUI, int32_t instanceID) override
    {
        calls.push_back(displayIndex);
        lastState = &objectState;
        auto* behaviour = dynamic_cast<MonoBehaviour*>(FindLiveObject(instanceID));
        brisol::InvokeDiscardingResult(*onGUI, behaviour->GetInstance(), nullptr);
        return true;
    }
    void AddGUIScript(GUIScriptListNode& node) override { components.PushBack(node); }
    ScriptingClassPtr GetGUIStyleClass() override { return nullptr; }
    int32_t GetGUITargetDisplayMask(ScriptingClassPtr) override { return 4; }

    GUIScriptList components;
    std::vector<int32_t> calls;
    ObjectGUIState* lastState = nullptr;
};

using MonoBehaviourGUITest = ScriptBehaviourTest;

class MonoBehaviourWithGUIModuleTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        SetIIMGUI(&module);
    }
    void TearDown() override
    {
        SetIIMGUI(nullptr);
        ScriptBehaviourTest::TearDown();
    }

    RecordingGUIModule module;
};

TEST_F(MonoBehaviourGUITest, WithoutTheGUIModuleAnOnGUIIsReportedAndNeverCalled)
{
    LogCapture log;
    GameObject& gameObject = MakeGameObject("Overlay");
    MonoBehaviour& behaviour = *AddScript<Overlay>(gameObject);
    EXPECT_THAT(log.TakeConsoleText(), HasSubstr(kStrippedLine));
    TakeCalls();
    EXPECT_FALSE(behaviour.DoGUI(1, 0, 0));
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(MonoBehaviourWithGUIModuleTest, AnOnGUIComponentJoinsTheModulesListWithItsDisplayMask)
{
    LogCapture log;
    GameObject& gameObject = MakeGameObject("Overlay");
    MonoBehaviour& behaviour = *AddScript<Overlay>(gameObject);
    EXPECT_THAT(log.TakeConsoleText(), Not(HasSubstr("IMGUI module is stripped")));
    ASSERT_EQ(module.components.Front()->GetOwner(), &behaviour);
    EXPECT_EQ(behaviour.GetGUIDisplayMask(), 4);
    TakeCalls();

    EXPECT_TRUE(behaviour.DoGUI(1, 0, 2));
    EXPECT_THAT(TakeCalls(), ElementsAre("Overlay.Start", "Overlay.OnGUI")) << "the pending Start runs first";
    EXPECT_THAT(module.calls, ElementsAre(2));
    EXPECT_EQ(module.lastState, &behaviour.GetObjectGUIState());

    behaviour.SetEnabled(false);
    EXPECT_TRUE(module.components.IsEmpty()) << "a disabled component leaves the list";
    EXPECT_FALSE(behaviour.DoGUI(1, 0, 2));
}
} // namespace
