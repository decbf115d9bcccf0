#include "Runtime/Modules/CallbackArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

// Invocations inside invocations: of the same list, whose inner pass removes
// entries the outer pass has already called (the outer pass must still reach
// every entry after them), of another list, and on other threads.
namespace
{
std::vector<std::string> s_Calls;
CallbackArray<int>* s_List = nullptr;

template <int N>
void Tagged(int depth)
{
    s_Calls.push_back(std::to_string(N) + "@" + std::to_string(depth));
}

void ReinvokesThenDropsTheFirstTwo(int depth)
{
    s_Calls.push_back("reinvokes@" + std::to_string(depth));
    if (depth > 0)
    {
        s_List->Unregister(&Tagged<0>);
        s_List->Unregister(&ReinvokesThenDropsTheFirstTwo);
        return;
    }
    s_List->Invoke(depth + 1);
}
} // namespace

TEST(CallbackArrayReentry, RemovalsInAnInnerPassSkipNothingInTheOuterOne)
{
    CallbackArray<int> list;
    s_List = &list;
    s_Calls.clear();
    list.Register(&Tagged<0>);
    list.Register(&ReinvokesThenDropsTheFirstTwo);
    list.Register(&Tagged<2>);
    list.Register(&Tagged<3>);

    list.Invoke(0);

    EXPECT_THAT(s_Calls, ElementsAre("0@0", "reinvokes@0", "0@1", "reinvokes@1", "2@1", "3@1", "2@0", "3@0"));
    EXPECT_EQ(list.Count(), 2u);
    s_List = nullptr;
}

namespace
{
CallbackArray<int>* s_Other = nullptr;

// Invokes another list, whose callback removes an entry of this one.
void InvokesTheOtherList(int depth)
{
    s_Calls.push_back("other@" + std::to_string(depth));
    s_Other->Invoke(depth + 1);
}

void DropsTheFirstOfTheOuterList(int depth)
{
    s_Calls.push_back("drops@" + std::to_string(depth));
    s_List->Unregister(&Tagged<0>);
}
} // namespace

// Only the invocations of the list an entry leaves move back.
TEST(CallbackArrayReentry, ARemovalMovesBackOnlyItsOwnListsInvocations)
{
    CallbackArray<int> outer;
    CallbackArray<int> inner;
    s_List = &outer;
    s_Other = &inner;
    s_Calls.clear();
    outer.Register(&Tagged<0>);
    outer.Register(&InvokesTheOtherList);
    outer.Register(&Tagged<2>);
    inner.Register(&Tagged<5>);
    inner.Register(&DropsTheFirstOfTheOuterList);
    inner.Register(&Tagged<7>);

    outer.Invoke(0);

    EXPECT_THAT(s_Calls, ElementsAre("0@0", "other@0", "5@1", "drops@1", "7@1", "2@0"));
    s_List = nullptr;
    s_Other = nullptr;
}

namespace
{
thread_local int t_Calls = 0;

void CountsOnItsThread(int)
{
    ++t_Calls;
}
} // namespace

// The log's observers are invoked from any thread that logs: invocations on
// several threads at once must not share their place in the list.
TEST(CallbackArrayReentry, ThreadsInvokingOneListEachCallEveryEntry)
{
    constexpr int kThreads = 4;
    constexpr int kPasses = 2000;
    static CallbackArray<int> shared;
    shared = CallbackArray<int>();
    for (int i = 0; i < 3; ++i)
        shared.Register(&CountsOnItsThread);

    std::vector<int> counts(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t, &counts] {
            for (int pass = 0; pass < kPasses; ++pass)
                shared.Invoke(pass);
            counts[t] = t_Calls;
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(counts[t], 3 * kPasses) << "thread " << t;
}
