#include "Runtime/Mono/InternalCallRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

int32_t Play(int32_t)
{
    return 1;
}
int32_t PlayReplacement(int32_t)
{
    return 2;
}
int32_t GetPosition(int32_t)
{
    return 3;
}

class InternalCallRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearInternalCalls(); }
    void TearDown() override { ClearInternalCalls(); }
};

TEST_F(InternalCallRegistryTest, ResolvesTheFullNameOrTheNameBeforeItsParameterList)
{
    RegisterInternalCall("OrvexEngine.Animation::Play", &Play);
    RegisterInternalCall("OrvexEngine.Transform::INTERNAL_get_position", &GetPosition);
    const auto play = reinterpret_cast<ScriptingInternalCall>(&Play);
    const auto position = reinterpret_cast<ScriptingInternalCall>(&GetPosition);

    struct Case
    {
        const char* fullName;
        ScriptingInternalCall expected;
    };
    const Case cases[] = {
        {"OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)", play},
        {"OrvexEngine.Animation::Play()", play},
        {"OrvexEngine.Animation::Play", play},
        {"OrvexEngine.Transform::INTERNAL_get_position(OrvexEngine.Vector3&)", position},
        // Case and every character before the "(" count.
        {"OrvexEngine.Animation::play(System.String)", nullptr},
        {"OrvexEngine.Animation::Play (System.String)", nullptr},
        {"OrvexEngine.Animation::Pla", nullptr},
        // Only the first "(" cuts.
        {"OrvexEngine.Animation::Play(a)(b)", play},
        {"OrvexEngine.Animation::Stop", nullptr},
        {"(OrvexEngine.Animation::Play)", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(ResolveInternalCall(entry.fullName), entry.expected)
            << (entry.fullName == nullptr ? "null" : entry.fullName);
}

TEST_F(InternalCallRegistryTest, RegisteringANameAgainReplacesItsFunction)
{
    RegisterInternalCall("OrvexEngine.Animation::Play", &Play);
    RegisterInternalCall("OrvexEngine.Animation::Play", &PlayReplacement);
    EXPECT_EQ(GetRegisteredInternalCallCount(), 1u);
    auto function = ScriptingInternalCallAs<int32_t (*)(int32_t)>(
        ResolveInternalCall("OrvexEngine.Animation::Play(System.Int32)"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(0), 2);
}

TEST_F(InternalCallRegistryTest, EveryRegistrationIsListedAndResolvesByItsOwnName)
{
    RegisterInternalCalls();
    const size_t engineCalls = GetRegisteredInternalCallCount();
    RegisterInternalCall("OrvexEngine.Animation::Play", &Play);
    RegisterInternalCall("Fixture.Probe::INTERNAL_get_position", &GetPosition);
    const std::vector<std::string> names = GetRegisteredInternalCallNames();
    ASSERT_EQ(names.size(), engineCalls + 2);
    for (const char* added : {"OrvexEngine.Animation::Play", "Fixture.Probe::INTERNAL_get_position"})
        EXPECT_NE(std::find(names.begin(), names.end(), added), names.end()) << added;
    for (const std::string& name : names)
    {
        EXPECT_EQ(name.find('('), std::string::npos) << name;
        const ScriptingInternalCall function = ResolveInternalCall(name.c_str());
        EXPECT_NE(function, nullptr) << name;
        EXPECT_EQ(ResolveInternalCall((name + "()").c_str()), function) << name;
    }
}

} // namespace
