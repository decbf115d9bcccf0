/*
 * Shows, answers and closes the confirm dialog, the message popup and the notice, and checks which
 * remain up, who hears the answer and where touches may land. A shown popup joins the manager's
 * blocker list, which narrows the event mask until the list is empty again. Answers and closes
 * reach listeners through static events, so a subscription lasts until it is removed, even across
 * popups. AskingScreen and CloseListener use that to act from inside a handler: they show a popup
 * again, close another or destroy one while the closing call is still running. The notice also
 * closes itself after a delay, which is tested by stepping frames at different time scales.
 */
#include "Runtime/Audio/AudioClassList.h"
#include "game/common/ScreenNames.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/NoticePopup.h"
#include "game/screens/PrefabResources.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/List.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Time.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::ConfirmDialog;

// A screen that asks the dialog and records the answers it hears; a polite
// one removes both its handlers in each, as every asker must.
class AskingScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AskingScreen, OrvexEngine::MonoBehaviour)

public:
    // Subscribes without showing anything; the caller shows the dialog afterwards.
    void Ask()
    {
        ConfirmDialog::add_Confirmed(Handler<&AskingScreen::OnYes>());
        ConfirmDialog::add_Cancelled(Handler<&AskingScreen::OnNo>());
    }
    void OnYes()
    {
        // Unsubscribing comes first because the code below may ask again. Done later, it would
        // strip the handlers just added for the follow-up question.
        Done();
        answers.push_back("yes");
        if (destroyOnYes)
            OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(destroyOnYes.Get()));
        if (askAgain)
        {
            // Cleared before the dialog is shown again, so that a yes to the follow-up does not
            // ask a third time.
            askAgain = false;
            Ask();
            dialog->Show(brisol::NewStringFromUTF8("again"), nullptr, nullptr);
        }
    }
    void OnNo()
    {
        Done();
        answers.push_back("no");
        if (destroyDialog)
            OrvexEngine::Object::DestroyImmediate(
                brisol::Ref<OrvexEngine::Object>(dialog->get_gameObject().Get()));
    }

    // An impolite asker stays subscribed after an answer and hears the answers to later questions
    // too.
    bool polite = true;
    bool askAgain = false;
    bool destroyDialog = false;
    // Null unless a test sets it; the object is then destroyed from inside the yes handler.
    brisol::Ref<OrvexEngine::GameObject> destroyOnYes;
    brisol::Ref<ConfirmDialog> dialog;
    std::vector<std::string> answers;

private:
    // Builds a new delegate at each call. Removal thus relies on two delegates of the same object
    // and method counting as equal, not on keeping the one that was added.
    template <void (AskingScreen::*Method)()>
    brisol::Ref<ConfirmDialog::ResultHandler> Handler()
    {
        return brisol::MakeDelegate<ConfirmDialog::ResultHandler, Method>(brisol::Ref<AskingScreen>(this));
    }
    // Removes both handlers whichever answer came. If the unused one stayed, the next Ask would
    // add it a second time and one answer would be recorded twice.
    void Done()
    {
        if (!polite)
            return;
        ConfirmDialog::remove_Confirmed(Handler<&AskingScreen::OnYes>());
        ConfirmDialog::remove_Cancelled(Handler<&AskingScreen::OnNo>());
    }
};

BRISOL_REGISTER_NAMED(AskingScreen, "Bilm", "ScreenTests", "AskingScreen")
void AskingScreen::Bind(brisol::ClassBuilder<AskingScreen>& c)
{
    c.Method<&AskingScreen::OnYes>("OnYes");
    c.Method<&AskingScreen::OnNo>("OnNo");
}

// Listens to the message popup's and the notice's close and, in its
// handler, does what a hostile screen might: shows the closing popup again
// with a follow-up, destroys it, or closes the other popup.
class CloseListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CloseListener, OrvexEngine::MonoBehaviour)

public:
    enum class Act
    {
        ShowAgain,
        Destroy,
        CloseTheOther
    };

    // Subscribes to both events whatever the test; actsOnMessage later decides which of the two
    // closes is acted on.
    void Listen()
    {
        Game::MessagePopup::add_Closed(brisol::MakeDelegate<Game::MessagePopup::ClosedHandler,
                                                            &CloseListener::OnMessageClosed>(Self()));
        Game::NoticePopup::add_Closed(brisol::MakeDelegate<Game::NoticePopup::ClosedHandler,
                                                           &CloseListener::OnNoticeClosed>(Self()));
    }
    // The events are static, so a listener left subscribed would also hear the closes of popups
    // made for a later case.
    void Forget()
    {
        Game::MessagePopup::remove_Closed(brisol::MakeDelegate<Game::MessagePopup::ClosedHandler,
                                                               &CloseListener::OnMessageClosed>(Self()));
        Game::NoticePopup::remove_Closed(brisol::MakeDelegate<Game::NoticePopup::ClosedHandler,
                                                              &CloseListener::OnNoticeClosed>(Self()));
    }
    void OnMessageClosed()
    {
        // The budget is spent only on a close this listener acts on, as the flag is tested first.
        // With acts at 1, the first close acts and leaves 0; a later one finds 0 > 0 false, so a
        // popup shown again can be closed without coming back.
        if (actsOnMessage && acts-- > 0)
            Do(brisol::Ref<OrvexEngine::MonoBehaviour>(message.Get()), brisol::Ref<OrvexEngine::MonoBehaviour>(notice.Get()));
    }
    void OnNoticeClosed()
    {
        if (!actsOnMessage && acts-- > 0)
            Do(brisol::Ref<OrvexEngine::MonoBehaviour>(notice.Get()), brisol::Ref<OrvexEngine::MonoBehaviour>(message.Get()));
    }

    Act act = Act::ShowAgain;
    bool actsOnMessage = true;
    int acts = 1;
    brisol::Ref<Game::MessagePopup> message;
    brisol::Ref<Game::NoticePopup> notice;

private:
    brisol::Ref<CloseListener> Self() { return brisol::Ref<CloseListener>(this); }
    // Runs inside the close of the first argument. The pointers are compared with message because
    // Show and Close are called on the concrete popup, while the arguments have the base type.
    void Do(const brisol::Ref<OrvexEngine::MonoBehaviour>& closing, const brisol::Ref<OrvexEngine::MonoBehaviour>& other)
    {
        const auto text = [](const char* value) { return brisol::NewStringFromUTF8(value); };
        switch (act)
        {
        case Act::ShowAgain:
            if (closing.Get() == message.Get())
                message->Show(text("next"), text("caption"), 0, nullptr);
            else
                notice->Show(text("next"), nullptr, text("title"), nullptr);
            break;
        case Act::Destroy:
            // Immediate destruction: the popup is gone when control returns to its own Close
            // further up the stack.
            OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(closing->get_gameObject().Get()));
            break;
        case Act::CloseTheOther:
            if (other.Get() == message.Get())
                message->Close();
            else
                notice->Close();
            break;
        }
    }
};

BRISOL_REGISTER_NAMED(CloseListener, "Bilm", "ScreenTests", "CloseListener")
void CloseListener::Bind(brisol::ClassBuilder<CloseListener>& c)
{
    c.Method<&CloseListener::OnMessageClosed>("OnMessageClosed");
    c.Method<&CloseListener::OnNoticeClosed>("OnNoticeClosed");
}

class PopupTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        // Registered before the base fixture starts; the test components can then be added to
        // objects like the game's own.
        brisol::RegisterClasses<AskingScreen, CloseListener>();
        ScreensFrameTest::SetUp();
        m_Dialog = AddPart<ConfirmDialog>("Dialog");
        m_Message = AddPart<Game::MessagePopup>("Message");
        m_Notice = AddPart<Game::NoticePopup>("Notice");
        Wake(true);
        // Takes what start-up logged, so that the tests' checks for errors and exceptions concern
        // their own steps.
        m_Log.Take();
    }

    Ref<AskingScreen> Asker(const char* name)
    {
        Ref<AskingScreen> asker = Make(name)->AddComponent<AskingScreen>();
        asker->dialog = m_Dialog;
        return asker;
    }

    void Ask(const Ref<AskingScreen>& asker)
    {
        asker->Ask();
        m_Dialog->Show(Text("question"), Text("yes"), Text("no"));
    }

    // Clears the static handled flag as a new press would, then sends the message down from the
    // root. Objects without a receiver for it are no error.
    void BackKey()
    {
        Game::UIManager::backKeyHandled = false;
        m_Root->BroadcastMessage(Text(Game::ScreenNames::kBackKeyMessage),
                                 OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }

    bool Shown(const Ref<OrvexEngine::MonoBehaviour>& part)
    {
        return part->get_gameObject()->get_activeSelf();
    }

    Ref<ConfirmDialog> m_Dialog;
    Ref<Game::MessagePopup> m_Message;
    Ref<Game::NoticePopup> m_Notice;
};

TEST_F(PopupTest, TouchesStayOnThePopupLayerUntilTheLastPopupCloses)
{
    m_Dialog->Show(Text("question"), Text("yes"), Text("no"));
    m_Message->Show(Text("message"), Text("caption"), 0, nullptr);
    ASSERT_EQ(m_Events->eventMask, Game::UIManager::kPopupEventMask);
    ASSERT_EQ(m_Manager->blockers->get_Count(), 2);

    m_Dialog->OnCancelButton();
    EXPECT_EQ(m_Manager->blockers->get_Count(), 1);
    // The dialog opened first and left first, so the message popup moves up to index 0.
    EXPECT_EQ(m_Manager->blockers->get_Item(0).Get(), m_Message.Get());
    // The mask is still the narrowed one with a single popup left, written here as its number:
    // 2^20, one bit set.
    EXPECT_EQ(m_Events->eventMask, 1048576);

    m_Message->Close();
    EXPECT_TRUE(m_Manager->IsBlockerListEmpty());
    EXPECT_EQ(m_Events->eventMask, kNormalMask);
}

TEST_F(PopupTest, ABlockerIsListedOnceAndRemovingAnAbsentOneChangesNothing)
{
    const Ref<brisol::Object> popup(m_Message.Get());
    m_Manager->AddBlocker(popup);
    m_Manager->AddBlocker(popup);
    // The dialog was never shown and so is not in the list; removing it must not touch the message
    // popup's entry.
    m_Manager->RemoveBlocker(Ref<brisol::Object>(m_Dialog.Get()));
    EXPECT_EQ(m_Manager->blockers->get_Count(), 1);
}

// 100,000 popups up at once, one closed out of turn, the rest latest first:
// each is listed once in opening order, and the list empties.
TEST_F(PopupTest, AHundredThousandOpenPopupsAreListedInOrderAndAllLeave)
{
    constexpr int32_t kPopups = 100000;
    std::vector<Ref<brisol::Object>> popups;
    popups.reserve(kPopups);
    // Small lists serve as popups here, since the blocker list takes plain objects and looks at
    // nothing but their identity.
    for (int32_t i = 0; i < kPopups; ++i)
        popups.push_back(Ref<brisol::Object>(brisol::New<brisol::List<int32_t>>().Get()));
    for (const Ref<brisol::Object>& popup : popups)
    {
        m_Manager->AddBlocker(popup);
        m_Manager->AddBlocker(popup);
    }
    ASSERT_EQ(m_Manager->blockers->get_Count(), kPopups);
    EXPECT_EQ(m_Manager->blockers->get_Item(kPopups / 2).Get(), popups[kPopups / 2].Get());

    m_Manager->RemoveBlocker(popups[kPopups / 2]);
    // Removal closes the gap and keeps the order: once entry 50000 is gone, the former 50001
    // stands at that index.
    EXPECT_EQ(m_Manager->blockers->get_Item(kPopups / 2).Get(), popups[kPopups / 2 + 1].Get());
    // The walk also meets the popup removed above, so this removes an absent entry once more
    // without harm to the rest.
    for (auto popup = popups.rbegin(); popup != popups.rend(); ++popup)
        m_Manager->RemoveBlocker(*popup);
    EXPECT_TRUE(m_Manager->IsBlockerListEmpty());
}

// The three askers share one dialog and its static events. The first has unsubscribed before the
// second question, so it records a single answer although the dialog is answered three times.
TEST_F(PopupTest, EachAskerThatUnsubscribesHearsOnlyItsOwnAnswer)
{
    const Ref<AskingScreen> first = Asker("First");
    const Ref<AskingScreen> second = Asker("Second");
    const Ref<AskingScreen> careless = Asker("Careless");
    careless->polite = false;

    Ask(first);
    m_Dialog->OnConfirmButton();
    Ask(careless);
    m_Dialog->OnCancelButton();
    Ask(second);
    m_Dialog->OnConfirmButton();

    EXPECT_EQ(first->answers, std::vector<std::string>({"yes"}));
    EXPECT_EQ(second->answers, std::vector<std::string>({"yes"}));
    // Still subscribed, it heard the next question's answer too.
    EXPECT_EQ(careless->answers, std::vector<std::string>({"no", "yes"}));
    EXPECT_FALSE(Shown(m_Dialog));
}

TEST_F(PopupTest, AFollowUpQuestionAskedByAHandlerStaysShown)
{
    const Ref<AskingScreen> asker = Asker("Asker");
    asker->askAgain = true;
    Ask(asker);

    m_Dialog->OnConfirmButton();
    // The handler showed the dialog again during OnConfirmButton. Whatever that call does after
    // its handlers must neither hide the dialog nor take it off the blocker list.
    ASSERT_TRUE(Shown(m_Dialog));
    EXPECT_FALSE(m_Manager->IsBlockerListEmpty());

    m_Dialog->OnCancelButton();
    EXPECT_EQ(asker->answers, std::vector<std::string>({"yes", "no"}));
    EXPECT_FALSE(Shown(m_Dialog));
}

TEST_F(PopupTest, AHandlerThatDestroysTheDialogEndsTheAnswerQuietly)
{
    const Ref<AskingScreen> asker = Asker("Asker");
    asker->destroyDialog = true;
    Ask(asker);

    // The dialog is destroyed by its own answer handler, so the rest of this call runs on an
    // object that is already gone.
    m_Dialog->OnCancelButton();

    EXPECT_EQ(asker->answers, std::vector<std::string>({"no"}));
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// What a close handler does to the popups stands after the close: a
// follow-up shown again stays up (and narrows the touches), a destroyed
// popup ends its close quietly, and the other popup's nested close leaves
// both closed; either way the blocker list tells the popups still up.
TEST_F(PopupTest, WhatACloseHandlerDoesToThePopupsStands)
{
    using Act = CloseListener::Act;
    const struct
    {
        const char* what;
        Act act;
        bool onMessage;
        // Whether the popup whose Close the test calls is up afterwards; it is not checked in the
        // Destroy cases.
        bool closingShown;
        int blockersLeft;
    } cases[] = {
        {"message shown again", Act::ShowAgain, true, true, 1},
        {"notice shown again", Act::ShowAgain, false, true, 1},
        {"message destroyed", Act::Destroy, true, false, 0},
        {"notice destroyed", Act::Destroy, false, false, 0},
        {"message closes the notice", Act::CloseTheOther, true, false, 0},
        {"notice closes the message", Act::CloseTheOther, false, false, 0},
    };
    for (const auto& test : cases)
    {
        m_Log.Take();
        // Each case gets its own pair of popups. The fixture's pair is never shown here, so it
        // adds nothing to the blocker count, and a Destroy case leaves it intact.
        const Ref<Game::MessagePopup> message = AddPart<Game::MessagePopup>("Message");
        const Ref<Game::NoticePopup> notice = AddPart<Game::NoticePopup>("Notice");
        const Ref<CloseListener> listener = Make("Listener")->AddComponent<CloseListener>();
        listener->act = test.act;
        listener->actsOnMessage = test.onMessage;
        listener->message = message;
        listener->notice = notice;
        listener->Listen();
        message->Show(Text("message"), Text("caption"), 0, nullptr);
        notice->Show(Text("found"), nullptr, Text("title"), nullptr);
        // Takes the other popup out of play, which must also drop it from the blocker list:
        // otherwise a popup shown again would leave 2 blockers instead of 1. When the other is to
        // be closed by the handler, it has to stay up until then.
        if (test.act != Act::CloseTheOther)
            (test.onMessage ? notice.Get()->get_gameObject() : message->get_gameObject())->SetActive(false);

        if (test.onMessage)
            message->Close();
        else
            notice->Close();

        const Ref<OrvexEngine::MonoBehaviour> closing =
            test.onMessage ? Ref<OrvexEngine::MonoBehaviour>(message.Get()) : Ref<OrvexEngine::MonoBehaviour>(notice.Get());
        // A destroyed popup has no game object left to ask for its state.
        if (test.act != Act::Destroy)
        {
            EXPECT_EQ(Shown(closing), test.closingShown) << test.what;
        }
        EXPECT_EQ(m_Manager->blockers->get_Count(), test.blockersLeft) << test.what;
        EXPECT_EQ(m_Events->eventMask, test.blockersLeft > 0 ? Game::UIManager::kPopupEventMask : kNormalMask)
            << test.what;
        EXPECT_TRUE(MessagesOfType(kLogTypeException).empty()) << test.what;
        EXPECT_TRUE(MessagesOfType(kLogTypeError).empty()) << test.what;
        listener->Forget();
        // A popup shown again is still up here. Destroying it takes it off the blocker list, so
        // the next case counts from zero; those a handler destroyed are passed over.
        for (const Ref<OrvexEngine::MonoBehaviour>& part :
             {Ref<OrvexEngine::MonoBehaviour>(message.Get()), Ref<OrvexEngine::MonoBehaviour>(notice.Get())})
            if (Game::PrefabResources::Alive(Ref<brisol::Object>(part.Get())))
                OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(part->get_gameObject().Get()));
    }
}

TEST_F(PopupTest, OneBackKeyPressConfirmsTheDialogOnceAndReachesNoOtherPopup)
{
    const Ref<AskingScreen> asker = Asker("Asker");
    // A polite asker would unsubscribe at the first answer and so hide a second one. This one
    // stays subscribed and would record "yes" twice if the key confirmed twice.
    asker->polite = false;
    Ask(asker);
    m_Message->Show(Text("message"), Text("caption"), 0, nullptr);

    BackKey();

    EXPECT_EQ(asker->answers, std::vector<std::string>({"yes"}));
    // Exactly one of the two is still up: the press must not close both.
    EXPECT_NE(Shown(m_Dialog), Shown(m_Message));
}

// The back key's answer destroys the whole interface, manager and all,
// while the key's message is still being handed down it: the walk ends
// quietly and the frame after finds nothing to fault on.
TEST_F(PopupTest, ABackKeyAnswerThatDestroysTheInterfaceEndsQuietly)
{
    const Ref<AskingScreen> asker = Asker("Asker");
    // The root is also the object the back key's message is broadcast from, so the yes handler
    // destroys the tree that is being walked.
    asker->destroyOnYes = m_Root;
    Ask(asker);
    m_Message->Show(Text("message"), Text("caption"), 0, nullptr);

    BackKey();
    // One more frame, so that anything still scheduled for the destroyed objects would show up in
    // the log checks.
    Frame(0.02);

    EXPECT_EQ(asker->answers, std::vector<std::string>({"yes"}));
    EXPECT_FALSE(Game::PrefabResources::Alive(Ref<brisol::Object>(m_Manager.Get())));
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

TEST_F(PopupTest, TheNoticeClosesItselfEightGameSecondsAfterShowing)
{
    m_Notice->Show(Text("found"), nullptr, Text("title"), nullptr);
    // 75 frames of 0.1 make 7.5 seconds, short of the eight; the ten frames further down bring it
    // to 8.5, past them.
    for (int i = 0; i < 75; ++i)
        Frame(0.1);
    EXPECT_TRUE(Shown(m_Notice));
    for (int i = 0; i < 10; ++i)
        Frame(0.1);
    EXPECT_FALSE(Shown(m_Notice));
    EXPECT_TRUE(m_Manager->IsBlockerListEmpty());
}

// The notice's own close runs on game time: at half speed it waits sixteen
// seconds. Each close sounds the notice's clip once, and a close cancels
// every pending close, so a notice shown again later stays its full time.
// The popups with the audio classes, whose recorded one-shots tell the
// notice's close sound.
class NoticeSoundTest : public PopupTest
{
protected:
    void SetUp() override
    {
        // As with the test screens, the audio classes are registered before the base fixture
        // starts; the recorder goes in after it.
        RegisterAudioClasses();
        PopupTest::SetUp();
        RecordedAudio::Install();
    }
    void TearDown() override
    {
        // The time scale is static. Restoring it here covers a test that stops early while still
        // at half speed, which would otherwise slow the tests after it.
        OrvexEngine::Time::set_timeScale(1.0f);
        RecordedAudio::OneShots().clear();
        PopupTest::TearDown();
    }
};

TEST_F(NoticeSoundTest, TheNoticeWaitsInGameTimeSoundsItsCloseAndAnEarlyCloseCancelsThePendingOnes)
{
    const Ref<Game::GameAudio> audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
    Frame(0.02);
    const Ref<OrvexEngine::AudioClip> closeClip = brisol::New<OrvexEngine::AudioClip>();
    audio->SetClip(Game::NoticePopup::kCloseSound, closeClip);
    RecordedAudio::OneShots().clear();
    const auto closeSounds = [&]
    {
        int count = 0;
        // Counts the shots of the close clip alone, comparing by identity; other sounds played
        // meanwhile add nothing.
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.clip == closeClip.Get();
        return count;
    };

    OrvexEngine::Time::set_timeScale(0.5f);
    m_Notice->Show(Text("found"), nullptr, Text("title"), nullptr);
    for (int i = 0; i < 150; ++i)
        Frame(0.1);
    EXPECT_TRUE(Shown(m_Notice)) << "fifteen real seconds are seven and a half game seconds";
    // At half speed these 20 frames add one game second to the 7.5 already passed, reaching 8.5.
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    EXPECT_FALSE(Shown(m_Notice));
    EXPECT_EQ(closeSounds(), 1);
    OrvexEngine::Time::set_timeScale(1.0f);

    m_Notice->Show(Text("first"), nullptr, Text("title"), nullptr);
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    // Shown again while still up, so two timed closes could now be pending: one from each show,
    // two seconds apart.
    m_Notice->Show(Text("second"), nullptr, Text("title"), nullptr);
    m_Notice->Close();
    EXPECT_EQ(closeSounds(), 2);
    for (int i = 0; i < 40; ++i)
        Frame(0.1);
    // Counting from the first show, the third comes at 6 seconds. Closes left pending would fall
    // at 8 and 10, both before the check at 13.5, while the third show's own close is due at 14.
    m_Notice->Show(Text("third"), nullptr, Text("title"), nullptr);
    // The first two shows' closes would have come six and eight seconds in.
    for (int i = 0; i < 75; ++i)
        Frame(0.1);
    EXPECT_TRUE(Shown(m_Notice));
    // Still 2: one close at half speed and one early close. A cancelled close that ran after all
    // would have sounded a third.
    EXPECT_EQ(closeSounds(), 2);
}
} // namespace
