#include "ScriptBehaviourTest.h"

#include "Runtime/Mono/MonoBehaviourInternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"

#include <gtest/gtest.h>

namespace InvokeScripts
{

class Ticker : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Ticker, ScriptTest::MonoBehaviour)

public:
    void Tick() { ++ticks; }
    int32_t ticks = 0;
};

BRISOL_REGISTER(Ticker, "Assembly-CSharp", "Invokes")
void Ticker::Bind(brisol::ClassBuilder<Ticker>& c)
{
    c.Method<&Ticker::Tick>("Tick");
}

} // namespace InvokeScripts

namespace
{

using InvokeScripts::Ticker;
namespace calls = MonoBehaviourInternalCalls;

class MonoBehaviourInternalCallsTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Ticker>();
        ScriptBehaviourTest::SetUp();
        m_Behaviour = AddScript<Ticker>(MakeGameObject("Clock"));
        m_Self = ScriptingWrapperFor(m_Behaviour);
        m_Tick = ScriptingStringNew("Tick");
    }

    Ticker& Script() { return *InstanceOf<Ticker>(*m_Behaviour); }

    MonoBehaviour* m_Behaviour = nullptr;
    ScriptingObjectRef m_Self;
    ScriptingStringRef m_Tick;
};

TEST_F(MonoBehaviourInternalCallsTest, InvokeRepeatingAtRateZeroRunsOnce)
{
    calls::InvokeRepeating(m_Self.Get(), m_Tick.Get(), 0.0f, 0.0f);
    EXPECT_TRUE(calls::IsInvoking(m_Self.Get(), m_Tick.Get()));
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(Script().ticks, 1);
    EXPECT_FALSE(calls::Internal_IsInvokingAll(m_Self.Get()));
}

TEST_F(MonoBehaviourInternalCallsTest, ARepeatRateAtOrBelowTheSmallestRaises)
{
    try
    {
        calls::InvokeRepeating(m_Self.Get(), m_Tick.Get(), 0.0f, 0.000001f);
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), BridgeScripts::OrvexException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "Invoke repeat rate has to be larger than 0.00001F)");
    }
    EXPECT_FALSE(calls::Internal_IsInvokingAll(m_Self.Get()));
}

TEST_F(MonoBehaviourInternalCallsTest, CancellingByNameOrAllStopsPendingInvokes)
{
    calls::Invoke(m_Self.Get(), m_Tick.Get(), 1.0f);
    calls::CancelInvoke(m_Self.Get(), m_Tick.Get());
    EXPECT_FALSE(calls::IsInvoking(m_Self.Get(), m_Tick.Get()));
    calls::InvokeRepeating(m_Self.Get(), m_Tick.Get(), 0.0f, 0.5f);
    EXPECT_TRUE(calls::Internal_IsInvokingAll(m_Self.Get()));
    calls::Internal_CancelInvokeAll(m_Self.Get());
    RunFrame();
    EXPECT_EQ(Script().ticks, 0);

    calls::set_useGUILayout(m_Self.Get(), 0);
    EXPECT_FALSE(calls::get_useGUILayout(m_Self.Get()));
}

} // namespace
