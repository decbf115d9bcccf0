/*
 * Checks that a scroll bar clamps and reports its value, places its thumb and hides its sprites.
 * MakeBar builds a track and a thumb under one owner and connects a counter to onChange. The tests
 * then set values and compare the thumb's transform after a Step or ForceUpdate. The counter is
 * shared by all bars, so expected counts hold from its last reset.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "platform/brisol/Delegate.h"
#include "toolkit/UIScrollBar.h"

#include <gmock/gmock.h>

#include <limits>

namespace ToolkitScrollBars
{

// A function-local static gives ChangeCounter and the tests one counter. It outlives a single
// test, which is why MakeBar sets it to zero.
int& Changes()
{
    static int changes = 0;
    return changes;
}

class ChangeCounter : public brisol::Object
{
    BRISOL_CLASS(ChangeCounter, brisol::Object)

public:
    void Changed(brisol::Ref<Toolkit::UIScrollBar>) { ++Changes(); }
};

BRISOL_REGISTER_NAMED(ChangeCounter, "Bilm", "Game", "ToolkitScrollBarChangeCounter")
void ChangeCounter::Bind(brisol::ClassBuilder<ChangeCounter>& c)
{
    c.Method<&ChangeCounter::Changed>("Changed");
}

} // namespace ToolkitScrollBars

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Toolkit::UIScrollBar;
using Toolkit::UISprite;
using ToolkitScrollBars::Changes;

class ScrollBars : public EventFrameFixture
{
protected:
    void RegisterTestClasses() override
    {
        EventFrameFixture::RegisterTestClasses();
        brisol::RegisterClasses<ToolkitScrollBars::ChangeCounter>();
    }

    // A bar whose track is `width` x `height` pixels, sprites without
    // borders.
    Ref<UIScrollBar> MakeBar(float width, float height)
    {
        Ref<GameObject> owner = AddChild("bar");
        Ref<GameObject> track = brisol::New<GameObject>(brisol::NewStringFromUTF8("track"));
        Ref<GameObject> thumb = brisol::New<GameObject>(brisol::NewStringFromUTF8("thumb"));
        track->get_transform()->set_parent(owner->get_transform());
        thumb->get_transform()->set_parent(owner->get_transform());
        track->get_transform()->set_localScale(Vector3(width, height, 1.0f));
        Ref<UIScrollBar> bar = owner->AddComponent<UIScrollBar>();
        bar->set_background(track->AddComponent<UISprite>());
        bar->set_foreground(thumb->AddComponent<UISprite>());
        // Reset and connected after the sprites are set, so building the bar leaves the count at
        // zero.
        Changes() = 0;
        bar->onChange = brisol::MakeDelegate<Toolkit::UIScrollBarChangeHandler, &ToolkitScrollBars::ChangeCounter::Changed>(
            brisol::New<ToolkitScrollBars::ChangeCounter>());
        return bar;
    }
};

TEST_F(ScrollBars, ValuesAreClampedAndReportedOnceAndTheThumbShowsSizeAndPlace)
{
    Ref<UIScrollBar> bar = MakeBar(200.0f, 20.0f);
    // 1.5 is clamped to 1 and reported. The 1 that follows equals the stored value, so it must not
    // be reported again.
    bar->set_scrollValue(1.5f);
    bar->set_scrollValue(1.0f);
    EXPECT_EQ(bar->get_scrollValue(), 1.0f);
    EXPECT_EQ(Changes(), 1) << "the same clamped value is no change";
    bar->set_barSize(0.25f);
    bar->set_scrollValue(0.5f);
    Step();
    Ref<OrvexEngine::Transform> thumb = bar->get_foreground()->get_transform();
    // A size of 0.25 makes the thumb 0.25 x 200 = 50 pixels long and leaves 150 free; a value of
    // 0.5 puts it at 75.
    EXPECT_FLOAT_EQ(thumb->get_localScale().x, 50.0f);
    EXPECT_FLOAT_EQ(thumb->get_localPosition().x, 75.0f) << "half of the 150 free pixels";

    // Turning the bar swaps the track's sides from 200 x 20 to 20 x 200. Positions run downwards
    // from 0, so the inverted 0 lies at the far end of the 150 free pixels.
    bar->set_direction(1);
    bar->set_inverted(true);
    bar->set_scrollValue(0.0f);
    bar->ForceUpdate();
    EXPECT_EQ(bar->get_background()->get_transform()->get_localScale().y, 200.0f) << "the track turned upright";
    EXPECT_FLOAT_EQ(thumb->get_localPosition().y, -150.0f) << "inverted, 0 puts the thumb at the bottom";
}

TEST_F(ScrollBars, ANotANumberValueOrSizeIsIgnored)
{
    Ref<UIScrollBar> bar = MakeBar(200.0f, 20.0f);
    bar->set_barSize(0.25f);
    bar->set_scrollValue(0.5f);
    // The valid settings above may have been reported, so counting starts afresh here.
    Changes() = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal even to itself, so a plain test for a changed value would accept it and
    // report it each time. The thumb's place is checked too, because a stored NaN would spread
    // into its transform.
    bar->set_scrollValue(nan);
    bar->set_barSize(nan);
    bar->set_scrollValue(nan);
    EXPECT_EQ(bar->get_scrollValue(), 0.5f);
    EXPECT_EQ(bar->get_barSize(), 0.25f);
    EXPECT_EQ(Changes(), 0);
    Step();
    EXPECT_FLOAT_EQ(bar->get_foreground()->get_transform()->get_localPosition().x, 75.0f);
}

TEST_F(ScrollBars, AlphaZeroHidesBothSpritesAndAnyVisibleAlphaShowsThem)
{
    Ref<UIScrollBar> bar = MakeBar(200.0f, 20.0f);
    Step();
    bar->set_alpha(0.0f);
    EXPECT_FALSE(bar->get_background()->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(bar->get_foreground()->get_gameObject()->get_activeSelf());
    // Even a barely visible alpha must switch the objects back on, not just change their colour.
    bar->set_alpha(0.01f);
    EXPECT_TRUE(bar->get_foreground()->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(bar->get_alpha(), 0.01f);
}

} // namespace
