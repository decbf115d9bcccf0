/*
 * Checks calls through method records: lookup by name, choice of overrides, unboxing of arguments,
 * exceptions handed back to the caller and the script stack they carry. Animal and Dog serve most
 * tests, while ForeignThrower and Climber cover foreign exceptions and very deep stacks. The
 * fixture resets the class statics around each test, so counts and references kept there do not
 * carry over from one test to the next.
 */
#include "TestClasses.h"

#include "platform/brisol/Invoke.h"
#include "platform/brisol/ScriptFrames.h"

#include <gtest/gtest.h>

namespace brisol::testing
{
namespace
{

// Native code below a script method failing with something that is not a
// standard exception.
class ForeignThrower : public Object
{
    BRISOL_CLASS(ForeignThrower, Object)

public:
    void Fail() { throw 42; }
};

BRISOL_REGISTER(ForeignThrower, "Bilm", "Zoo")
void ForeignThrower::Bind(ClassBuilder<ForeignThrower>& c)
{
    c.Method<&ForeignThrower::Fail>("Fail");
}

// Climbs `levels` frames of Climb, then Rests, which dives 40 frames deeper
// than the stack records before it looks at the stack again.
class Climber : public Object
{
    BRISOL_CLASS(Climber, Object)

public:
    // Climb(3) runs Climb(2), then Climb(1), then Rest, so n levels leave n Climb frames with
    // Rest's on top.
    void Climb(int32_t levels)
    {
        if (levels > 1)
            Call("Climb", levels - 1);
        else
            Call("Rest", -1);
    }
    void Rest()
    {
        Call("Dive", 40);
        // Taken after the dive has returned. If the frames too deep to record had overwritten
        // recorded ones, the damage would show in this text.
        s_StackAtRest = CaptureScriptStackText();
    }
    // Dive(40) opens 41 frames, since the call with 0 levels has a frame too and is the one that
    // reads the depth.
    void Dive(int32_t levels)
    {
        if (levels > 0)
            Call("Dive", levels - 1);
        else
            s_DeepestDepth = GetScriptFrameDepth();
    }

    static inline std::string s_StackAtRest;
    static inline int s_DeepestDepth = 0;

private:
    // Each step goes through InvokeByName and not a direct C++ call, so that it gets a script
    // frame. A negative level means that the method takes no parameter: the boxed value is then
    // left out by passing a count of 0.
    void Call(const char* name, int32_t levels)
    {
        Ref<Object> arguments[] = {Box<int32_t>(levels)};
        Ref<Exception> exception;
        InvokeByName(this, name, arguments, levels < 0 ? 0 : 1, &exception);
        // A fatal assertion returns from Call alone, and the method that used Call carries on.
        ASSERT_TRUE(exception.IsNull());
    }
};

BRISOL_REGISTER(Climber, "Bilm", "Zoo")
void Climber::Bind(ClassBuilder<Climber>& c)
{
    c.Method<&Climber::Climb>("Climb");
    c.Method<&Climber::Rest>("Rest");
    c.Method<&Climber::Dive>("Dive");
}

class InvokeTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetClassStatics(); }
    // Also releases any object that a test left in a static, so it does not outlive the test.
    void TearDown() override { ResetClassStatics(); }
};

// The result must hold a String, since the cast is not checked.
std::string Text(const Ref<Object>& result)
{
    return StringToUTF8(static_cast<String*>(result.Get()));
}

TEST_F(InvokeTest, CallsByNameFindTheFirstMatchThroughTheParentChain)
{
    struct Case
    {
        const Class* klass;
        const char* name;
        // Here -1 accepts a method with any number of parameters.
        int parameterCount;
        const Class* declaringClass; // null: not found
        int declarationIndex;        // .ctor is always the first method
    };
    const Case cases[] = {
        {Dog::StaticClass(), "Add", 2, Dog::StaticClass(), 2},        // the override comes first
        {Dog::StaticClass(), "Add", 1, Animal::StaticClass(), 3},     // only the base has one parameter
        {Dog::StaticClass(), "Add", -1, Dog::StaticClass(), 2},       // any count: own class first
        {Animal::StaticClass(), "Add", -1, Animal::StaticClass(), 2}, // declaration order
        {Dog::StaticClass(), "add", -1, nullptr, 0},                  // exact case
        {Dog::StaticClass(), "Add", 3, nullptr, 0},
        {Dog::StaticClass(), "Speak", 0, Dog::StaticClass(), 1},
        {Animal::StaticClass(), "CountCalls", 0, Animal::StaticClass(), 6},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.name) + "/" + std::to_string(test.parameterCount));
        const Method* found = FindMethod(test.klass, test.name, test.parameterCount);
        if (test.declaringClass == nullptr)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->declaringClass, test.declaringClass);
        // Compares addresses, so the lookup must answer the record in the class's own table and
        // not a copy or an overload of the same name.
        EXPECT_EQ(found, &test.declaringClass->GetMethods()[static_cast<size_t>(test.declarationIndex)]);
    }
}

TEST_F(InvokeTest, SearchFlagsNarrowTheSearch)
{
    // Fail is declared by Animal, so a search that stops at Dog finds nothing.
    EXPECT_EQ(FindMethod(Dog::StaticClass(), "Fail", -1, kMethodSearchThisClassOnly), nullptr);
    // CountCalls is static and Speak needs an object, so each flag must hide the method of the
    // other kind.
    EXPECT_EQ(FindMethod(Animal::StaticClass(), "CountCalls", -1, kMethodSearchInstanceOnly), nullptr);
    EXPECT_EQ(FindMethod(Animal::StaticClass(), "Speak", -1, kMethodSearchStaticOnly), nullptr);
    const Method* noParameters =
        FindMethod(Animal::StaticClass(), ".ctor", -1, kMethodSearchWithoutParameters);
    ASSERT_NE(noParameters, nullptr);
    EXPECT_EQ(noParameters->GetParameterCount(), 0);
}

TEST_F(InvokeTest, OverrideResolutionAnswersTheObjectsClassMethod)
{
    const Method* baseSpeak = FindMethod(Animal::StaticClass(), "Speak", 0);
    const Method* baseAdd1 = FindMethod(Animal::StaticClass(), "Add", 1);
    const Method* baseAdd2 = FindMethod(Animal::StaticClass(), "Add", 2);
    EXPECT_EQ(GetOverride(Dog::StaticClass(), baseSpeak), FindMethod(Dog::StaticClass(), "Speak", 0));
    EXPECT_EQ(GetOverride(Dog::StaticClass(), baseAdd2)->declaringClass, Dog::StaticClass());
    // Dog overrides the two-parameter Add but not this one, so the base record itself is the
    // answer. Matching by name alone would pick the wrong overload.
    EXPECT_EQ(GetOverride(Dog::StaticClass(), baseAdd1), baseAdd1);
    EXPECT_EQ(GetOverride(Animal::StaticClass(), baseSpeak), baseSpeak);

    // Calling the base method on a Dog runs the override, as a virtual call does.
    Ref<Dog> dog = New<Dog>();
    Ref<Exception> exception;
    EXPECT_EQ(Text(Invoke(baseSpeak, dog.Get(), nullptr, &exception)), "Woof");
    EXPECT_TRUE(exception.IsNull());
}

TEST_F(InvokeTest, BoxedArgumentsAreUnboxedByExactType)
{
    Ref<Animal> animal = New<Animal>();
    EXPECT_EQ(animal->legs, 4) << "New runs the registered ctor";
    Ref<Exception> exception;

    Ref<Object> two[] = {Box<int32_t>(20), Box<int32_t>(22)};
    Ref<Object> sum = InvokeByName(animal.Get(), "Add", two, 2, &exception);
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(UnboxOrRaise<int32_t>(sum.Get()), 42);

    Ref<Object> one[] = {Box<int32_t>(1)};
    EXPECT_EQ(*Unbox<int32_t>(InvokeByName(animal.Get(), "Add", one, 1, &exception).Get()), 5);

    // No numeric conversion takes place: a float is refused for an int32_t even though 1.0 would
    // fit.
    Ref<Object> wrongType[] = {Box<float>(1.0f)};
    EXPECT_TRUE(InvokeByName(animal.Get(), "Add", wrongType, 1, &exception).IsNull());
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), ArgumentException::StaticClass());
    EXPECT_EQ(exception->GetMessageUTF8(),
              "Object of type 'System.Single' cannot be converted to type 'System.Int32'.");

    // Null has no value to unbox into an int32_t, so it is refused like a wrong type.
    Ref<Object> none[] = {nullptr};
    InvokeByName(animal.Get(), "Add", none, 1, &exception);
    EXPECT_EQ(exception->GetClass(), ArgumentException::StaticClass());

    // A name that is not found is reported as an exception here, while Invoke with a null method
    // record does nothing at all.
    InvokeByName(animal.Get(), "Missing", nullptr, 0, &exception);
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), MissingMethodException::StaticClass());
    EXPECT_EQ(exception->GetMessageUTF8(), "Zoo.Animal::Missing");
}

TEST_F(InvokeTest, RaisedExceptionIsHandedBackWithItsScriptStack)
{
    Ref<Animal> animal = New<Animal>();
    Ref<Exception> exception;
    Ref<Object> result = InvokeByName(animal.Get(), "CallFail", nullptr, 0, &exception);
    EXPECT_TRUE(result.IsNull());
    ASSERT_FALSE(exception.IsNull());
    EXPECT_TRUE(exception->GetClass()->IsSubclassOf(InvalidOperationException::StaticClass()));
    EXPECT_EQ(exception->GetMessageUTF8(), "inner failure");
    // The innermost method comes first, with its caller below it.
    EXPECT_EQ(exception->GetStackTraceUTF8(), "Zoo.Animal:Fail()\nZoo.Animal:CallFail()\n");
    // The frames must be popped during unwinding as well as on a normal return.
    EXPECT_EQ(GetScriptFrameDepth(), 0);

    // The caller goes on: the next call works and clears the output.
    Ref<Object> args[] = {Box<int32_t>(1), Box<int32_t>(2)};
    InvokeByName(animal.Get(), "Add", args, 2, &exception);
    EXPECT_TRUE(exception.IsNull());
}

TEST_F(InvokeTest, FramesTooDeepToNameLeaveTheNamedOnesAsTheyWere)
{
    // The last frame the stack names is Rest's; the dive below it is only
    // counted.
    constexpr int kNamedFrames = static_cast<int>(detail::kMaxRecordedFrames);
    Ref<Climber> climber = New<Climber>();
    // kNamedFrames - 1 Climb frames and the one of Rest fill the recorded part of the stack
    // exactly.
    Ref<Object> levels[] = {Box<int32_t>(kNamedFrames - 1)};
    Ref<Exception> exception;
    InvokeByName(climber.Get(), "Climb", levels, 1, &exception);
    ASSERT_TRUE(exception.IsNull());
    // The full recorded part plus the 41 frames of Dive(40): frames too deep to name must still be
    // counted.
    EXPECT_EQ(Climber::s_DeepestDepth, kNamedFrames + 41);
    std::string expected = "Zoo.Climber:Rest()\n";
    // Starts at 1 because Rest already took the first line.
    for (int frame = 1; frame < kNamedFrames; ++frame)
        expected += "Zoo.Climber:Climb()\n";
    EXPECT_EQ(Climber::s_StackAtRest, expected);
    EXPECT_EQ(GetScriptFrameDepth(), 0);
}

TEST_F(InvokeTest, AnyNativeExceptionBecomesAScriptException)
{
    Ref<ForeignThrower> thrower = New<ForeignThrower>();
    Ref<Exception> exception;
    // The thrown int must stop inside the call and not reach the test.
    EXPECT_NO_THROW(InvokeByName(thrower.Get(), "Fail", nullptr, 0, &exception));
    ASSERT_FALSE(exception.IsNull());
    // The plain base class, as a thrown int says nothing about which kind of failure it was.
    EXPECT_EQ(exception->GetClass(), Exception::StaticClass());
    EXPECT_EQ(GetScriptFrameDepth(), 0);
}

TEST_F(InvokeTest, NullTargetsAndMissingMethodsDoNotCrash)
{
    Ref<Exception> exception;
    // Without a method there is nothing to call, so neither a result nor an exception comes back.
    EXPECT_TRUE(Invoke(nullptr, nullptr, nullptr, &exception).IsNull());
    EXPECT_TRUE(exception.IsNull());
    // An instance method without a target is an error and is reported through the output.
    Invoke(FindMethod(Animal::StaticClass(), "Speak", 0), nullptr, nullptr, &exception);
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), NullReferenceException::StaticClass());

    // A null Ref used by script code raises instead of crashing.
    Ref<Animal> nobody;
    // No Invoke stands between this line and the test, so the raise arrives as a C++
    // ScriptException.
    EXPECT_THROW(nobody->legs = 1, ScriptException);
}

TEST_F(InvokeTest, StaticsResetToTheirInitialValues)
{
    Ref<Exception> exception;
    InvokeStaticByName(Animal::StaticClass(), "CountCalls", nullptr, 0, &exception);
    Ref<Object> calls = InvokeStaticByName(Animal::StaticClass(), "CountCalls", nullptr, 0, &exception);
    EXPECT_EQ(*Unbox<int32_t>(calls.Get()), 2);
    Ref<Animal> favourite = New<Animal>();
    Animal::s_Favourite = favourite;
    // One reference is the local and the other is the static.
    EXPECT_EQ(favourite->GetRefCount(), 2);

    ResetClassStatics();
    EXPECT_EQ(*Animal::s_Calls, 0);
    EXPECT_TRUE(Animal::s_Favourite->IsNull());
    // The reset has to release what the static held and not just overwrite the pointer, so the
    // local is the one reference left.
    EXPECT_EQ(favourite->GetRefCount(), 1);
}

TEST_F(InvokeTest, DefaultConstructorRunsAfterAllocationWithoutIt)
{
    // NewObject allocates without running the constructor, so legs is still 0. New does both
    // steps, which is why it gives an Animal 4 legs at once.
    Ref<Object> bare = NewObject(Animal::StaticClass());
    ASSERT_FALSE(bare.IsNull());
    EXPECT_EQ(static_cast<Animal*>(bare.Get())->legs, 0);
    EXPECT_TRUE(RunDefaultConstructor(bare.Get()).IsNull());
    EXPECT_EQ(static_cast<Animal*>(bare.Get())->legs, 4);
}

} // namespace
} // namespace brisol::testing
