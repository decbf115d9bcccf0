#include "game/services/LinkPanel.h"
#include "platform/foundation/Application.h"
#include "tests/game/hud/console/ConsoleFrameFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::LinkPanel;

class LinkPanelTest : public ConsoleFrameTest
{
protected:
    void SetUp() override
    {
        ConsoleFrameTest::SetUp();
        // Without a font a button is as tall as its padding.
        m_Skin->get_button()->set_padding(brisol::New<OrvexEngine::RectOffset>(
            kButtonPadding, kButtonPadding, kButtonPadding, kButtonPadding));
        m_Before = Opened().size();
        Make("Links")->AddComponent<LinkPanel>();
        Step();
    }

    static const std::vector<std::string>& Opened()
    {
        return foundation::Application::Shared().GetOpenedURLs();
    }
    std::vector<std::string> OpenedSince() const
    {
        return std::vector<std::string>(Opened().begin() + static_cast<std::ptrdiff_t>(m_Before),
                                        Opened().end());
    }

    struct Point
    {
        float x, y;
    };
    // The first point of a coarse grid over the panel's corner that a
    // control takes a press at: the panel's one button.
    std::optional<Point> FindButton()
    {
        for (float y = 2.0f; y < 120.0f; y += 4.0f)
            for (float x = 2.0f; x < 400.0f; x += 8.0f)
                if (PressTaken(x, y))
                    return Point{x, y};
        return std::nullopt;
    }

    size_t m_Before = 0;
};

// The button opens the address once per click; a press the button does
// not take opens nothing.
TEST_F(LinkPanelTest, EachClickOnTheButtonOpensTheAddressOnce)
{
    const std::optional<Point> button = FindButton();
    ASSERT_TRUE(button.has_value());
    EXPECT_TRUE(OpenedSince().empty()) << "pressing without releasing on it opens nothing";
    Click(button->x, button->y);
    EXPECT_EQ(OpenedSince(), std::vector<std::string>{LinkPanel::kDefaultUrl});
    Click(button->x, button->y);
    EXPECT_EQ(OpenedSince().size(), 2u);
    Click(900.0f, 700.0f);
    EXPECT_EQ(OpenedSince().size(), 2u) << "a click away from the panel";
}

TEST_F(LinkPanelTest, TheAddressIsASetting)
{
    Game::GameConfig::SetString(LinkPanel::kUrlKey, "https://elsewhere.example/", 5);
    const std::optional<Point> button = FindButton();
    ASSERT_TRUE(button.has_value());
    Click(button->x, button->y);
    EXPECT_EQ(OpenedSince(), std::vector<std::string>{"https://elsewhere.example/"});
}
} // namespace
