#include "game/services/OpenUrlPrompt.h"
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "game/pluginbridges/utility/UtilixManager.h"
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/pluginbridges/utility/UtilityMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::OpenUrlPrompt;

class OpenUrlPromptTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_Messages.emplace();
        Make("UtilixManager")->AddComponent<Game::UtilixManager>();
        m_OpenedBefore = Opened().size();
    }
    void TearDown() override
    {
        m_Messages.reset();
        GameFrameTest::TearDown();
    }

    std::optional<UtilityMessagesScope> m_Messages;

    static const std::vector<std::string>& Opened()
    {
        return foundation::Application::Shared().GetOpenedURLs();
    }
    std::vector<std::string> OpenedSince() const
    {
        return std::vector<std::string>(Opened().begin() + static_cast<std::ptrdiff_t>(m_OpenedBefore),
                                        Opened().end());
    }

    // The prompt on an object of that name, started.
    Ref<OpenUrlPrompt> PromptOn(const char* name)
    {
        const Ref<OpenUrlPrompt> prompt = Make(name)->AddComponent<OpenUrlPrompt>();
        Frame(0.02);
        return prompt;
    }

    // A button of the alert on screen pressed, and its answer delivered.
    void Press(const std::string& title)
    {
        ASSERT_TRUE(foundation::PressAlertButton(title)) << title;
        Frame(0.02);
    }

    size_t m_OpenedBefore = 0;
};

// Each destination's object asks with its own address; confirming opens
// it once, and a later alert's answer reaches it no more.
TEST_F(OpenUrlPromptTest, EachDestinationsObjectOpensItsAddressOnceWhenConfirmed)
{
    for (const OpenUrlPrompt::Destination& destination : OpenUrlPrompt::kDestinations)
    {
        m_OpenedBefore = Opened().size();
        const Ref<OpenUrlPrompt> prompt = PromptOn(destination.objectName);
        const foundation::AlertView* shown = foundation::GetShownAlert();
        ASSERT_NE(shown, nullptr) << destination.objectName;
        EXPECT_EQ(shown->title, OpenUrlPrompt::kAlertTitle);
        EXPECT_EQ(shown->buttons,
                  (std::vector<std::string>{OpenUrlPrompt::kConfirmTitle, OpenUrlPrompt::kDismissTitle}));
        Press(OpenUrlPrompt::kConfirmTitle);
        EXPECT_EQ(OpenedSince(), std::vector<std::string>{destination.defaultUrl});
        EXPECT_TRUE(prompt->url.IsNull());

        Game::UtilixBinding::ShowAlertWithButtons(Text("Other"), Text(""), Text(OpenUrlPrompt::kConfirmTitle),
                                                  Text(""));
        Press(OpenUrlPrompt::kConfirmTitle);
        EXPECT_EQ(OpenedSince().size(), 1u) << "answered once";
    }
}

TEST_F(OpenUrlPromptTest, TheSecondButtonOpensNothingAndClearsTheAddress)
{
    const Ref<OpenUrlPrompt> prompt = PromptOn("SupportLink");
    Press(OpenUrlPrompt::kDismissTitle);
    EXPECT_TRUE(OpenedSince().empty());
    EXPECT_TRUE(prompt->url.IsNull());
}

// Names match exactly: another name, or the same in another case, asks
// nothing; its handler still takes the next answer of another alert, once,
// and opens nothing.
TEST_F(OpenUrlPromptTest, AnUnlistedNameAsksNothingAndOnlyEndsOnAnotherAlertsAnswer)
{
    for (const char* name : {"websitelink", "WebsiteLink ", "Elsewhere"})
    {
        const Ref<OpenUrlPrompt> prompt = PromptOn(name);
        EXPECT_EQ(foundation::GetShownAlert(), nullptr) << name;
        EXPECT_TRUE(prompt->url.IsNull());
    }
    Game::UtilixBinding::ShowAlertWithButtons(Text("Other"), Text(""), Text(OpenUrlPrompt::kConfirmTitle),
                                              Text(""));
    Press(OpenUrlPrompt::kConfirmTitle);
    EXPECT_TRUE(OpenedSince().empty());
}

// The address is a setting; without it the fixed default holds.
TEST_F(OpenUrlPromptTest, TheAddressIsTakenFromTheSettings)
{
    Game::GameConfig::SetString(OpenUrlPrompt::kDestinations[2].urlKey, "https://elsewhere.example/p", 5);
    PromptOn(OpenUrlPrompt::kDestinations[2].objectName);
    Press(OpenUrlPrompt::kConfirmTitle);
    EXPECT_EQ(OpenedSince(), std::vector<std::string>{"https://elsewhere.example/p"});
}

// Several prompts in one scene: the alert's event names only the pressed
// title, so the first confirming answer ends every waiting prompt, each
// opening its own address, and the alerts queued behind answer nothing.
TEST_F(OpenUrlPromptTest, OneConfirmingAnswerEndsEveryWaitingPromptEachWithItsOwnAddress)
{
    const Ref<OpenUrlPrompt> website = PromptOn("WebsiteLink");
    const Ref<OpenUrlPrompt> credits = PromptOn("CreditsLink");
    Press(OpenUrlPrompt::kConfirmTitle);
    EXPECT_TRUE(website->url.IsNull());
    EXPECT_TRUE(credits->url.IsNull());
    const std::vector<std::string> opened = OpenedSince();
    EXPECT_EQ(opened, (std::vector<std::string>{OpenUrlPrompt::kDestinations[0].defaultUrl,
                                                OpenUrlPrompt::kDestinations[3].defaultUrl}));
    Press(OpenUrlPrompt::kConfirmTitle);
    EXPECT_EQ(OpenedSince().size(), 2u);
}
} // namespace
