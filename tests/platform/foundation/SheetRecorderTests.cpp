/*
 * Drives the store, mail and share sheets the way an app and its user would, and checks what each
 * one records and reports back. The main run loop is stepped, so queued work waits until Settle()
 * runs it, which lets a test tell an immediate answer from a later one. Finish() plays the user's
 * choice: store and mail sheets tell their delegate at once, while the share sheet calls its
 * handler only after its dismissal has been worked through. What the device can do comes from the
 * device profile, which the fixture restores.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/MailComposer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ShareSheet.h"
#include "platform/foundation/StoreSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace foundation;

// One object serves both kinds of sheet and writes to one list, so the order of reports across
// sheets would show as well.
class HeardDelegates : public StoreSheetDelegate, public MailComposerDelegate
{
public:
    std::vector<std::string> heard;
    void ProductViewControllerDidFinish(StoreSheet&) override { heard.push_back("store finished"); }
    void MailComposeControllerDidFinish(MailComposer&, MailComposeResult result, const std::string& error) override
    {
        // Writes the result as its number and only whether an error text came with it, not the
        // text: "mail 2" without one, "mail 3 error" with one.
        heard.push_back("mail " + std::to_string(static_cast<int>(result)) + (error.empty() ? "" : " error"));
    }
};

class Recorders : public ::testing::Test
{
protected:
    Recorders() : m_Saved(GetDeviceProfile())
    {
        RunLoop::Main().SetStepped(true);
        root->view = std::make_shared<View>();
        window.AddSubview(root->view);
    }
    ~Recorders() override
    {
        // Works off the queue while the loop is still stepped and while window, root and delegate
        // exist; members are destroyed only after this body.
        Settle();
        RunLoop::Main().SetStepped(false);
        SetDeviceProfile(m_Saved);
    }
    // Runs turns until the queue is empty, so work queued by other work is done too. Work that
    // queues itself again each time would keep this from returning.
    static void Settle()
    {
        while (RunLoop::Main().HasQueuedWork())
            RunLoop::Main().RunTurn();
    }

    Window window;
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<HeardDelegates> delegate = std::make_shared<HeardDelegates>();
    // Refers into the object made on the line above, so it has to be declared after `delegate`,
    // and `delegate` must keep pointing to that object.
    std::vector<std::string>& heard = delegate->heard;

private:
    DeviceProfile m_Saved;
};

TEST_F(Recorders, AStoreSheetRecordsItsProductAnswersTheLoadLaterAndReportsItsEnd)
{
    const auto sheet = std::make_shared<StoreSheet>();
    sheet->delegate = delegate;
    std::vector<std::string> loads;
    sheet->LoadProductWithParameters({{kStoreProductParameterItemIdentifier, "987"}},
                                     [&](bool loaded, const std::string&) { loads.push_back(loaded ? "loaded" : "failed"); });
    EXPECT_TRUE(loads.empty()) << "answered a turn later";
    root->PresentViewController(sheet, true, nullptr);
    Settle();
    EXPECT_EQ(loads, std::vector<std::string>{"loaded"});
    EXPECT_EQ(sheet->GetLoadedParameters().at(kStoreProductParameterItemIdentifier), "987");
    EXPECT_EQ(root->PresentedViewController(), sheet);
    // No Settle() follows, because the delegate hears of the end within the call.
    sheet->Finish();
    EXPECT_EQ(heard, std::vector<std::string>{"store finished"});

    // Without an item identifier the load fails. That answer also arrives through the queue, hence
    // the Settle() before it is read.
    sheet->LoadProductWithParameters({}, [&](bool loaded, const std::string&) { loads.push_back(loaded ? "loaded" : "failed"); });
    Settle();
    EXPECT_EQ(loads.back(), "failed");
}

TEST_F(Recorders, AMailComposerKeepsItsMailAndReportsTheResultTheUserChose)
{
    DeviceProfile profile = GetDeviceProfile();
    EXPECT_TRUE(MailComposer::CanSendMail());
    // `profile` is a copy, so the change counts only once it is set. CanSendMail() then answers by
    // the new profile.
    profile.canSendMail = false;
    SetDeviceProfile(profile);
    EXPECT_FALSE(MailComposer::CanSendMail());

    const auto mail = std::make_shared<MailComposer>();
    mail->mailComposeDelegate = delegate;
    mail->SetToRecipients({"review@ads.example"});
    mail->SetSubject("Report");
    mail->SetMessageBody("", true);
    mail->AddAttachmentData({1, 2}, "image/png", "shot.png");
    mail->AddAttachmentData({'a'}, "text/plain", "facts.txt");
    ASSERT_EQ(mail->GetAttachments().size(), 2u);
    EXPECT_EQ(mail->GetAttachments()[0].fileName, "shot.png");
    EXPECT_EQ(mail->GetAttachments()[1].mimeType, "text/plain");
    EXPECT_TRUE(mail->IsBodyHTML());
    // Each Finish() reports once, even on the same composer. Sent is 2 and comes without an error,
    // Failed is 3 and brings one.
    for (const MailComposeResult result : {MailComposeResult::Sent, MailComposeResult::Failed})
        mail->Finish(result);
    EXPECT_EQ(heard, (std::vector<std::string>{"mail 2", "mail 3 error"}));
}

// Overrides the subject alone; the "body" handed to the base class is what Item() returns.
class SubjectItem : public ActivityItemProvider
{
public:
    SubjectItem() : ActivityItemProvider("body") {}
    std::string SubjectForActivityType(const std::string&) override { return "subject"; }
};

TEST_F(Recorders, AShareSheetDismissesItselfBeforeItsCompletionHearsTheChoice)
{
    const auto sheet = std::make_shared<ShareSheet>(std::vector<std::shared_ptr<ActivityItemProvider>>{
        std::make_shared<SubjectItem>()});
    EXPECT_EQ(sheet->GetItems()[0]->Item(), "body");
    EXPECT_EQ(sheet->GetItems()[0]->SubjectForActivityType(kActivityTypeMail), "subject");
    std::vector<std::string> choices;
    sheet->completionHandler = [&](const std::string& activity, bool completed)
    {
        choices.push_back(activity + (completed ? " done" : " not done"));
        // Runs inside the handler, so it checks the state at the moment of the call and not after
        // the queue is empty.
        EXPECT_EQ(root->PresentedViewController(), nullptr) << "already dismissed";
    };
    root->PresentViewController(sheet, true, nullptr);
    Settle();
    sheet->Finish(kActivityTypePostToTwitter, true);
    // Finish() has only queued the dismissal so far; the handler is called during the next
    // Settle().
    EXPECT_TRUE(choices.empty());
    Settle();
    EXPECT_EQ(choices, std::vector<std::string>{std::string(kActivityTypePostToTwitter) + " done"});

    EXPECT_FALSE(ShareSheet::HasPopoverPresentation());
    DeviceProfile pad = GetDeviceProfile();
    pad.idiom = DeviceIdiom::Pad;
    SetDeviceProfile(pad);
    EXPECT_TRUE(ShareSheet::HasPopoverPresentation());
}
} // namespace
