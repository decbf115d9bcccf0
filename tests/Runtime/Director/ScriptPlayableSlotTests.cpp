// The script side of a playable's slots and connections, with the engine's
// assembly awake: the slot arrays are arrays of the script Playable class,
// which the engine finds among the assembly's classes.
#include "Runtime/Director/DirectorInternalCallList.h"
#include "Runtime/Director/DirectorManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/List.h"
#include "platform/brisol/New.h"
#include "scriptapi/Playable.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <vector>

namespace
{
using brisol::Ref;
using ScriptPlayable = OrvexEngine::Experimental::Director::Playable;

class ScriptPlayableSlotTests : public ScriptedSceneTest
{
protected:
    static void SetUpTestSuite()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        RegisterDirectorInternalCalls();
    }
    void SetUp() override
    {
        ScriptedSceneTest::SetUp();
        DirectorManager::Create();
    }
    void TearDown() override
    {
        DirectorManager::Destroy();
        ScriptedSceneTest::TearDown();
    }
};

// The script objects of an array of slots, in order.
std::vector<brisol::Object*> Elements(const Ref<brisol::Array>& array)
{
    std::vector<brisol::Object*> elements;
    for (size_t index = 0; index < array->GetLength(); ++index)
        elements.push_back(array->GetObject(index).Get());
    return elements;
}

TEST_F(ScriptPlayableSlotTests, SlotArraysAndListsHoldEverySlotInOrderWithNullForAnEmptyOne)
{
    Ref<ScriptPlayable> first = brisol::New<ScriptPlayable>();
    Ref<ScriptPlayable> second = brisol::New<ScriptPlayable>();
    Ref<ScriptPlayable> target = brisol::New<ScriptPlayable>();
    ASSERT_TRUE(ScriptPlayable::Connect(first, target));
    ASSERT_TRUE(ScriptPlayable::Connect(second, target));
    ScriptPlayable::Disconnect(target, 0);

    EXPECT_EQ(Elements(target->GetInputs()), (std::vector<brisol::Object*>{nullptr, second.Get()}));
    EXPECT_EQ(Elements(second->GetOutputs()), std::vector<brisol::Object*>{target.Get()});
    EXPECT_EQ(Elements(first->GetOutputs()), std::vector<brisol::Object*>{nullptr});

    // A list long enough keeps its array; what it held before goes.
    auto results = brisol::New<brisol::List<Ref<ScriptPlayable>>>(16);
    results->Add(Ref<ScriptPlayable>(first));
    target->GetInputs(results);
    EXPECT_EQ(results->get_Capacity(), 16);
    ASSERT_EQ(results->get_Count(), 2);
    EXPECT_TRUE(results->get_Item(0).IsNull());
    EXPECT_EQ(results->get_Item(1).Get(), second.Get());
    auto outputs = brisol::New<brisol::List<Ref<ScriptPlayable>>>();
    second->GetOutputs(outputs);
    ASSERT_EQ(outputs->get_Count(), 1);
    EXPECT_EQ(outputs->get_Item(0).Get(), target.Get());

    const RaisedScriptException noList =
        CatchRaised([&] { target->GetInputs(Ref<brisol::List<Ref<ScriptPlayable>>>()); });
    EXPECT_EQ(noList.exceptionClass, brisol::ClassOf<brisol::ArgumentException>());
    EXPECT_EQ(noList.message, "The results list cannot be null");
    for (const Ref<ScriptPlayable>& playable : {first, second, target})
        playable->Dispose();
    const RaisedScriptException released = CatchRaised([&] { target->GetOutputs(); });
    EXPECT_EQ(released.message, "GetRef");
}

// Scripts reach both overloads by name: the short one connects at the next
// free ports without checking them.
TEST_F(ScriptPlayableSlotTests, ConnectIsCalledByNameWithTwoOrFourArguments)
{
    Ref<ScriptPlayable> source = brisol::New<ScriptPlayable>();
    Ref<ScriptPlayable> target = brisol::New<ScriptPlayable>();
    const brisol::Class* playableClass = brisol::ClassOf<ScriptPlayable>();
    const brisol::Method* shortConnect = brisol::FindMethod(playableClass, "Connect", 2);
    const brisol::Method* fullConnect = brisol::FindMethod(playableClass, "Connect", 4);
    ASSERT_NE(shortConnect, nullptr);
    ASSERT_NE(fullConnect, nullptr);

    // Reference arguments travel as the objects themselves.
    void* shortArguments[] = {source.Get(), target.Get()};
    Ref<brisol::Exception> raised;
    Ref<brisol::Object> answer = brisol::Invoke(shortConnect, nullptr, shortArguments, &raised);
    ASSERT_TRUE(raised.IsNull());
    ASSERT_NE(brisol::Unbox<bool>(answer.Get()), nullptr);
    EXPECT_TRUE(*brisol::Unbox<bool>(answer.Get()));
    EXPECT_EQ(Elements(target->GetInputs()), std::vector<brisol::Object*>{source.Get()});

    // The long one checks the target's port: input 3 of a playable of one.
    int32_t sourcePort = -1;
    int32_t targetPort = 3;
    void* fullArguments[] = {source.Get(), target.Get(), &sourcePort, &targetPort};
    brisol::Invoke(fullConnect, nullptr, fullArguments, &raised);
    ASSERT_FALSE(raised.IsNull());
    EXPECT_EQ(raised->GetClass(), brisol::ClassOf<brisol::IndexOutOfRangeException>());
    source->Dispose();
    target->Dispose();
}

} // namespace
