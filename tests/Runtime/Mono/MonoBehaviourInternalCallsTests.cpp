#include "ScriptBehaviourTest.h"

#include "Runtime/Mono/MonoBehaviourInternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace InvokeScripts
{

class Ticker : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Ticker, ScriptTest::MonoBehaviour)

public:
    void Tick() { ++ticks; }
    int32_t ticks = 0;
};

BRISOL_REGISTER(Ticker, "Bilm", "Invokes")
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

struct Raised
{
    const brisol::Class* klass = nullptr;
    std::string message;
};

template <typename Call>
Raised RaisedBy(Call call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return {raised.GetException()->GetClass(), raised.GetException()->GetMessageUTF8()};
    }
    return {};
}

TEST_F(MonoBehaviourInternalCallsTest, CoroutineCallsCheckTheirArgumentsBeforeTheOwner)
{
    ScriptingObjectRef gameObject = ScriptingWrapperFor(m_Behaviour->GetGameObjectPtr());
    Raised raised = RaisedBy([&] { calls::StartCoroutine(gameObject.Get(), nullptr, nullptr); });
    EXPECT_EQ(raised.klass, brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(raised.message, "(null)");
    raised = RaisedBy([&] { calls::StartCoroutine(gameObject.Get(), m_Tick.Get(), nullptr); });
    EXPECT_EQ(raised.klass, brisol::ArgumentException::StaticClass());
    EXPECT_EQ(raised.message, "Coroutines can only be started from a MonoBehaviour");
    raised = RaisedBy([&] { calls::StopCoroutineViaEnumerator_Auto(gameObject.Get(), m_Tick.Get()); });
    EXPECT_EQ(raised.message, "Coroutines can only be stopped on a MonoBehaviour");
    raised = RaisedBy([&] { calls::StopCoroutine_Auto(m_Self.Get(), nullptr); });
    EXPECT_EQ(raised.message, "(null)");
    // A null name stops nothing and raises nothing; a plain method starts and ends at once.
    calls::StopCoroutine(m_Self.Get(), nullptr);
    EXPECT_TRUE(calls::StartCoroutine(m_Self.Get(), m_Tick.Get(), nullptr).IsNull());
    EXPECT_EQ(Script().ticks, 1);
    calls::StopAllCoroutines(m_Self.Get());
    calls::ReleaseCoroutine(nullptr);
}

} // namespace
