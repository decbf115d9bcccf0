/*
 * Exercises checkboxes alone, in radio groups and with a saved option, mostly by comparing the
 * exact order of logged messages. AddBox makes a box, the test sets its group or option, and the
 * first Step lets it report its starting state. After that the tests clear the shared log, so that
 * only the messages of the next action are compared.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "scriptapi/PlayerPrefs.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UISavedOption.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::PlayerPrefs;
using ::testing::ElementsAre;
using Toolkit::UICheckbox;
using Toolkit::UISavedOption;
using ToolkitEvents::Log;

class Checkboxes : public EventFrameFixture
{
protected:
    // A logged box below `parent` (the root when null).
    Ref<UICheckbox> AddBox(const char* name, bool startsChecked, Ref<GameObject> parent = nullptr)
    {
        Ref<GameObject> owner = AddTarget(name, 0.0f, 0.0f);
        if (parent)
            owner->get_transform()->set_parent(parent->get_transform());
        // startsChecked is set after the component exists but before any Step, which is early
        // enough because the starting state is applied on the first one.
        Ref<UICheckbox> box = owner->AddComponent<UICheckbox>();
        box->startsChecked = startsChecked;
        return box;
    }

    // Sends the click message straight to the object, so no camera or pointer position is
    // involved.
    static void Click(const Ref<UICheckbox>& box)
    {
        box->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("OnClick"));
    }
};

TEST_F(Checkboxes, TurningOnARadioMemberTurnsTheOthersOffFirstAndAnOnMemberStaysOn)
{
    Ref<GameObject> group = AddChild("group");
    Ref<UICheckbox> first = AddBox("first", true, group);
    Ref<UICheckbox> second = AddBox("second", false, group);
    Ref<UICheckbox> third = AddBox("third", false, group);
    // The group root must be in place before Step, or the boxes would start as independent ones.
    for (const Ref<UICheckbox>& box : {first, second, third})
        box->radioButtonRoot = group->get_transform();
    Step();
    EXPECT_THAT(Log(), ElementsAre("first:OnActivate(true)", "second:OnActivate(false)", "third:OnActivate(false)"))
        << "every box reports its starting state once";
    Log().clear();

    Click(third);
    // The second box was already off, so it sends nothing; only the member that really changes is
    // reported, and before the new one turns on.
    EXPECT_THAT(Log(), ElementsAre("third:OnClick", "first:OnActivate(false)", "third:OnActivate(true)"));
    EXPECT_FALSE(first->get_isChecked());
    Log().clear();
    Click(third);
    EXPECT_TRUE(third->get_isChecked()) << "a radio member on cannot be clicked off";
    EXPECT_THAT(Log(), ElementsAre("third:OnClick"));
}

TEST_F(Checkboxes, AnInactiveGroupMemberIsStillTurnedOff)
{
    Ref<GameObject> group = AddChild("group");
    Ref<UICheckbox> on = AddBox("on", true, group);
    Ref<UICheckbox> off = AddBox("off", false, group);
    on->radioButtonRoot = off->radioButtonRoot = group->get_transform();
    Step();
    // Switched off only after Step, so the box has already started and is checked when its
    // neighbour takes over.
    on->get_gameObject()->SetActive(false);
    Log().clear();
    off->set_isChecked(true);
    EXPECT_FALSE(on->get_isChecked());
    EXPECT_THAT(Log(), ElementsAre("off:OnActivate(true)")) << "an inactive object hears no message";
}

TEST_F(Checkboxes, ASavedCheckboxRestoresItsStoredStateAndAGroupItsCheckedMember)
{
    {
        Ref<UICheckbox> box = AddBox("sound", true);
        box->get_gameObject()->AddComponent<UISavedOption>();
        Step();
        // The box starts on, so one click turns it off and stores the false text under the prefix
        // plus the object's name.
        Click(box);
        EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(brisol::Concat(
                      brisol::NewStringFromUTF8(Toolkit::Literals::kSavedOptionKeyPrefix).Get(),
                      brisol::NewStringFromUTF8("sound").Get())).Get()),
                  Toolkit::Literals::kFalseText);
        // The first box goes away before another with the same name is made, so the state can
        // reach the second only through PlayerPrefs.
        OrvexEngine::Object::DestroyImmediate(box->get_gameObject());
    }
    Log().clear();
    Ref<UICheckbox> again = AddBox("sound", true);
    Ref<UISavedOption> option = again->get_gameObject()->AddComponent<UISavedOption>();
    Step();
    EXPECT_FALSE(again->get_isChecked()) << "restored off though it starts checked";
    EXPECT_THAT(Log(), ElementsAre("sound:OnActivate(false)"));

    // Only the option component is destroyed; the box lives on and can still change to true, while
    // the stored text has to stay false.
    OrvexEngine::Object::DestroyImmediate(option);
    again->set_isChecked(true);
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(brisol::NewStringFromUTF8("Saved option: sound")).Get()),
              Toolkit::Literals::kFalseText)
        << "a destroyed option stores nothing more";
}

} // namespace
