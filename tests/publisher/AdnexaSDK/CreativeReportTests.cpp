/*
 * Checks the creative report, in which a zig-zag drawn over an ad with one finger opens a mail
 * about that ad. The first tests drive the gesture recognizer and the alert manager on plain
 * views. The others load a whole banner with ShownBanner, draw on it with DrawStrokes and fetch
 * the mail with OpenMail, which turns the main loop because the mail screen is not looked for in
 * the same turn as the touch. Arming is the state they share: a sent mail or a device without mail
 * uses it up, a cancelled mail does not.
 */
#include "platform/foundation/Button.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/MailComposer.h"
#include "platform/foundation/Touch.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertGestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertManager.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "tests/publisher/AdnexaSDK/HtmlCreativeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// One finger: down at (x0, y), then strokes to each x in turn, 10 points a
// move, with `drift` added to y from the third stroke on; lifted at the end.
void DrawStrokes(foundation::View& view, float x0, float y, const std::vector<float>& turns, float drift = 0)
{
    foundation::PointerFinger finger;
    double time = 1.0;
    finger.Press(&view, {x0, y}, time);
    float x = x0;
    for (size_t stroke = 0; stroke < turns.size(); ++stroke)
    {
        // Moves are whole steps of 10, so a target should lie a multiple of 10 from the last one
        // or the finger passes it. From 20 to 110 gives nine moves, 90 points. A target equal to
        // the current x gives no move at all.
        const float target = turns[stroke];
        const float step = target > x ? 10.0f : -10.0f;
        // The first two strokes stay at y, which gives the recognizer a level to measure the drift
        // of the later pairs against.
        const float strokeY = stroke >= 2 ? y + drift : y;
        while ((step > 0 && x < target) || (step < 0 && x > target))
        {
            x += step;
            finger.Move({x, strokeY}, time += 0.01);
        }
    }
    finger.Release({x, y}, time + 0.01);
}

// Each pair goes right and then back left, so the finger should start at `left` for the first
// stroke to have full length. Four pairs between 20 and 140 are eight strokes of 120 points each.
std::vector<float> ZigZags(int pairs, float left, float right)
{
    std::vector<float> turns;
    for (int pair = 0; pair < pairs; ++pair)
    {
        turns.push_back(right);
        turns.push_back(left);
    }
    return turns;
}

class CreativeReportTest : public HtmlCreativeTest
{
protected:
    // The profile is saved first because SetCanSendMail changes it for the whole process.
    CreativeReportTest() : m_Saved(foundation::GetDeviceProfile()) { adnexa::MPStartAdLibrary(); }
    ~CreativeReportTest() override { foundation::SetDeviceProfile(m_Saved); }

    // A banner agent on screen, its creative report armed.
    std::shared_ptr<adnexa::MPAdWebViewAgent>
    ShownBanner(std::vector<std::pair<std::string, std::string>> fields = {})
    {
        // Appended after the caller's fields, so each banner loads as HTML whatever else a test
        // configures. The markup below is fixed, and the report's third attachment is compared
        // with it.
        fields.emplace_back("X-Adtype", "html");
        auto agent = adnexa::MPInstanceProvider::sharedProvider().buildMPAdWebViewAgentWithAdWebViewFrame(
            {0, 0, 320, 50}, owner);
        agent->loadConfiguration(Configuration(fields, "<p>creative</p>"));
        root->view->AddSubview(agent->view());
        Turns(3);
        return agent;
    }
    // Gives null both when nothing is presented and when the presented controller is not a mail
    // screen, so a null result means only that no mail is open.
    std::shared_ptr<foundation::MailComposer> OpenMail()
    {
        Turns(2);
        return std::dynamic_pointer_cast<foundation::MailComposer>(root->PresentedViewController());
    }
    static void SetCanSendMail(bool can)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.canSendMail = can;
        foundation::SetDeviceProfile(profile);
    }

private:
    foundation::DeviceProfile m_Saved;
};

TEST_F(CreativeReportTest, FourRightLeftPairsInOneTouchFireTheGestureOnceAndAnythingLessDoesNot)
{
    struct Case
    {
        const char* name;
        std::vector<float> turns;
        float drift;
        int fired;
    };
    // Strokes must reach 100 points, set below. In the turned-back case the third stroke runs from
    // 20 to 100, only 80 points, which leaves three full pairs out of four. The strokes to 110
    // cover 90 points, one move too few. A drift of 50 points still passes and 51 does not, and a
    // fifth pair in the same touch does not fire again.
    const Case cases[] = {
        {"three pairs", ZigZags(3, 20, 140), 0, 0},
        {"four pairs", ZigZags(4, 20, 140), 0, 1},
        {"five pairs", ZigZags(5, 20, 140), 0, 1},
        {"four pairs drifting 51 points", ZigZags(4, 20, 140), 51, 0},
        {"four pairs drifting 50 points", ZigZags(4, 20, 140), 50, 1},
        {"a stroke turned back short", {140, 20, 100, 20, 140, 20, 140, 20}, 0, 0},
        {"strokes one point short", ZigZags(4, 20, 110), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own view and recognizer, so no count carries over. The height of 300
        // keeps the drifted strokes, at y = 151 at most, inside the view.
        const auto ad = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 300});
        window->AddSubview(ad);
        const auto recognizer = std::make_shared<adnexa::MPAdAlertGestureRecognizer>();
        int fired = 0;
        recognizer->AddAction(nullptr, [&fired](foundation::GestureRecognizer&) { ++fired; });
        ad->AddGestureRecognizer(recognizer);
        // Nothing arms this recognizer, so the stroke length that arming would derive from the
        // ad's width is set by hand.
        recognizer->setMinTrackedDistanceForZigZag(100);
        DrawStrokes(*ad, 20, 100, c.turns, c.drift);
        EXPECT_EQ(fired, c.fired);
        // The count is back at zero once the finger is lifted, whether the gesture fired or not.
        EXPECT_EQ(recognizer->curNumZigZags(), 0);
        ad->RemoveFromSuperview();
    }
}

// A second finger going down fails the gesture for the rest of the touches,
// however well the first one zig-zags afterwards.
TEST_F(CreativeReportTest, ASecondFingerFailsTheGestureAtOnce)
{
    const auto ad = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 300});
    window->AddSubview(ad);
    const auto recognizer = std::make_shared<adnexa::MPAdAlertGestureRecognizer>();
    int fired = 0;
    recognizer->AddAction(nullptr, [&fired](foundation::GestureRecognizer&) { ++fired; });
    ad->AddGestureRecognizer(recognizer);

    // The touches are built by hand because DrawStrokes moves a single finger. In each event the
    // first list holds the touches that changed and the second all those taking part.
    foundation::Touch first{.view = ad.get(), .location = {20, 100}, .previousLocation = {20, 100}};
    foundation::Touch second{.view = ad.get(), .location = {200, 200}, .previousLocation = {200, 200}};
    foundation::SendTouchEvent({{&first}, {&first}});
    foundation::SendTouchEvent({{&second}, {&first, &second}});
    EXPECT_EQ(recognizer->GetState(), foundation::kGestureStateFailed);
    // Lifting the second finger while the first stays down must not revive the gesture.
    second.phase = foundation::kTouchPhaseEnded;
    foundation::SendTouchEvent({{&second}, {&first, &second}});
    for (const float x : ZigZags(4, 20, 140))
    {
        // The old location has to be kept before the new one is written, or the move would have no
        // length. Each event jumps a whole stroke, and there are enough of them for four full
        // pairs.
        first.previousLocation = first.location;
        first.location = {x, 100};
        first.phase = foundation::kTouchPhaseMoved;
        foundation::SendTouchEvent({{&first}, {&first}});
    }
    first.phase = foundation::kTouchPhaseEnded;
    foundation::SendTouchEvent({{&first}, {&first}});
    EXPECT_EQ(fired, 0);
    ad->RemoveFromSuperview();
}

TEST_F(CreativeReportTest, ArmingSetsTheStrokeToAThirdOfTheAdsWidthAtMostAHundredPoints)
{
    // A third of 320 is about 106.7 and is cut to 100; a third of 150 is 50 and stays.
    for (const auto& [width, distance] : {std::pair{320.0f, 100.0f}, {150.0f, 50.0f}})
    {
        const auto manager =
            adnexa::MPCoreInstanceProvider::sharedProvider().buildMPAdAlertManagerWithDelegate({});
        ASSERT_NE(manager, nullptr);
        const auto ad = std::make_shared<foundation::View>(foundation::Rect{0, 0, width, 50});
        // The target comes before the arming, which reads the view's width and attaches the
        // recognizer to it.
        manager->setTargetAdView(ad);
        manager->beginMonitoringAlerts();
        // The provider hands out an interface, so the test casts to the concrete manager and
        // recognizer to read the distance.
        const auto* zigZag = dynamic_cast<const adnexa::MPAdAlertGestureRecognizer*>(
            std::dynamic_pointer_cast<adnexa::MPAdAlertManager>(manager)->adAlertGestureRecognizer().get());
        ASSERT_NE(zigZag, nullptr);
        EXPECT_FLOAT_EQ(zigZag->minTrackedDistanceForZigZag(), distance);
        ASSERT_EQ(ad->GetGestureRecognizers().size(), 1u);
        // Disarming must take off the one recognizer that arming added, or repeated arming would
        // pile them up on the view.
        manager->endMonitoringAlerts();
        EXPECT_TRUE(ad->GetGestureRecognizers().empty());
    }
}

// The report of an HTML banner: the mail goes to the review address with the
// picture, the facts and the markup; after it was sent the ad reports no more
// until armed again, after a cancelled one it may report again.
TEST_F(CreativeReportTest, AZigZagOverTheAdOpensOneMailWithThreeAttachments)
{
    // The size fields make the ad 300 x 250, so strokes at y = 100 fall inside it although the
    // agent's frame was only 50 high.
    const auto agent = ShownBanner({{"X-Width", "300"}, {"X-Height", "250"}, {"X-DspCreativeid", "dsp-7"}});
    ASSERT_NE(agent->adAlertManager(), nullptr);
    DrawStrokes(*agent->view(), 10, 100, ZigZags(4, 10, 290));
    const auto mail = OpenMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_THAT(mail->GetToRecipients(), ElementsAre("review@adnexa.test"));
    EXPECT_THAT(mail->GetSubject(), HasSubstr("New creative violation report - "));
    EXPECT_TRUE(mail->IsBodyHTML());
    ASSERT_EQ(mail->GetAttachments().size(), 3u);
    // Attachments are read by position: the picture, then the facts, then the markup.
    const foundation::MailAttachment& picture = mail->GetAttachments()[0];
    EXPECT_EQ(picture.mimeType, "image/png");
    EXPECT_EQ(picture.fileName, "mp_adalert_screenshot.png");
    foundation::RgbaImage image;
    ASSERT_TRUE(foundation::DecodePng(picture.data.data(), picture.data.size(), image));
    EXPECT_EQ(image.width, 600); // the 300-point ad at the screen's scale 2
    const foundation::MailAttachment& facts = mail->GetAttachments()[1];
    EXPECT_EQ(facts.mimeType, "text/plain");
    EXPECT_EQ(facts.fileName, "mp_adalert_parameters.txt");
    const std::string text(facts.data.begin(), facts.data.end());
    EXPECT_THAT(text, HasSubstr("platform : iOS\n"));
    EXPECT_THAT(text, HasSubstr("ad_unit_id : unit\n"));
    EXPECT_THAT(text, HasSubstr("creative_id : dsp-7\n"));
    EXPECT_THAT(text, HasSubstr("network_type : html\n"));
    EXPECT_THAT(text, HasSubstr("sdk_version : 4.6.0\n"));
    EXPECT_THAT(text, HasSubstr("ad_size : {300, 250}\n"));
    EXPECT_THAT(text, Not(HasSubstr("location :")));
    const foundation::MailAttachment& markup = mail->GetAttachments()[2];
    EXPECT_EQ(markup.mimeType, "text/html");
    EXPECT_EQ(markup.fileName, "mp_adalert_markup.html");
    EXPECT_EQ(std::string(markup.data.begin(), markup.data.end()), "<p>creative</p>");

    mail->Finish(foundation::MailComposeResult::Sent);
    Turns(2);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
    // The same gesture once more, now on an ad whose arming the sent mail has used up.
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    EXPECT_EQ(OpenMail(), nullptr);

    agent->adAlertManager()->beginMonitoringAlerts();
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    const auto second = OpenMail();
    ASSERT_NE(second, nullptr);
    second->Finish(foundation::MailComposeResult::Cancelled);
    Turns(2);
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    const auto third = OpenMail();
    ASSERT_NE(third, nullptr);
    // After a cancelled mail the next gesture must build a new mail screen, not present the
    // finished one again.
    EXPECT_NE(third, second);
    // Finished so that no mail screen is left open when the fixture is torn down.
    third->Finish(foundation::MailComposeResult::Cancelled);
}

// The application's build names no review address: the mail names no
// recipient rather than an empty one.
TEST_F(CreativeReportTest, WithoutAReviewAddressTheMailHasNoRecipient)
{
    const auto agent = ShownBanner();
    // Installed after the banner was armed and kept until the test ends. The mail still lacks the
    // address, which shows that it is looked up when the report is made and not when the ad is
    // armed.
    const LibraryTestBundle noAddress("AdnexaAdServerHost = ads.test\n");
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    const auto mail = OpenMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->GetToRecipients().empty());
    EXPECT_EQ(mail->GetAttachments().size(), 3u);
    mail->Finish(foundation::MailComposeResult::Cancelled);
    Turns(2);
}

TEST_F(CreativeReportTest, ADeviceThatCannotSendMailOpensNoneAndUsesUpTheArming)
{
    SetCanSendMail(false);
    const auto agent = ShownBanner();
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    EXPECT_EQ(OpenMail(), nullptr);
    const auto manager = std::dynamic_pointer_cast<adnexa::MPAdAlertManager>(agent->adAlertManager());
    ASSERT_NE(manager, nullptr);
    // The gesture counts as processed although no mail could be opened.
    EXPECT_TRUE(manager->processedAlert());
    // Mail works again from here on, so the second gesture can fail to open one only because the
    // arming is spent.
    SetCanSendMail(true);
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    EXPECT_EQ(OpenMail(), nullptr);
}

TEST_F(CreativeReportTest, AZigZagStartedOnAButtonInsideTheAdIsNotSeen)
{
    const auto agent = ShownBanner();
    // The button covers the whole ad, and the touch is sent to the button, so every stroke runs
    // over the ad's area without belonging to the ad's own view.
    const auto button = std::make_shared<foundation::Button>(0, foundation::Rect{0, 0, 320, 50});
    agent->view()->AddSubview(button);
    DrawStrokes(*button, 10, 25, ZigZags(4, 10, 290));
    EXPECT_EQ(OpenMail(), nullptr);
}

TEST_F(CreativeReportTest, WithoutTheReportsClassesAnAdHasNoReportAndStillLoads)
{
    // The class has to be gone before the banner is built, because that is when the agent asks for
    // its alert manager. The library is started again only afterwards, so this banner stays
    // without one.
    adnexa::MPClassRegistry::shared().unregisterClass("MPAdAlertManager");
    const auto agent = ShownBanner();
    adnexa::MPStartAdLibrary();
    EXPECT_EQ(agent->adAlertManager(), nullptr);
    EXPECT_EQ(agent->view()->GetHTML(), "<p>creative</p>");
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    EXPECT_EQ(OpenMail(), nullptr);
}

// The mail screen outlives the ad: the fallback delegate still closes it.
TEST_F(CreativeReportTest, AMailLeftOpenByAnAdThatWentAwayIsStillDismissed)
{
    auto agent = ShownBanner();
    DrawStrokes(*agent->view(), 10, 25, ZigZags(4, 10, 290));
    const auto mail = OpenMail();
    ASSERT_NE(mail, nullptr);
    // The view leaves its parent before the agent is released, so that the hierarchy does not keep
    // part of the ad alive. The mail screen stays reachable through the test's own pointer.
    agent->view()->RemoveFromSuperview();
    agent.reset();
    Turns(2);
    mail->Finish(foundation::MailComposeResult::Sent);
    Turns(2);
    EXPECT_EQ(root->PresentedViewController(), nullptr);
}
} // namespace
