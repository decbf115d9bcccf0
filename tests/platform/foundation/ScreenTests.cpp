/*
 * Runs the program-wide screen list through connecting and disconnecting and checks the
 * notifications that tell of each change. The main screen is built from the device profile, so a
 * changed profile is followed by ResetScreens() before the screen is read. Observers run inside
 * ConnectScreen() and DisconnectScreen(), after the list has changed, and get the screen as the
 * raw pointer in the notification's object. List, profile and notification center outlive a single
 * test, so the fixture rebuilds the list before each one and puts all three in order afterwards.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class Screens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = foundation::GetDeviceProfile();
        foundation::ResetScreens();
    }
    void TearDown() override
    {
        // Observers are registered under the fixture's address, so one call drops however many a
        // test added. Their lambdas refer to locals of the test body, which are gone by now; one
        // left registered would write to dead variables at the next notification.
        foundation::NotificationCenter::Default().RemoveObserver(this);
        // The profile goes back before the reset, because the reset takes the main screen from the
        // profile in force. In the other order the next user of the list would find this test's
        // screen.
        foundation::SetDeviceProfile(m_Saved);
        foundation::ResetScreens();
    }
    // Records each notification with the screen count the list had when it arrived.
    void Observe(std::vector<std::string>& heard)
    {
        // Adds two observers, one for each name. An entry reads like
        // "UIScreenDidConnectNotification 2", the count being taken during delivery, which is what
        // shows whether the list changed before or after the notification.
        for (const char* name :
             {foundation::kScreenDidConnectNotification, foundation::kScreenDidDisconnectNotification})
            foundation::NotificationCenter::Default().AddObserver(
                this, name,
                [&heard](const foundation::Notification& note)
                { heard.push_back(note.name + " " + std::to_string(foundation::GetScreens().size())); });
    }

    // Makes a new screen that is not in the list yet. It has two modes, and the order matters: the
    // first one, 1920 by 1080, is the preferred one. The empty optional leaves it without a native
    // scale.
    static std::shared_ptr<foundation::Screen> External()
    {
        return std::make_shared<foundation::Screen>(
            foundation::Rect{0, 0, 1920, 1080}, 1.0f, std::nullopt,
            std::vector<foundation::ScreenMode>{{1920, 1080}, {1280, 720}});
    }

private:
    foundation::DeviceProfile m_Saved;
};

TEST_F(Screens, TheMainScreenFollowsTheDeviceProfileAndAnswersTheNativeScaleFromEightOn)
{
    // 8.0 is the boundary itself, with one version below it that has no native scale and one above
    // it that has.
    const struct
    {
        const char* version;
        bool answersNativeScale;
    } cases[] = {{"7.1", false}, {"8.0", true}, {"9.3", true}};
    for (const auto& c : cases)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.systemVersion = c.version;
        profile.screenWidth = 320;
        profile.screenHeight = 568;
        profile.screenScale = 3.0f;
        foundation::SetDeviceProfile(profile);
        foundation::ResetScreens();
        const std::shared_ptr<foundation::Screen> main = foundation::GetMainScreen();
        ASSERT_EQ(foundation::GetScreens().size(), 1u);
        EXPECT_EQ(main->GetBounds(), (foundation::Rect{0, 0, 320, 568}));
        EXPECT_EQ(main->GetScale(), 3.0f);
        EXPECT_EQ(main->GetNativeScale().has_value(), c.answersNativeScale) << c.version;
        // Modes are in pixels and bounds in points: 320 * 3 = 960 and 568 * 3 = 1704.
        EXPECT_EQ(main->GetPreferredMode(), (foundation::ScreenMode{960, 1704}));
        EXPECT_EQ(main->GetCurrentMode(), main->GetPreferredMode());
    }
}

TEST_F(Screens, ConnectAndDisconnectChangeTheListBeforeTheirNotificationIsDeliveredSynchronously)
{
    std::vector<std::string> heard;
    Observe(heard);
    std::shared_ptr<foundation::Screen> external = External();
    EXPECT_EQ(external->GetPreferredMode(), (foundation::ScreenMode{1920, 1080})) << "the first mode";
    const void* connectedObject = nullptr;
    // A second observer for the same name under the same key. It joins the recorder and does not
    // replace it, as the connect entry in `heard` shows at the end.
    foundation::NotificationCenter::Default().AddObserver(this, foundation::kScreenDidConnectNotification,
                                                          [&](const foundation::Notification& note)
                                                          { connectedObject = note.object; });
    foundation::ConnectScreen(external);
    EXPECT_EQ(connectedObject, external.get());
    ASSERT_EQ(foundation::GetScreens().size(), 2u);
    EXPECT_EQ(foundation::GetScreens()[1], external);

    // The raw pointer names the screen to DisconnectScreen() and the weak one watches its life.
    // Neither keeps it alive, so after the reset below the list alone owns it.
    const foundation::Screen* raw = external.get();
    std::weak_ptr<foundation::Screen> watch = external;
    bool aliveWhileDelivered = false;
    foundation::NotificationCenter::Default().AddObserver(this, foundation::kScreenDidDisconnectNotification,
                                                          [&](const foundation::Notification&)
                                                          { aliveWhileDelivered = !watch.expired(); });
    connectedObject = nullptr;
    external.reset();
    EXPECT_TRUE(foundation::DisconnectScreen(raw));
    EXPECT_TRUE(aliveWhileDelivered) << "the list held the last reference";
    // Delivery still found the screen alive, but nothing holds on to it once the call has
    // returned.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(heard, (std::vector<std::string>{"UIScreenDidConnectNotification 2",
                                               "UIScreenDidDisconnectNotification 1"}));
}

TEST_F(Screens, TheMainScreenAndUnknownScreensCannotBeDisconnected)
{
    std::vector<std::string> heard;
    Observe(heard);
    const std::shared_ptr<foundation::Screen> stranger = External();
    // The main screen, a screen that was never connected and null are each turned down with false,
    // without a notification and without a change to the list.
    EXPECT_FALSE(foundation::DisconnectScreen(foundation::GetMainScreen().get()));
    EXPECT_FALSE(foundation::DisconnectScreen(stranger.get()));
    EXPECT_FALSE(foundation::DisconnectScreen(nullptr));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(foundation::GetScreens().size(), 1u);
}

TEST_F(Screens, AnObserverThatDisconnectsTheScreenBeingConnectedLeavesAConsistentList)
{
    std::vector<std::string> heard;
    Observe(heard);
    // Added after the recorder, so the recorder hears the connection first. The nested disconnect
    // then runs while ConnectScreen() is still delivering, which gives the entries 2 and then 1.
    foundation::NotificationCenter::Default().AddObserver(
        this, foundation::kScreenDidConnectNotification,
        [](const foundation::Notification& note)
        { foundation::DisconnectScreen(static_cast<const foundation::Screen*>(note.object)); });
    foundation::ConnectScreen(External());
    EXPECT_EQ(foundation::GetScreens().size(), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"UIScreenDidConnectNotification 2",
                                               "UIScreenDidDisconnectNotification 1"}));
}
} // namespace
