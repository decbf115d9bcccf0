/*
 * Checks when the update manager runs registered callbacks and carries out delayed destroys.
 * Ticker is a test component whose callbacks write their label and name to the shared list behind
 * Calls, and the order in that list is what the tests compare. Requests go through static
 * functions that create the manager when needed, and nothing runs until Frame advances the loop.
 * SetUp registers the classes and clears the list, and TearDown resets the statics so that each
 * test starts without a manager.
 */
#include "tests/support/FrameFixture.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIUpdateManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ToolkitUpdates
{

std::vector<std::string>& Calls()
{
    // The list lives for the whole program, so a test that compares only its later frames has to
    // clear it first.
    static std::vector<std::string> calls;
    return calls;
}

// A component whose callbacks note their name.
class Ticker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Ticker, OrvexEngine::MonoBehaviour)

public:
    void First(float) { Calls().push_back(label + ".first"); }
    void Second(float) { Calls().push_back(label + ".second"); }
    void Third(float) { Calls().push_back(label + ".third"); }
    // On its first run, adds Third at order 4 and moves the entry of order 2
    // to order 5, both while the manager walks its list.
    void Grow(float);

    std::string label;
    // Limits the changes in Grow to its first run. Later runs only note their call.
    bool grown = false;
};

BRISOL_REGISTER_NAMED(Ticker, "Bilm", "Game", "ToolkitTicker")
void Ticker::Bind(brisol::ClassBuilder<Ticker>& c)
{
    c.Method<&Ticker::First>("First");
    c.Method<&Ticker::Second>("Second");
    c.Method<&Ticker::Third>("Third");
    c.Method<&Ticker::Grow>("Grow");
}

void Ticker::Grow(float)
{
    Calls().push_back(label + ".grow");
    if (grown)
        return;
    grown = true;
    Toolkit::UIUpdateManager::AddUpdate(
        nullptr, 4, brisol::MakeDelegate<Toolkit::UpdateCallback, &Ticker::Third>(brisol::Ref<Ticker>(this)));
    // Grow runs from inside the manager's walk, so the instance exists and this is the very list
    // being walked.
    Toolkit::UIUpdateManager::EntryList& entries = *Toolkit::UIUpdateManager::get_instance()->onUpdate;
    for (int32_t index = 0; index < entries.get_Count(); ++index)
        if (entries.get_Item(index)->order == 2)
            entries.get_Item(index)->order = 5;
}

} // namespace ToolkitUpdates

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Time;
using ::testing::ElementsAre;
using Toolkit::UIUpdateManager;
using Toolkit::UpdateCallback;
using ToolkitUpdates::Calls;
using ToolkitUpdates::Ticker;

constexpr double kFrameSeconds = 0.05;

class UpdateManagerOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        // Ticker has to be registered before AddComponent creates one below.
        brisol::RegisterClasses<Ticker>();
        FrameFixture::SetUp();
        Calls().clear();
        m_Owner = brisol::New<GameObject>(brisol::NewStringFromUTF8("ticker"));
        m_Ticker = m_Owner->AddComponent<Ticker>();
        m_Ticker->label = "t";
    }
    void TearDown() override
    {
        // The references are dropped before the class statics and the loop are taken down.
        m_Ticker = nullptr;
        m_Owner = nullptr;
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    template <auto Method>
    Ref<UpdateCallback> Callback()
    {
        // Binds the method to the fixture's ticker, so the calls it makes are noted with the label
        // "t".
        return brisol::MakeDelegate<UpdateCallback, Method>(m_Ticker);
    }
    // A reference turns false once its object is destroyed, even while the test still holds it.
    static bool Alive(const Ref<GameObject>& object) { return static_cast<bool>(object); }

    Ref<GameObject> m_Owner;
    Ref<Ticker> m_Ticker;
};

TEST_F(UpdateManagerOnTheLoop, ADelayedDestroyWaitsForRealTimeEvenAtTimeScaleZero)
{
    Ref<GameObject> doomed = brisol::New<GameObject>(brisol::NewStringFromUTF8("doomed"));
    Frame(kFrameSeconds);
    Time::set_timeScale(0.0f);
    UIUpdateManager::AddDestroy(doomed, 0.2f);
    ASSERT_TRUE(UIUpdateManager::get_instance());
    EXPECT_EQ(UIUpdateManager::get_instance()->get_gameObject()->get_name()->ToUTF8(),
              Toolkit::Literals::kUpdateManagerObjectName);
    // Three frames of 0.05 seconds make 0.15, short of the delay of 0.2. The three after the check
    // bring it to 0.30, well past the delay, so the result does not hang on rounding at exactly
    // 0.2.
    for (int frame = 0; frame < 3; ++frame)
        Frame(kFrameSeconds);
    EXPECT_TRUE(Alive(doomed)) << "0.15 s of real time";
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    EXPECT_FALSE(Alive(doomed));
    Time::set_timeScale(1.0f);
}

TEST_F(UpdateManagerOnTheLoop, WithNothingLeftTheManagerGoesAndTheNextRequestMakesAnother)
{
    UIUpdateManager::AddDestroy(brisol::New<GameObject>(brisol::NewStringFromUTF8("a")), 0.01f);
    // The manager's object is held here because get_instance cannot lead back to it once it is
    // gone.
    Ref<GameObject> firstManager = UIUpdateManager::get_instance()->get_gameObject();
    for (int frame = 0; frame < 4; ++frame)
        Frame(kFrameSeconds);
    EXPECT_FALSE(Alive(firstManager));

    Ref<GameObject> next = brisol::New<GameObject>(brisol::NewStringFromUTF8("b"));
    // The static instance must not keep pointing at the destroyed manager, or this request would
    // be lost.
    UIUpdateManager::AddDestroy(next, 0.01f);
    ASSERT_TRUE(UIUpdateManager::get_instance());
    for (int frame = 0; frame < 4; ++frame)
        Frame(kFrameSeconds);
    EXPECT_FALSE(Alive(next));
}

TEST_F(UpdateManagerOnTheLoop, ADelayOfZeroDestroysAtTheEndOfTheFrame)
{
    Ref<GameObject> doomed = brisol::New<GameObject>(brisol::NewStringFromUTF8("doomed"));
    UIUpdateManager::AddDestroy(doomed, 0.0f);
    EXPECT_TRUE(Alive(doomed));
    EXPECT_FALSE(UIUpdateManager::get_instance()) << "no manager for an undelayed destroy";
    Frame(kFrameSeconds);
    EXPECT_FALSE(Alive(doomed));
}

TEST_F(UpdateManagerOnTheLoop, CallbacksRunOncePerListLastRegisteredFirstOrLowerOrderFirst)
{
    UIUpdateManager::AddUpdate(m_Ticker, 0, Callback<&Ticker::First>());
    UIUpdateManager::AddUpdate(m_Ticker, 0, Callback<&Ticker::Second>());
    // First is already in the list, so this adds no second entry and does not move it ahead of
    // Second. With equal orders the later registration runs first, which gives second, first, and
    // then the entry of the late list.
    UIUpdateManager::AddUpdate(m_Ticker, 0, Callback<&Ticker::First>());
    UIUpdateManager::AddLateUpdate(nullptr, 0, Callback<&Ticker::First>());
    Frame(kFrameSeconds);
    EXPECT_THAT(Calls(), ElementsAre("t.second", "t.first", "t.first"))
        << "the late list keeps its own entry";

    Ref<Ticker> realtime = m_Owner->AddComponent<Ticker>();
    realtime->label = "r";
    // Registered in the order 3, 1, 2 and expected in the order 1, 2, 3.
    UIUpdateManager::AddRealtime(nullptr, 3, brisol::MakeDelegate<UpdateCallback, &Ticker::Third>(realtime));
    UIUpdateManager::AddRealtime(nullptr, 1, brisol::MakeDelegate<UpdateCallback, &Ticker::First>(realtime));
    UIUpdateManager::AddRealtime(nullptr, 2, brisol::MakeDelegate<UpdateCallback, &Ticker::Second>(realtime));
    Calls().clear();
    Frame(kFrameSeconds);
    std::vector<std::string> realtimeCalls;
    for (const std::string& call : Calls())
        if (call[0] == 'r')
            realtimeCalls.push_back(call);
    EXPECT_THAT(realtimeCalls, ElementsAre("r.first", "r.second", "r.third"));
}

TEST_F(UpdateManagerOnTheLoop, ACallbackThatAddsAnEntryAndReordersAnotherLeavesTheWalkWhole)
{
    UIUpdateManager::AddUpdate(nullptr, 1, Callback<&Ticker::Grow>());
    UIUpdateManager::AddUpdate(nullptr, 2, Callback<&Ticker::First>());
    UIUpdateManager::AddUpdate(nullptr, 3, Callback<&Ticker::Second>());
    // Grow changes First from order 2 to 5 and adds Third at 4, yet this walk keeps its sequence.
    // The next one goes by the new orders: grow 1, second 3, third 4, first 5.
    Frame(kFrameSeconds);
    EXPECT_THAT(Calls(), ElementsAre("t.grow", "t.first", "t.second"))
        << "every entry of the walk runs once; the added one waits for the next walk";
    Calls().clear();
    Frame(kFrameSeconds);
    EXPECT_THAT(Calls(), ElementsAre("t.grow", "t.second", "t.third", "t.first"));
}

TEST_F(UpdateManagerOnTheLoop, CallbacksOfInactiveOwnersWaitAndThoseOfDestroyedOnesGo)
{
    // The ticker is passed as the owner, which ties the entry to its state. Of the four frames the
    // second finds the object inactive and the third finds the component disabled, so two calls
    // remain.
    UIUpdateManager::AddUpdate(m_Ticker, 0, Callback<&Ticker::First>());
    Frame(kFrameSeconds);
    m_Owner->SetActive(false);
    Frame(kFrameSeconds);
    m_Owner->SetActive(true);
    m_Ticker->set_enabled(false);
    Frame(kFrameSeconds);
    m_Ticker->set_enabled(true);
    Frame(kFrameSeconds);
    EXPECT_THAT(Calls(), ElementsAre("t.first", "t.first"));

    OrvexEngine::Object::DestroyImmediate(m_Ticker);
    // A single frame removes the entry of the destroyed owner, and the count is read while the
    // manager still exists.
    Frame(kFrameSeconds);
    EXPECT_EQ(UIUpdateManager::get_instance()->onUpdate->get_Count(), 0);
}

TEST_F(UpdateManagerOnTheLoop, ASecondManagerDestroysItself)
{
    // This request creates the first manager, and its entry without an owner stays listed, so that
    // manager has a reason to live on.
    UIUpdateManager::AddUpdate(nullptr, 0, Callback<&Ticker::First>());
    Ref<GameObject> stray = brisol::New<GameObject>(brisol::NewStringFromUTF8("stray"));
    stray->AddComponent<UIUpdateManager>();
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    // The whole object of the second manager goes, not just the component, and the static instance
    // remains valid.
    EXPECT_FALSE(Alive(stray));
    EXPECT_TRUE(UIUpdateManager::get_instance());
}

} // namespace
