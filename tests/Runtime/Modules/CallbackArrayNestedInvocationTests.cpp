#include "Runtime/Modules/CallbackArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

// A callback that invokes its own list again and, in the inner pass, removes
// entries the outer pass has already called: the outer pass must still reach
// every entry after it.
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

TEST(CallbackArrayNestedInvocation, RemovalsInAnInnerPassSkipNothingInTheOuterOne)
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

TEST(CallbackArrayNestedInvocation, AssigningAListCopiesItsCallbacksOnly)
{
    CallbackArray<int> original;
    original.Register(&Tagged<1>);
    CallbackArray<int> copy = original;
    copy.Register(&Tagged<2>);
    original = copy;
    original.Unregister(&Tagged<1>);

    s_Calls.clear();
    original.Invoke(0);
    copy.Invoke(1);

    EXPECT_THAT(s_Calls, ElementsAre("2@0", "1@1", "2@1"));
}
