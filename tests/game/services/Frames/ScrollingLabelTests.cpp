/*
 * Checks when a text scrolls, how far and how fast, on a label component run frame by frame under
 * a chosen device language. The character limit and width follow that language, so each test
 * starts its own label through StartLabel and then sets texts on it. ScrollTime carries the
 * verdict: negative while the text stands still, 0 when a pass is about to begin.
 */
#include "game/services/ScrollingLabel.h"
#include "platform/foundation/DeviceProfile.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/ToolkitClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using Game::ScrollingLabel;

class ScrollingLabelTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        Toolkit::RegisterToolkitClasses();
        GameFrameTest::SetUp();
        m_SavedProfile = foundation::GetDeviceProfile();
    }
    void TearDown() override
    {
        // The profile lives outside the fixture, so a language left behind would change the limits
        // for later tests.
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    Ref<ScrollingLabel> StartLabel(const char* deviceLanguage)
    {
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.languages = {deviceLanguage};
        foundation::SetDeviceProfile(profile);
        Ref<OrvexEngine::GameObject> holder = Make("Marquee");
        Ref<ScrollingLabel> label = holder->AddComponent<ScrollingLabel>();
        label->Label = holder->AddComponent<Toolkit::UIGameLabel>();
        Frame(0.02);
        return label;
    }

    foundation::DeviceProfile m_SavedProfile;
};

TEST_F(ScrollingLabelTest, ATextLongerThanTheLimitScrollsInPassesOfItsWidth)
{
    Ref<ScrollingLabel> label = StartLabel("en");
    label->set_Text(Text("  0123456789 "));
    // A pass runs from 420 to -420, 840 units in 5.6 seconds, which makes 150 units a second.
    EXPECT_FLOAT_EQ(label->StartX, 420.0f);
    EXPECT_FLOAT_EQ(label->EndX, -420.0f);
    EXPECT_FLOAT_EQ(label->PassDuration, 5.6f);
    EXPECT_LT(label->ScrollTime, 0.0f);

    label->set_Text(Text(std::string(40, 'a')));
    EXPECT_LT(label->ScrollTime, 0.0f) << "exactly the limit stays still";
    label->set_Text(Text(std::string(41, 'a')));
    EXPECT_EQ(label->ScrollTime, 0.0f);
    Frame(0.25);
    EXPECT_LT(label->get_transform()->get_localPosition().x, label->StartX);
}

TEST_F(ScrollingLabelTest, WideGlyphLanguagesAllowFewerWiderCharacters)
{
    Ref<ScrollingLabel> label = StartLabel("ja-JP");
    label->set_Text(Text("short"));
    EXPECT_EQ(label->MaxChars, 22);
    EXPECT_FLOAT_EQ(label->CharWidth, 48.0f);
    // One character past the limit of 22; the same text stays still under "en", where 40 still
    // fit.
    label->set_Text(Text(std::string(23, 'a')));
    EXPECT_EQ(label->ScrollTime, 0.0f);
}
} // namespace
