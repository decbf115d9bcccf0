/*
 * Runs a fader over a group with two child widgets and checks their alpha, their visibility and
 * their buttons. The fader takes its starting state in its first frame, so each test runs one
 * frame before changing anything. After that, each change of alpha needs a frame to take effect.
 */
#include "tests/support/FrameFixture.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UIWidget.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using Toolkit::UIPanelAlpha;
using Toolkit::UIWidget;

constexpr double kFrameSeconds = 0.05;

class FaderOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The classes are registered before the base fixture starts and before any object is made
        // from them.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        FrameFixture::SetUp();
        group = brisol::New<GameObject>(brisol::NewStringFromUTF8("group"));
        first = Child("first")->AddComponent<UIWidget>();
        second = Child("second")->AddComponent<UIWidget>();
        // A start other than 1 shows whether the fader scales a widget's own alpha or overwrites
        // it.
        second->set_alpha(0.5f);
    }
    void TearDown() override
    {
        // The references are dropped while the runtime is still up; class statics and the base
        // fixture go after them.
        first = nullptr;
        second = nullptr;
        group = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    Ref<GameObject> Child(const char* name)
    {
        Ref<GameObject> child = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        child->get_transform()->set_parent(group->get_transform());
        return child;
    }

    Ref<GameObject> group;
    Ref<UIWidget> first;
    Ref<UIWidget> second;
};

// The level is 0 when hidden, 1 while fading and 2 when opaque. Scaling works from the starting
// alpha, not the current one: 0.5 * 0.5 = 0.25 for the second widget, and a full 0.5 again at the
// end.
TEST_F(FaderOnTheLoop, ScalesEachWidgetsStartingAlphaAndHidesTheChildrenAtZero)
{
    Ref<UIPanelAlpha> fader = group->AddComponent<UIPanelAlpha>();
    Frame(kFrameSeconds);
    fader->alpha = 0.5f;
    Frame(kFrameSeconds);
    EXPECT_EQ(first->get_alpha(), 0.5f);
    EXPECT_EQ(second->get_alpha(), 0.25f);
    EXPECT_EQ(fader->level, 1);

    fader->alpha = 0.0f;
    Frame(kFrameSeconds);
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(fader->level, 0);

    fader->alpha = 1.2f;
    Frame(kFrameSeconds);
    EXPECT_EQ(fader->alpha, 1.0f) << "clamped";
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(fader->level, 2) << "0 to 1 in one step passes through fading to opaque";
    EXPECT_EQ(second->get_alpha(), 0.5f);
}

TEST_F(FaderOnTheLoop, WithoutWidgetsTheFaderSwitchesItselfOff)
{
    Ref<GameObject> empty = brisol::New<GameObject>(brisol::NewStringFromUTF8("empty"));
    Ref<UIPanelAlpha> fader = empty->AddComponent<UIPanelAlpha>();
    Frame(kFrameSeconds);
    EXPECT_FALSE(fader->get_enabled());
}

TEST_F(FaderOnTheLoop, MessageButtonsItSwitchedOffWhileFadingAreOnAgainWhenOpaque)
{
    Ref<Toolkit::UIButtonMessage> button = first->get_gameObject()->AddComponent<Toolkit::UIButtonMessage>();
    Ref<Toolkit::UIButtonMessage> offByOthers = second->get_gameObject()->AddComponent<Toolkit::UIButtonMessage>();
    // Switched off before the fader's first frame, so the fader must not count it among the
    // buttons it turned off itself.
    offByOthers->set_enabled(false);
    Ref<UIPanelAlpha> fader = group->AddComponent<UIPanelAlpha>();
    Frame(kFrameSeconds);
    fader->alpha = 0.5f;
    Frame(kFrameSeconds);
    EXPECT_FALSE(button->get_enabled()) << "a fading group does not react";
    // The way back leads through 0, where the children are inactive, so the fader has to remember
    // its buttons across that too.
    fader->alpha = 0.0f;
    Frame(kFrameSeconds);
    fader->alpha = 1.0f;
    Frame(kFrameSeconds);
    EXPECT_TRUE(button->get_enabled());
    EXPECT_FALSE(offByOthers->get_enabled());
}

} // namespace
