#include "GUIFrameFixture.h"

#include "scriptapi/Event.h"
#include "scriptapi/GUIUtility.h"

#include <gmock/gmock.h>

namespace
{
using GUIFrame::Panel;
using GUIFrame::TakeSeen;
using OrvexEngine::FocusType;
using OrvexEngine::GUIUtility;
using ::testing::ElementsAre;

// An OnGUI that destroys its own component or game object and goes on
// handing out control ids: the ids' memory must outlive the component for
// the rest of the call, and the component gets no further calls.
TEST_F(GUIFrameTest, AnOnGUIThatDestroysItsOwnerGoesOnSafelyAndIsNotCalledAgain)
{
    for (const bool wholeObject : {false, true})
    {
        SCOPED_TRACE(wholeObject ? "game object" : "component");
        std::vector<int32_t> idsAfter;
        AddPanel("doomed",
                 [&](Panel& self)
                 {
                     GUIUtility::GetControlID(1, FocusType::Keyboard);
                     if (wholeObject)
                         OrvexEngine::Object::DestroyImmediate(self.get_gameObject());
                     else
                         OrvexEngine::Object::DestroyImmediate(brisol::Ref<Panel>(&self));
                     for (int32_t hint = 0; hint < 64; ++hint)
                         idsAfter.push_back(GUIUtility::GetControlID(hint, FocusType::Keyboard));
                 });
        brisol::Ref<Panel> bystander =
            AddPanel("bystander", [](Panel&) { GUIUtility::GetControlID(2, FocusType::Keyboard); });
        Step();
        Step();
        EXPECT_THAT(TakeSeen(), ElementsAre("doomed:Layout", "bystander:Layout", "bystander:Repaint",
                                            "bystander:Layout", "bystander:Repaint"));
        EXPECT_EQ(idsAfter.size(), 64u);
        OrvexEngine::Object::DestroyImmediate(bystander->get_gameObject());
    }
}
} // namespace
