/*
 * Exercises the two static helpers that run script code on behalf of a coroutine: InvokeMember
 * calls a method found by name, and InvokeMoveNext advances an enumerator and stores the result at
 * a raw address. Greeter and Counter are small script classes that record what reached them.
 * RaisedClass turns a raised script exception into its class, so that the failing calls can be
 * compared in one line.
 */
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/SetupCoroutine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace SetupCoroutineScripts
{

class Greeter : public brisol::Object
{
    BRISOL_CLASS(Greeter, brisol::Object)

public:
    std::string heard;

private:
    // The methods are private to show that a lookup by name still reaches them. Bind is a member
    // of the class and may therefore take their addresses.
    void Greet() { heard = "nothing"; }
    void Greet(int32_t times) { heard = std::to_string(times); }
    void Fail() { brisol::Raise<brisol::InvalidOperationException>("refused"); }
    static void Shout() {}
};

BRISOL_REGISTER(Greeter, "SetupCoroutineFixture", "Fixture")
void Greeter::Bind(brisol::ClassBuilder<Greeter>& c)
{
    // Both overloads are bound under one name. The casts are needed because &Greeter::Greet alone
    // does not say which of the two is meant.
    c.Method<static_cast<void (Greeter::*)()>(&Greeter::Greet)>("Greet");
    c.Method<static_cast<void (Greeter::*)(int32_t)>(&Greeter::Greet)>("Greet");
    c.Method<&Greeter::Fail>("Fail");
    c.Method<&Greeter::Shout>("Shout");
}

// Counts to two.
class Counter : public brisol::IEnumerator
{
    BRISOL_CLASS(Counter, brisol::IEnumerator)

public:
    // Counts before comparing: calls one and two return true, the third makes count 3 and returns
    // false.
    bool MoveNext() override { return ++count <= 2; }
    brisol::Ref<brisol::Object> get_Current() override { return nullptr; }
    void Reset() override { count = 0; }

    int32_t count = 0;
};

BRISOL_REGISTER(Counter, "SetupCoroutineFixture", "Fixture")
void Counter::Bind(brisol::ClassBuilder<Counter>&) {}

} // namespace SetupCoroutineScripts

namespace
{

using OrvexEngine::SetupCoroutine;
using SetupCoroutineScripts::Greeter;


// Gives null when the call raises nothing, so a comparison with an expected class then fails.
// Other C++ exceptions pass through.
const brisol::Class* RaisedClass(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}

TEST(SetupCoroutineTest, InvokeMemberPicksTheOverloadByTheArgumentAndReachesPrivateMethods)
{
    auto greeter = brisol::New<Greeter>();
    // A null argument selects the overload without parameters; the boxed 3 below selects the one
    // that takes an int32_t.
    SetupCoroutine::InvokeMember(greeter, brisol::NewStringFromUTF8("Greet"), nullptr);
    EXPECT_EQ(greeter->heard, "nothing");
    SetupCoroutine::InvokeMember(greeter, brisol::NewStringFromUTF8("Greet"), brisol::Box(int32_t{3}));
    EXPECT_EQ(greeter->heard, "3");
}

TEST(SetupCoroutineTest, InvokeMemberPassesOnWhatTheMethodRaisesAndFindsNoStatics)
{
    auto greeter = brisol::New<Greeter>();
    // The class seen here is the one Fail raised, not a wrapper around it.
    EXPECT_EQ(RaisedClass([&] { SetupCoroutine::InvokeMember(greeter, brisol::NewStringFromUTF8("Fail"), nullptr); }),
              brisol::InvalidOperationException::StaticClass());
    // Shout is bound, but it is static, so it counts as missing.
    EXPECT_EQ(RaisedClass([&] { SetupCoroutine::InvokeMember(greeter, brisol::NewStringFromUTF8("Shout"), nullptr); }),
              brisol::MissingMethodException::StaticClass());
    EXPECT_EQ(RaisedClass([&] { SetupCoroutine::InvokeMember(nullptr, brisol::NewStringFromUTF8("Greet"), nullptr); }),
              brisol::NullReferenceException::StaticClass());
}

TEST(SetupCoroutineTest, InvokeMoveNextStoresOneByteAndRefusesAZeroAddress)
{
    auto counter = brisol::New<SetupCoroutineScripts::Counter>();
    // Both bytes start at a value that is neither 0 nor 1, so the checks show that the first was
    // written and that the write did not spill into the second.
    uint8_t bytes[2] = {0xAA, 0xAA};
    SetupCoroutine::InvokeMoveNext(counter, brisol::IntPtr{&bytes[0]});
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(RaisedClass([&] { SetupCoroutine::InvokeMoveNext(counter, brisol::IntPtr{}); }),
              brisol::ArgumentException::StaticClass());
    // Still 1, so the zero address was refused before MoveNext ran and the enumerator lost no
    // step.
    EXPECT_EQ(counter->count, 1);
    // These are steps two and three. The second returns true and the third false, which leaves 0
    // in the byte.
    SetupCoroutine::InvokeMoveNext(counter, brisol::IntPtr{&bytes[0]});
    SetupCoroutine::InvokeMoveNext(counter, brisol::IntPtr{&bytes[0]});
    EXPECT_EQ(bytes[0], 0);
}

} // namespace
