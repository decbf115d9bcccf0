#include "game/common/PromptNames.h"
#include "game/gameplay/EnvironmentCatalog.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/LanguagePackPrompt.h"
#include "platform/brisol/Boxing.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "Runtime/Input/InputManager.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/toolkit/InputDriver.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;

// The object a prompt answers: the values of its replies.
class ReplyRecorder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ReplyRecorder, OrvexEngine::MonoBehaviour)

public:
    // Appends instead of overwriting, so a prompt that answers twice for one offer leaves two
    // entries and fails the ElementsAre checks.
    void Close(bool value) { replies.push_back(value); }

    // Replies in order of arrival. In these tests a refusal by the back key arrives as true, while
    // an exhausted unforced offer or a failed language download arrives as false.
    std::vector<bool> replies;
};

BRISOL_REGISTER_NAMED(ReplyRecorder, "Bilm", "ScreenTests", "ReplyRecorder")
void ReplyRecorder::Bind(brisol::ClassBuilder<ReplyRecorder>& c)
{
    // Binding under the text name is what lets a message sent by name reach the C++ method; the
    // string has to stay "Close" even if the method is renamed.
    c.Method<&ReplyRecorder::Close>("Close");
}

// One of the three prompts, driven the same way: how a test offers it,
// refuses it and reads it.
struct PromptKind
{
    // Serves as the prompt object's name, the failure label and part of the generated test name,
    // so it must hold only characters GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    // Preference key holding this prompt's refusal count.
    const char* declinesKey;
    // Adds the concrete component to the object and returns it as the base type, which is what the
    // fixture stores. The other callables cast back, so they must be given a prompt made by the
    // same kind's add.
    std::function<Ref<Game::PackPrompt>(Ref<OrvexEngine::GameObject>)> add;
    // The second object is the one to be answered. With force set, a prompt that has used up its
    // refusals is still shown.
    std::function<void(Ref<Game::PackPrompt>, Ref<OrvexEngine::GameObject>, bool force)> offer;
    std::function<void(Ref<Game::PackPrompt>)> decline;
    std::function<void(Ref<Game::PackPrompt>)> backKey;
    std::function<void(Ref<Game::PackPrompt>, float)> progress;
};

// Goes back from the shared base reference to the concrete prompt, because the kinds call Offer
// with different argument lists.
template <typename T>
Ref<T> As(const Ref<Game::PackPrompt>& prompt)
{
    return Ref<T>::FromObject(prompt.Get());
}

PromptKind EnvironmentKind()
{
    using Game::EnvironmentPackPrompt;
    // The initialisers are positional: they must follow the field order of PromptKind. Several
    // callables share a signature, so swapping decline and backKey would still compile.
    return {"Environment",
            Game::PromptNames::kEnvironmentDeclinesKey,
            [](Ref<OrvexEngine::GameObject> o) { return Ref<Game::PackPrompt>(o->AddComponent<EnvironmentPackPrompt>().Get()); },
            [](Ref<Game::PackPrompt> p, Ref<OrvexEngine::GameObject> t, bool force)
            { As<EnvironmentPackPrompt>(p)->Offer(t, force, false); },
            [](Ref<Game::PackPrompt> p) { As<EnvironmentPackPrompt>(p)->Decline(); },
            [](Ref<Game::PackPrompt> p) { As<EnvironmentPackPrompt>(p)->OnBackKey(); },
            [](Ref<Game::PackPrompt> p, float v) { As<EnvironmentPackPrompt>(p)->SetProgress(v); }};
}

PromptKind AtlasKind()
{
    using Game::AtlasPackPrompt;
    return {"Atlas",
            Game::PromptNames::kAtlasDeclinesKey,
            [](Ref<OrvexEngine::GameObject> o) { return Ref<Game::PackPrompt>(o->AddComponent<AtlasPackPrompt>().Get()); },
            [](Ref<Game::PackPrompt> p, Ref<OrvexEngine::GameObject> t, bool force)
            { As<AtlasPackPrompt>(p)->Offer(t, force, false); },
            [](Ref<Game::PackPrompt> p) { As<AtlasPackPrompt>(p)->Decline(); },
            [](Ref<Game::PackPrompt> p) { As<AtlasPackPrompt>(p)->OnBackKey(); },
            [](Ref<Game::PackPrompt> p, float v) { As<AtlasPackPrompt>(p)->SetProgress(v); }};
}

PromptKind LanguageKind()
{
    using Game::LanguagePackPrompt;
    // The force argument is dropped, so a test that needs a forced offer cannot use this kind.
    return {"Language",
            Game::PromptNames::kLanguageDeclinesKey,
            [](Ref<OrvexEngine::GameObject> o) { return Ref<Game::PackPrompt>(o->AddComponent<LanguagePackPrompt>().Get()); },
            // The language pack has no forced offer.
            [](Ref<Game::PackPrompt> p, Ref<OrvexEngine::GameObject> t, bool)
            { As<LanguagePackPrompt>(p)->Offer(t, brisol::NewStringFromUTF8("lang-fr")); },
            [](Ref<Game::PackPrompt> p) { As<LanguagePackPrompt>(p)->Decline(); },
            [](Ref<Game::PackPrompt> p) { As<LanguagePackPrompt>(p)->OnBackKey(); },
            [](Ref<Game::PackPrompt> p, float v) { As<LanguagePackPrompt>(p)->SetProgress(v); }};
}

// A prompt with its rows and bar, on a woken UI manager, answering a
// recorder; the preferences start empty.
class PackPromptTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        // The recorder's class is registered ahead of the AddComponent call below that creates
        // one.
        brisol::RegisterClasses<ReplyRecorder>();
        ScreensFrameTest::SetUp();
        ClearPreferences();
        Game::LanguagePackPrompt::offered = false;
        Wake(false);
        m_Recorder = Make("Asker")->AddComponent<ReplyRecorder>();
    }
    void TearDown() override
    {
        ClearPreferences();
        Game::LanguagePackPrompt::offered = false;
        ScreensFrameTest::TearDown();
    }

    // Removes each key the store lists, not just the three refusal counts, so no other saved
    // setting reaches a prompt under test.
    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // Builds a prompt and makes it the current one. A second call replaces m_Prompt, which Shown
    // and Child read, so a test with two prompts has to keep the returned references.
    Ref<Game::PackPrompt> AddPrompt(const PromptKind& kind)
    {
        Ref<OrvexEngine::GameObject> object = Make(kind.name);
        // Must be assigned before the Child calls below, since Child parents its object to
        // m_Prompt.
        m_Prompt = kind.add(object);
        m_Prompt->offerButtons = Child("Buttons");
        m_Prompt->retryRow = Child("Retry");
        m_Prompt->messageRow = Child("Message");
        m_Prompt->progressBar = Child("Bar")->AddComponent<Toolkit::UISlider>();
        // Hidden until offered, as the manager leaves its parts.
        object->SetActive(false);
        return m_Prompt;
    }

    Ref<OrvexEngine::GameObject> Child(const char* name)
    {
        Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(m_Prompt->get_transform());
        return child;
    }

    static bool Active(const Ref<OrvexEngine::GameObject>& object) { return object->get_activeSelf(); }
    bool Shown() const { return m_Prompt->get_gameObject()->get_activeSelf(); }
    Ref<OrvexEngine::GameObject> Asker() const { return m_Recorder->get_gameObject(); }
    static int32_t StoredDeclines(const char* key)
    {
        // The default of -1 tells a count that was never stored from a stored zero.
        return OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(key), -1);
    }

    Ref<ReplyRecorder> m_Recorder;
    Ref<Game::PackPrompt> m_Prompt;
};

class EachPromptTest : public PackPromptTest, public ::testing::WithParamInterface<PromptKind>
{
};

TEST_P(EachPromptTest, TheFifthRefusalIsStoredAndThenAnUnforcedOfferAnswersFalseUnseen)
{
    const PromptKind& kind = GetParam();
    AddPrompt(kind);
    // With five offers allowed, refusals 0 to 4 must each find the prompt shown again, so the
    // fifth offer still opens and only the sixth is turned away.
    for (int refusal = 0; refusal < Game::PromptNames::kMaxOffers; ++refusal)
    {
        kind.offer(m_Prompt, Asker(), false);
        ASSERT_TRUE(Shown()) << "refusal " << refusal;
        kind.decline(m_Prompt);
        EXPECT_FALSE(Shown());
    }
    // The literal pins the limit itself: if kMaxOffers became 6, the loop would store 6 and this
    // line would fail.
    EXPECT_EQ(StoredDeclines(kind.declinesKey), 5);
    EXPECT_TRUE(m_Prompt->IsExhausted());
    // Drops the answers to the five refusals so that the list below holds only the reply to the
    // sixth offer.
    m_Recorder->replies.clear();

    kind.offer(m_Prompt, Asker(), false);

    EXPECT_FALSE(Shown());
    EXPECT_THAT(m_Recorder->replies, ElementsAre(false));
    // A prompt made at the next launch reads the count back.
    Ref<Game::PackPrompt> next = kind.add(Make("Next"));
    EXPECT_TRUE(next->IsExhausted());
}

TEST_P(EachPromptTest, ABackKeyPressCountsOneRefusalAndAnswersOnce)
{
    const PromptKind& kind = GetParam();
    AddPrompt(kind);
    kind.offer(m_Prompt, Asker(), false);
    // Cleared once and not between the two calls, so both stand for the same key press.
    Game::UIManager::backKeyHandled = false;

    // The press reaches the prompt again, as another open part hands it on.
    kind.backKey(m_Prompt);
    kind.backKey(m_Prompt);

    EXPECT_EQ(StoredDeclines(kind.declinesKey), 1);
    EXPECT_THAT(m_Recorder->replies, ElementsAre(true));
    EXPECT_FALSE(Shown());
}

// The language prompt never waits open here: its loader answers at once (no
// language has a pack), so its refusals are counted apart below.
INSTANTIATE_TEST_SUITE_P(Prompts, EachPromptTest, ::testing::Values(EnvironmentKind(), AtlasKind()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackPromptTest, AForcedOfferOfAnExhaustedPromptStillShowsItsOffer)
{
    for (const PromptKind& kind : {EnvironmentKind(), AtlasKind()})
    {
        ClearPreferences();
        // Stored before the prompt is added, so it starts out exhausted without five rounds of
        // refusing.
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(kind.declinesKey), 5);
        AddPrompt(kind);
        ASSERT_TRUE(m_Prompt->IsExhausted()) << kind.name;

        kind.offer(m_Prompt, Asker(), true);

        EXPECT_TRUE(Shown()) << kind.name;
        EXPECT_TRUE(Active(m_Prompt->offerButtons)) << kind.name;
        EXPECT_TRUE(Active(m_Prompt->messageRow)) << kind.name;
        EXPECT_FALSE(Active(m_Prompt->retryRow)) << kind.name;
        EXPECT_FALSE(Active(m_Prompt->progressBar->get_gameObject())) << kind.name;
        // Showing the offer is not an answer; the asker hears nothing until the player chooses.
        // The recorder is not cleared between passes, so the second pass also covers the first.
        EXPECT_TRUE(m_Recorder->replies.empty()) << kind.name;
    }
}

struct ProgressCase
{
    PromptKind kind;
    std::vector<float> values;
    // The bar's value after the last report in values.
    float shown;
};

class PromptProgressTest : public PackPromptTest, public ::testing::WithParamInterface<ProgressCase>
{
};

TEST_P(PromptProgressTest, TheBarShowsWhatTheDownloaderReports)
{
    AddPrompt(GetParam().kind);
    GetParam().kind.offer(m_Prompt, Asker(), false);
    // The reports are fed in order and only the final bar value is checked, so a case must end on
    // the report that separates the rules.
    for (const float value : GetParam().values)
        GetParam().kind.progress(m_Prompt, value);
    EXPECT_FLOAT_EQ(m_Prompt->progressBar->get_sliderValue(), GetParam().shown);
}

// For the environments, 0.4, 0.3, 0.6 ends at 0.6 whether the bar keeps the highest or the latest
// value; the shorter 0.4, 0.3 tells them apart, giving 0.4 there and 0.3 for the other two
// prompts. The index in the test name keeps the two environment cases distinct.
INSTANTIATE_TEST_SUITE_P(Reports, PromptProgressTest,
                         ::testing::Values(
                             // The environments' batch restarts its share per bundle: the bar keeps the highest.
                             ProgressCase{EnvironmentKind(), {0.4f, 0.3f, 0.6f}, 0.6f},
                             ProgressCase{EnvironmentKind(), {0.4f, 0.3f}, 0.4f},
                             ProgressCase{AtlasKind(), {0.4f, 0.3f}, 0.3f},
                             ProgressCase{LanguageKind(), {0.4f, 0.3f}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.kind.name) + std::to_string(info.index); });

// A failed download leaves the prompt open on its retry row; the language
// prompt closes with the failure instead.
TEST_F(PackPromptTest, AFailedDownloadShowsTheRetryRowOrClosesTheLanguagePrompt)
{
    for (const PromptKind& kind : {EnvironmentKind(), AtlasKind()})
    {
        AddPrompt(kind);
        kind.offer(m_Prompt, Asker(), false);
        // Sends the prompt itself the failure reply of a download, by name and with a boxed false,
        // without running a real download.
        m_Prompt->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("Close"), brisol::Box<bool>(false));
        EXPECT_TRUE(Shown()) << kind.name;
        EXPECT_TRUE(Active(m_Prompt->retryRow)) << kind.name;
        EXPECT_FALSE(Active(m_Prompt->progressBar->get_gameObject())) << kind.name;
        // The asker is left waiting while the retry row is up, since the player may still try
        // again.
        EXPECT_TRUE(m_Recorder->replies.empty()) << kind.name;
    }
    AddPrompt(LanguageKind());
    LanguageKind().offer(m_Prompt, Asker(), false);
    m_Prompt->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("Close"), brisol::Box<bool>(false));
    EXPECT_FALSE(Shown());
    // The list was still empty after the loop, so this single false belongs to the language
    // prompt, and the offer and the message together produced just one answer.
    EXPECT_THAT(m_Recorder->replies, ElementsAre(false));
}

TEST_F(PackPromptTest, TheLanguagePromptCountsAKeyPressOnceAndExhaustedAnswersFalseButIsMarkedOffered)
{
    AddPrompt(LanguageKind());
    Game::UIManager::backKeyHandled = false;
    // Shown directly instead of through Offer, because an offered language prompt would not stay
    // open to receive the key.
    m_Prompt->get_gameObject()->SetActive(true);
    LanguageKind().backKey(m_Prompt);
    LanguageKind().backKey(m_Prompt);
    EXPECT_EQ(StoredDeclines(Game::PromptNames::kLanguageDeclinesKey), 1);
    // No offer has named an asker yet, so the refusal is counted but nobody is answered.
    EXPECT_THAT(m_Recorder->replies, ElementsAre());
    // Starts at 1 because the key press already counted once: 1 plus four declines gives the 5
    // expected below.
    for (int refusal = 1; refusal < Game::PromptNames::kMaxOffers; ++refusal)
        LanguageKind().decline(m_Prompt);
    EXPECT_EQ(StoredDeclines(Game::PromptNames::kLanguageDeclinesKey), 5);
    // Refusing alone does not set the flag, so the true seen after the next call comes from the
    // offer, even though that offer is turned away.
    ASSERT_FALSE(*Game::LanguagePackPrompt::offered);

    LanguageKind().offer(m_Prompt, Asker(), false);

    EXPECT_TRUE(*Game::LanguagePackPrompt::offered);
    EXPECT_FALSE(Shown());
    EXPECT_THAT(m_Recorder->replies, ElementsAre(false));
}

// The offer names the catalogue's third environment; a catalogue with fewer
// leaves the label's own text and the offer still shows.
TEST_F(PackPromptTest, AnOfferOverAShortCatalogueKeepsTheLabelsTextAndShows)
{
    // The catalogue is shared by the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure; an ASSERT there would return early and
    // skip the restore.
    const Ref<Game::EnvironmentCatalog::EntryList> saved = Game::EnvironmentCatalog::GetEntries();
    // Two entries leave indexes 0 and 1, so the third environment, index 2, does not exist.
    const Ref<Game::EnvironmentCatalog::EntryList> two = brisol::New<Game::EnvironmentCatalog::EntryList>();
    for (const char* name : {"Town", "Harbour"})
        two->Add(Game::EnvironmentCatalogEntry::Make(brisol::NewStringFromUTF8(name),
                                                     brisol::NewStringFromUTF8(name), true, false));
    Game::EnvironmentCatalog::SetEntries(two);
    AddPrompt(EnvironmentKind());
    // Builds Content, Message and Label as a nested chain under the prompt. This Message is a
    // separate object from the messageRow that AddPrompt made directly below the prompt.
    Ref<OrvexEngine::GameObject> content = Child("Content");
    Ref<OrvexEngine::GameObject> message = Make("Message");
    message->get_transform()->set_parent(content->get_transform());
    Ref<OrvexEngine::GameObject> labelObject = Make("Label");
    labelObject->get_transform()->set_parent(message->get_transform());
    Ref<Toolkit::UITextLabel> label = labelObject->AddComponent<Toolkit::UITextLabel>();
    label->set_text(brisol::NewStringFromUTF8("More places to run"));

    EnvironmentKind().offer(m_Prompt, Asker(), false);

    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Active(m_Prompt->offerButtons));
    EXPECT_EQ(brisol::StringToUTF8(label->get_text().Get()), "More places to run");
    // Looks for logged exceptions as well, since the prompt could appear correctly and still have
    // failed while filling in the label.
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
    Game::EnvironmentCatalog::SetEntries(saved);
}

// The UI manager's back key on a desktop, where Escape is that key: the two
// prompts are parts under the manager, the environment one open.
class PromptBackKeyTest : public PackPromptTest
{
protected:
    // The ASCII code of the Escape key.
    static constexpr int32_t kEscape = 27;
    static constexpr int kDesktopPlatform = 1;

    void SetUp() override
    {
        PackPromptTest::SetUp();
        // Kept so that TearDown can undo the platform change PressEscape makes to the shared
        // profile.
        m_SavedProfile = foundation::GetDeviceProfile();
        InputManager* input = FrameFixture::Make<InputManager>();
        input->Reset();
        // Installed in the manager table before the driver is created and before any frame runs.
        SetManagerInTable(kInputManager, input);
        m_Driver = std::make_unique<InputDriver>(320, 568, 1.0f);
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_SavedProfile);
        PackPromptTest::TearDown();
        m_Driver.reset();
    }

    // The profile is set at the press: what the prompts read meanwhile may
    // load the device's own again.
    void PressEscape()
    {
        // Starts from the current profile and changes only the platform, leaving its other values
        // as they were.
        foundation::DeviceProfile desktop = foundation::GetDeviceProfile();
        desktop.platform = kDesktopPlatform;
        foundation::SetDeviceProfile(desktop);
        // One frame runs with the key down and another with it up, so a second call counts as a
        // new press and not as a key still held. BeforeFrame comes ahead of each Frame so that the
        // frame sees the change.
        m_Driver->KeyDown(kEscape);
        m_Driver->BeforeFrame();
        Frame(0.02);
        m_Driver->KeyUp(kEscape);
        m_Driver->BeforeFrame();
        Frame(0.02);
    }

    Ref<Game::PackPrompt> PartUnderManager(const PromptKind& kind)
    {
        const Ref<Game::PackPrompt> prompt = AddPrompt(kind);
        // Moves the prompt under the manager's root, so a key press can reach it through the
        // manager and the test need not call OnBackKey.
        prompt->get_transform()->set_parent(m_Root->get_transform());
        return prompt;
    }

    foundation::DeviceProfile m_SavedProfile;
    std::unique_ptr<InputDriver> m_Driver;
};

TEST_F(PromptBackKeyTest, EachPressRefusesTheOpenPromptOnceAndNeverAHiddenOne)
{
    // Added but never offered, so it stays hidden and stands for the part that must ignore both
    // presses.
    const Ref<Game::PackPrompt> atlas = PartUnderManager(AtlasKind());
    const Ref<Game::PackPrompt> environments = PartUnderManager(EnvironmentKind());
    EnvironmentKind().offer(environments, Asker(), false);
    ASSERT_TRUE(environments->get_gameObject()->get_activeSelf());

    PressEscape();

    EXPECT_EQ(StoredDeclines(Game::PromptNames::kEnvironmentDeclinesKey), 1);
    EXPECT_FALSE(environments->get_gameObject()->get_activeSelf());
    EXPECT_THAT(m_Recorder->replies, ElementsAre(true));

    // Both prompts are hidden by now, so this press must change nothing: the environment count
    // stays 1, the atlas count stays unset at -1 and the recorder still holds its one reply.
    PressEscape();

    EXPECT_EQ(StoredDeclines(Game::PromptNames::kEnvironmentDeclinesKey), 1);
    EXPECT_EQ(StoredDeclines(Game::PromptNames::kAtlasDeclinesKey), -1);
    EXPECT_THAT(m_Recorder->replies, ElementsAre(true));
}
} // namespace
