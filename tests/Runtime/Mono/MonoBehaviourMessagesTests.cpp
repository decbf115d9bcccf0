#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/EngineMessages.h"

#include <gmock/gmock.h>

namespace MessageScripts
{

class Listener : public ScriptTest::Recorder
{
    BRISOL_CLASS(Listener, ScriptTest::Recorder)

public:
    void OnApplicationPause(bool paused)
    {
        Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnLevelWasLoaded(int32_t level)
    {
        Record(("OnLevelWasLoaded(" + std::to_string(level) + ")").c_str());
    }
    void OnControllerColliderHit(brisol::Ref<ScriptTest::Recorder> hit)
    {
        Record(hit ? "Hit(recorder)" : "Hit(null)");
    }
    void OnWillRenderObject() { Record("OnWillRenderObject"); }
    void Ping() { Record("Ping"); }
};

BRISOL_REGISTER(Listener, "Bilm", "Game")
void Listener::Bind(brisol::ClassBuilder<Listener>& c)
{
    c.Method<&Listener::Ping>("Ping");
}

} // namespace MessageScripts

namespace
{
using MessageScripts::Listener;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MonoBehaviourMessagesTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        m_GameObject = &MakeGameObject("Player");
        m_Behaviour = AddScript<Listener>(*m_GameObject);
        TakeCalls();
    }

    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(MonoBehaviourMessagesTest, EngineMessagesReachTheirMethodWithTheirArgument)
{
    MessageData paused = MessageData::FromBool(true);
    m_GameObject->SendMessage(kOnApplicationPause, paused);
    MessageData level = MessageData::FromInt(3);
    m_GameObject->SendMessage(kOnLevelWasLoaded, level);
    MessageData noHit = MessageData::FromScriptObject(nullptr);
    m_GameObject->SendMessage(kOnControllerColliderHit, noHit);
    MessageData hit = MessageData::FromScriptObject(m_Behaviour->GetInstance());
    m_GameObject->SendMessage(kOnControllerColliderHit, hit);
    EXPECT_THAT(TakeCalls(), ElementsAre("Listener.OnApplicationPause(true)", "Listener.OnLevelWasLoaded(3)",
                                         "Listener.Hit(null)", "Listener.Hit(recorder)"));
}

TEST_F(MonoBehaviourMessagesTest, AnObjectOfTheWrongClassIsRefusedWithoutACall)
{
    BridgeLogCapture log;
    brisol::Ref<brisol::Object> stranger = brisol::New<BridgeScripts::Collision>();
    MessageData data = MessageData::FromScriptObject(stranger.Get());
    m_GameObject->SendMessage(kOnControllerColliderHit, data);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(
        log.Count(
            "OnControllerColliderHit couldn't be called because the expected parameter Recorder doesn't "
            "match Collision."),
        1u);
}

TEST_F(MonoBehaviourMessagesTest, DisabledScriptsGetOnlyTheMessagesMeantForThem)
{
    m_Behaviour->SetEnabled(false);
    TakeCalls();
    m_GameObject->SendMessage(kOnWillRenderObject);
    MessageData paused = MessageData::FromBool(false);
    m_GameObject->SendMessage(kOnApplicationPause, paused);
    EXPECT_THAT(TakeCalls(), ElementsAre("Listener.OnApplicationPause(false)"));
}

TEST_F(MonoBehaviourMessagesTest, InvokedMethodsRunWhenDueAndRepeatUntilCancelled)
{
    m_Behaviour->InvokeDelayed("Ping", 0.03f, 0.0f);
    m_Behaviour->InvokeDelayed("Ping", 0.0f, 0.05f);
    m_Behaviour->InvokeDelayed("Missing", 0.0f, 0.0f);
    EXPECT_TRUE(m_Behaviour->IsInvoking("Ping"));
    EXPECT_TRUE(m_Behaviour->IsInvoking(nullptr));
    std::vector<int> pingFrames;
    for (int frame = 1; frame <= 8; ++frame)
    {
        RunFrame();
        for (const std::string& call : TakeCalls())
        {
            if (call == "Listener.Ping")
                pingFrames.push_back(frame);
        }
    }
    // Once at 0.03 s (frame 2); repeating from 0 every 0.05 s, a float a
    // little over 1/20 s, so each repeat is due just after frames 3 and 6.
    EXPECT_THAT(pingFrames, ElementsAre(1, 2, 4, 7));
    m_Behaviour->CancelInvoke("Ping");
    EXPECT_FALSE(m_Behaviour->IsInvoking(nullptr));
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeCalls(), ::testing::Not(::testing::Contains("Listener.Ping")));
}

TEST_F(MonoBehaviourMessagesTest, ARepeatRateBetweenZeroAndTheSmallestIsRefused)
{
    for (float rate : {0.000001f, -1.0f})
    {
        EXPECT_ANY_THROW(m_Behaviour->InvokeDelayed("Ping", 0.0f, rate)) << rate;
    }
    EXPECT_FALSE(m_Behaviour->IsInvoking(nullptr));
}

} // namespace
