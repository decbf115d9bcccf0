/*
 * Covers calls from native code into script methods: packing arguments, checking and invoking
 * them, and finding methods by name, parameter count and flags. A call begins with a method looked
 * up on a class, gets a target and its arguments in parameter order, may be checked, and ends in
 * one of the invoke forms, which give a result or an exception. Recorder stores what it receives
 * so that a test can compare it with what was sent. Base, Middle and Derived hold overloads, a
 * hidden method and an override, each returning its own number, so a result names the method that
 * was found.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ArgumentsTest
{
enum class Mode : int32_t
{
    First = 0,
    // Neither 0 nor the next number after First, so a lost value or a mere position in the list
    // would not pass for Second.
    Second = 7,
};
} // namespace ArgumentsTest
// Stands at global scope and ahead of Recorder, which takes a Mode as a parameter.
BRISOL_ENUM(ArgumentsTest::Mode)

namespace ArgumentsTest
{

struct Point
{
    BRISOL_CLASS(Point, void)
public:
    float x, y, z;
};

// Records what each call received.
class Recorder : public brisol::Object
{
    BRISOL_CLASS(Recorder, brisol::Object)
public:
    // One parameter for each kind that an argument block can record, in the same order as the
    // kinds, so a single call fills the block completely.
    void TakeAll(bool flag, int32_t number, float ratio, brisol::Ref<brisol::String> text,
                 brisol::Ref<brisol::Object> object, Point point, brisol::Ref<brisol::Array> array, Mode mode,
                 int64_t wide, brisol::IntPtr address)
    {
        m_Flag = flag;
        m_Number = number;
        m_Ratio = ratio;
        // Text is copied into a std::string, while object and array are kept as references so that
        // a test can compare their identity.
        m_Text = brisol::StringToUTF8(text.Get());
        m_Object = object;
        m_Point = point;
        m_Array = array;
        m_Mode = mode;
        m_Wide = wide;
        m_Address = address.value;
        ++m_Calls;
    }
    void TwoNumbers(int32_t a, int32_t b)
    {
        // Puts the arguments into separate decimal digits: (1, 2) gives 12 and (2, 1) gives 21, so
        // swapped arguments are noticed as long as each is a single digit.
        m_Number = a * 10 + b;
        ++m_Calls;
    }
    bool IsSet(int32_t value) { return value != 0; }
    int32_t Twice(int32_t value) { return value * 2; }
    // Raise leaves the method by an exception, so no value is returned in spite of the bool result
    // type.
    bool Fail() { brisol::Raise<brisol::InvalidOperationException>("refused"); }
    static void Touch() { ++s_StaticCalls; }

    // The starting values differ from those the ten-argument test sends, so an argument that never
    // arrives cannot pass unnoticed.
    bool m_Flag = false;
    int32_t m_Number = 0;
    float m_Ratio = 0;
    std::string m_Text;
    brisol::Ref<brisol::Object> m_Object;
    Point m_Point{};
    brisol::Ref<brisol::Array> m_Array;
    Mode m_Mode = Mode::First;
    int64_t m_Wide = 0;
    void* m_Address = nullptr;
    int m_Calls = 0;
    // Shared by all tests in the process, so a test compares it with a value read beforehand and
    // not with a fixed number.
    static inline int s_StaticCalls = 0;
};

// Methods in declaration order through a parent chain, with overloads,
// statics, an override and a name differing only in case.
class Base : public brisol::Object
{
    BRISOL_CLASS(Base, brisol::Object)
public:
    // The two overloads differ only in their parameter count, which is what a search by count has
    // to tell apart.
    int32_t Greet() { return 1; }
    int32_t Greet(int32_t) { return 2; }
    static int32_t Make() { return 3; }
    virtual int32_t Hit() { return 4; }
    int32_t Run() { return 5; }
};

class Middle : public Base
{
    BRISOL_CLASS(Middle, Base)
public:
    // Not virtual, so this hides Base's Run: a search that climbs from Derived meets 6 before it
    // could reach 5.
    int32_t Run() { return 6; }
    // Static and with two parameters, so the name Greet covers two classes, three counts, and both
    // static and instance methods.
    static int32_t Greet(int32_t, int32_t) { return 7; }
};

class Derived : public Middle
{
    BRISOL_CLASS(Derived, Middle)
public:
    // Differs from Greet only in case; finding 8 for one spelling and 7 for the other shows that
    // names are compared exactly.
    int32_t greet() { return 8; }
    int32_t Hit() override { return 9; }
};

BRISOL_REGISTER(Point, "BindingsFixture", "BindingsFixture")
void Point::Bind(brisol::ClassBuilder<Point>& c)
{
    c.Field("x", &Point::x);
    c.Field("y", &Point::y);
    c.Field("z", &Point::z);
}

BRISOL_REGISTER(Recorder, "BindingsFixture", "BindingsFixture")
void Recorder::Bind(brisol::ClassBuilder<Recorder>& c)
{
    c.Method<&Recorder::TakeAll>("TakeAll");
    c.Method<&Recorder::TwoNumbers>("TwoNumbers");
    c.Method<&Recorder::IsSet>("IsSet");
    c.Method<&Recorder::Twice>("Twice");
    c.Method<&Recorder::Fail>("Fail");
    c.Method<&Recorder::Touch>("Touch");
}

BRISOL_REGISTER(Base, "BindingsFixture", "BindingsFixture")
void Base::Bind(brisol::ClassBuilder<Base>& c)
{
    // The cast picks one overload, as the bare name would be ambiguous. The order of these calls
    // is the order in which a search meets the methods, so the version without parameters comes
    // first.
    c.Method<static_cast<int32_t (Base::*)()>(&Base::Greet)>("Greet");
    c.Method<static_cast<int32_t (Base::*)(int32_t)>(&Base::Greet)>("Greet");
    c.Method<&Base::Make>("Make");
    c.Method<&Base::Hit>("Hit");
    c.Method<&Base::Run>("Run");
}

BRISOL_REGISTER(Middle, "BindingsFixture", "BindingsFixture")
void Middle::Bind(brisol::ClassBuilder<Middle>& c)
{
    // The member query test expects Run and then Greet, so swapping these two calls would break
    // it.
    c.Method<&Middle::Run>("Run");
    c.Method<&Middle::Greet>("Greet");
}

BRISOL_REGISTER(Derived, "BindingsFixture", "BindingsFixture")
void Derived::Bind(brisol::ClassBuilder<Derived>& c)
{
    c.Method<&Derived::greet>("greet");
    c.Method<&Derived::Hit>("Hit");
}

} // namespace ArgumentsTest

BRISOL_REGISTER_ENUM(ArgumentsTest::Mode, "BindingsFixture", "BindingsFixture", "Mode")
{
    c.Value("First", ArgumentsTest::Mode::First);
    c.Value("Second", ArgumentsTest::Mode::Second);
}

namespace
{

using namespace ArgumentsTest;

int32_t UnboxedInt(const ScriptingObjectRef& result)
{
    const void* value = ScriptingObjectUnbox(result.Get());
    // Stays -1 when the result holds no value, which keeps an empty result apart from the 0 that
    // CallFound uses for no method.
    int32_t number = -1;
    if (value != nullptr)
        std::memcpy(&number, value, sizeof(number));
    return number;
}

size_t CountMentioning(const BridgeLogCapture& log, const std::string& text)
{
    size_t count = 0;
    // Counts messages and not occurrences: a message that has the text twice still adds one.
    for (const std::string& message : log.messages())
        count += message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

class ScriptingArgumentsTest : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // BindingsFixture.dll is named too because the classes above are registered under it and
        // one test looks them up by that file name. The base set-up has to run first.
        Awake({"OrvexEngine.dll", "BindingsFixture.dll"});
    }
};

TEST_F(ScriptingArgumentsTest, EachAddRecordsItsKind)
{
    Point point{1, 2, 3};
    brisol::Ref<Recorder> object = brisol::New<Recorder>();
    ScriptingArrayRef array = ScriptingArrayNew(brisol::ClassOf<int32_t>(), 2);
    ScriptingArguments arguments;
    arguments.AddBoolean(true);
    arguments.AddInt(5);
    arguments.AddFloat(0.5f);
    arguments.AddString("text");
    arguments.AddObject(object.Get());
    arguments.AddStruct(&point);
    arguments.AddArray(array.Get());
    arguments.AddEnum(7);
    arguments.AddInt64(int64_t(1) << 40);
    arguments.AddIntPtr(&point);

    ASSERT_EQ(arguments.GetCount(), 10);
    // The adds above follow the numbering of the kinds, so the kind at each index equals the
    // index: a boolean is 0, an int 1, and an IntPtr 9. Adding in another order would break this
    // loop.
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(static_cast<int>(arguments.GetKind(index)), index);
    // References and records pass as themselves, values by the address of their slot.
    EXPECT_EQ(arguments.GetArguments()[4], object.Get());
    EXPECT_EQ(arguments.GetArguments()[5], &point);
    EXPECT_EQ(arguments.GetArguments()[6], array.Get());
    // AddString takes native text and makes a script string, so this slot holds a reference to
    // that new string.
    EXPECT_EQ(brisol::StringToUTF8(static_cast<brisol::String*>(arguments.GetArguments()[3])), "text");
    // The value needs more than 32 bits, so a slot that cut it short would be noticed.
    EXPECT_EQ(*static_cast<int64_t*>(arguments.GetArguments()[8]), int64_t(1) << 40);
    EXPECT_EQ(static_cast<brisol::IntPtr*>(arguments.GetArguments()[9])->value, &point);

    EXPECT_FALSE(arguments.AddInt(11)) << "the block holds ten arguments";
    // The refused eleventh argument leaves the count as it was.
    EXPECT_EQ(arguments.GetCount(), 10);
}

TEST_F(ScriptingArgumentsTest, TenArgumentsReachTheMethodInTheOrderAdded)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    // A second Recorder, so that the object argument cannot be confused with the call's target.
    brisol::Ref<Recorder> other = brisol::New<Recorder>();
    ScriptingArrayRef array = ScriptingArrayNew(brisol::ClassOf<int32_t>(), 3);
    Point point{1.5f, -2, 4};
    int marker = 0;

    ScriptingInvocation invocation(Recorder::StaticClass(), "TakeAll");
    invocation.SetTarget(recorder.Get());
    ScriptingArguments& arguments = invocation.Arguments();
    arguments.AddBoolean(true);
    arguments.AddInt(-12);
    arguments.AddFloat(0.25f);
    arguments.AddString("h\xC3\xA9llo");
    arguments.AddObject(other.Get());
    arguments.AddStruct(&point);
    arguments.AddArray(array.Get());
    arguments.AddEnum(static_cast<int32_t>(Mode::Second));
    // The lower 32 bits of this number are all zero, so a value cut to 32 bits would arrive as 0;
    // the minus sign tests the upper half.
    arguments.AddInt64(-(int64_t(1) << 40));
    arguments.AddIntPtr(&marker);
    // Only the count is at stake here: ten arguments against ten parameters.
    ASSERT_TRUE(invocation.Check());

    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
    ASSERT_TRUE(exception.IsNull());
    EXPECT_EQ(recorder->m_Calls, 1);
    EXPECT_TRUE(recorder->m_Flag);
    EXPECT_EQ(recorder->m_Number, -12);
    // 0.25 has an exact binary form, as have the coordinates below, so plain equality is enough.
    EXPECT_EQ(recorder->m_Ratio, 0.25f);
    EXPECT_EQ(recorder->m_Text, "h\xC3\xA9llo");
    EXPECT_EQ(recorder->m_Object.Get(), other.Get());
    EXPECT_EQ(recorder->m_Point.x, 1.5f);
    EXPECT_EQ(recorder->m_Point.y, -2.0f);
    EXPECT_EQ(recorder->m_Point.z, 4.0f);
    EXPECT_EQ(recorder->m_Array.Get(), array.Get());
    EXPECT_EQ(recorder->m_Mode, Mode::Second);
    EXPECT_EQ(recorder->m_Wide, -(int64_t(1) << 40));
    EXPECT_EQ(recorder->m_Address, &marker);
}

TEST_F(ScriptingArgumentsTest, AStringMadeForACallLivesAsLongAsTheArguments)
{
    ScriptingArguments arguments;
    arguments.AddString("kept");
    ScriptingArguments copy(arguments);
    // Takes the string away from the first block. The reference count of 1 below then shows that
    // the copy holds a reference of its own and that the old one was released.
    arguments = ScriptingArguments();
    auto* string = static_cast<brisol::String*>(copy.GetArguments()[0]);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->GetRefCount(), 1);
    EXPECT_EQ(brisol::StringToUTF8(string), "kept");
}

TEST_F(ScriptingArgumentsTest, CheckComparesTheArgumentCountWithTheParameters)
{
    ScriptingInvocation invocation(Recorder::StaticClass(), "TwoNumbers");
    invocation.Arguments().AddInt(1);
    EXPECT_FALSE(invocation.Check());
    // The answer is the method's parameter count. A block that is too short is not filled up, so
    // the checked call below still refuses and gives null.
    EXPECT_EQ(invocation.AdjustArgumentCount(), 2);
    EXPECT_EQ(invocation.Arguments().GetCount(), 1) << "1 is not above 2";
    EXPECT_EQ(invocation.InvokeChecked(), nullptr);

    invocation.Arguments().AddInt(2);
    // Now three arguments, 1, 2 and 3, stand against two parameters.
    invocation.Arguments().AddInt(3);
    EXPECT_FALSE(invocation.Check());
    // Cuts the surplus from the end: 1 and 2 remain, Check passes, and TwoNumbers computes 1 * 10
    // + 2 = 12.
    EXPECT_EQ(invocation.AdjustArgumentCount(), 2);
    EXPECT_TRUE(invocation.Check());

    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    invocation.SetTarget(recorder.Get());
    invocation.InvokeChecked();
    EXPECT_EQ(recorder->m_Number, 12);
}

TEST_F(ScriptingArgumentsTest, TypedResultsUnboxTheReturnedValue)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    struct Case
    {
        const char* method;
        int32_t argument;
        bool expectedBool;
        int32_t expectedInt;
    };
    // Each result is read both as a number and as a boolean. IsSet(3) answers true, which reads as
    // 1; Twice(21) answers 42, which reads as true; zero and false stand for each other.
    const Case cases[] = {
        {"IsSet", 3, true, 1},
        {"IsSet", 0, false, 0},
        {"Twice", 21, true, 42},
        {"Twice", 0, false, 0},
    };
    for (const Case& entry : cases)
    {
        ScriptingInvocation invocation(Recorder::StaticClass(), entry.method);
        invocation.SetTarget(recorder.Get());
        invocation.Arguments().AddInt(entry.argument);
        ScriptingExceptionRef exception;
        EXPECT_EQ(invocation.InvokeInt(&exception), entry.expectedInt) << entry.method << entry.argument;
        // The same invocation runs a second time with its arguments unchanged. That works because
        // neither method keeps any state.
        EXPECT_EQ(invocation.InvokeBool(&exception), entry.expectedBool) << entry.method << entry.argument;
    }
}

TEST_F(ScriptingArgumentsTest, ARaisingMethodGivesFalseAndItsExceptionAndTheCallerGoesOn)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    BridgeLogCapture log;

    ScriptingInvocation failing(Recorder::StaticClass(), "Fail");
    failing.SetTarget(recorder.Get());
    failing.SetContextInstanceID(77);
    ScriptingExceptionRef exception;
    // The exception stops at the invocation: the result falls back to false, and the output
    // argument and GetException refer to the same object.
    EXPECT_FALSE(failing.InvokeBool(&exception));
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), brisol::InvalidOperationException::StaticClass());
    EXPECT_EQ(exception->GetMessageUTF8(), "refused");
    EXPECT_EQ(failing.GetException().Get(), exception.Get());
    EXPECT_EQ(CountMentioning(log, "refused"), 1u) << "the exception is logged once";

    ScriptingInvocation next(Recorder::StaticClass(), "Twice");
    next.SetTarget(recorder.Get());
    // exception still holds the earlier failure when it is passed in again, so a null afterwards
    // is the work of this call.
    next.Arguments().AddInt(4);
    EXPECT_EQ(next.InvokeInt(&exception), 8);
    EXPECT_TRUE(exception.IsNull()) << "a later invocation clears the output";
}

TEST_F(ScriptingArgumentsTest, ACallerThatLogsItselfTurnsTheLogOff)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    BridgeLogCapture log;
    ScriptingInvocation failing(Recorder::StaticClass(), "Fail");
    failing.SetTarget(recorder.Get());
    // Silences the log only; the exception still comes back through the output argument.
    failing.SetLogException(false);
    ScriptingExceptionRef exception;
    EXPECT_EQ(failing.Invoke(&exception), nullptr);
    EXPECT_FALSE(exception.IsNull());
    EXPECT_EQ(CountMentioning(log, "refused"), 0u);
}

TEST_F(ScriptingArgumentsTest, AnInvocationWithoutAMethodInvokesNothing)
{
    // An unknown method in a known class and an unknown class both end in a null method; the
    // constructor does not raise.
    const ScriptingInvocation byName("BindingsFixture.dll", "BindingsFixture", "Recorder", "Missing");
    EXPECT_EQ(byName.GetMethod(), nullptr);
    const ScriptingInvocation missingClass("BindingsFixture.dll", "BindingsFixture", "Nobody", "Touch");
    EXPECT_EQ(missingClass.GetMethod(), nullptr);

    // Touch is static, so no target is set before the call.
    ScriptingInvocation found("BindingsFixture.dll", "BindingsFixture", "Recorder", "Touch");
    ASSERT_EQ(found.GetMethod(), FindScriptingMethod(Recorder::StaticClass(), "Touch"));
    const int before = Recorder::s_StaticCalls;
    ScriptingExceptionRef exception;
    found.Invoke(&exception);
    EXPECT_EQ(Recorder::s_StaticCalls, before + 1);

    // Invoking with no method at all gives null and is not treated as an exception.
    ScriptingInvocation empty;
    EXPECT_EQ(empty.Invoke(&exception), nullptr);
    EXPECT_TRUE(exception.IsNull());
}

TEST_F(ScriptingArgumentsTest, ConvertedArgumentsAreUnboxedByExactType)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    ScriptingObjectRef three = ScriptingObjectBox(brisol::ClassOf<int32_t>(), &(const int32_t&)3);
    ScriptingObjectRef four = ScriptingObjectBox(brisol::ClassOf<int32_t>(), &(const int32_t&)4);
    ScriptingArguments arguments;
    // The parameters are int32 but the block holds objects; the final true in the call asks for
    // them to be converted. The boxes hold 3 and 4, and TwoNumbers records 34.
    arguments.AddObject(three.Get());
    arguments.AddObject(four.Get());
    ScriptingExceptionRef exception;
    ScriptingInvokeMethod(FindScriptingMethod(Recorder::StaticClass(), "TwoNumbers"), recorder.Get(),
                          arguments, &exception, true);
    EXPECT_TRUE(exception.IsNull());
    EXPECT_EQ(recorder->m_Number, 34);

    // The value 1 would fit an int32, but the box is of another type, and only the exact type is
    // unboxed. Argument 1 is valid, so the float alone causes the exception.
    const float notAnInt = 1;
    ScriptingObjectRef wrong = ScriptingObjectBox(brisol::ClassOf<float>(), &notAnInt);
    ScriptingArguments mismatched;
    mismatched.AddObject(wrong.Get());
    mismatched.AddObject(four.Get());
    ScriptingInvokeMethod(FindScriptingMethod(Recorder::StaticClass(), "TwoNumbers"), recorder.Get(),
                          mismatched, &exception, true);
    ASSERT_FALSE(exception.IsNull());
    EXPECT_TRUE(exception->GetClass()->IsSubclassOf(brisol::ArgumentException::StaticClass()));
}

TEST_F(ScriptingArgumentsTest, ConvertedValueArgumentsAreBoxedByTheirKind)
{
    brisol::Ref<Recorder> recorder = brisol::New<Recorder>();
    ScriptingMethodPtr twoNumbers = FindScriptingMethod(Recorder::StaticClass(), "TwoNumbers");
    ScriptingExceptionRef exception;

    // With conversion on, int arguments work as well: 5 and 6 are recorded as 56.
    ScriptingArguments plain;
    plain.AddInt(5);
    plain.AddInt(6);
    ScriptingInvokeMethod(twoNumbers, recorder.Get(), plain, &exception, true);
    EXPECT_TRUE(exception.IsNull());
    EXPECT_EQ(recorder->m_Number, 56);
    EXPECT_EQ(plain.GetKind(0), kScriptingArgumentInt) << "the block itself is left as it was";

    // Kinds the parameters do not take are refused, never read as objects.
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table may capture nothing.
        void (*add)(ScriptingArguments&);
    };
    // Static so that the record lambda can use it without a capture; it also stays valid for as
    // long as the block holds its address.
    static Point record{1, 2, 3};
    // The float and the int64 both hold 5, which an int32 could represent. They are refused all
    // the same, because the recorded kind decides and not the value.
    const Case refused[] = {
        {"float", [](ScriptingArguments& a) { a.AddFloat(5.0f); }},
        {"boolean", [](ScriptingArguments& a) { a.AddBoolean(true); }},
        {"int64", [](ScriptingArguments& a) { a.AddInt64(5); }},
        {"record", [](ScriptingArguments& a) { a.AddStruct(&record); }},
    };
    for (const Case& test : refused)
    {
        SCOPED_TRACE(test.name);
        // Reset for each case, so that 0 calls afterwards proves the refusal came before the
        // method ran.
        recorder->m_Calls = 0;
        ScriptingArguments arguments;
        test.add(arguments);
        // A valid second argument, which leaves the first as the only cause for refusal.
        arguments.AddInt(6);
        ScriptingInvokeMethod(twoNumbers, recorder.Get(), arguments, &exception, true);
        ASSERT_FALSE(exception.IsNull());
        EXPECT_TRUE(exception->GetClass()->IsSubclassOf(brisol::ArgumentException::StaticClass()));
        EXPECT_EQ(recorder->m_Calls, 0);
    }
}

// ---- Finding methods --------------------------------------------------------

int32_t CallFound(ScriptingMethodPtr method, brisol::Object* target)
{
    ScriptingExceptionRef exception;
    // 0 stands for no method found; the test methods that can be found return 1 to 9. If a call
    // raises, the empty result comes out as -1, so the three outcomes stay distinct.
    if (method == nullptr)
        return 0;
    int32_t argument = 0;
    // Two slots are enough for the longest overload, Greet with two parameters; shorter methods
    // leave the rest unused.
    void* arguments[] = {&argument, &argument};
    return UnboxedInt(ScriptingInvokeMethod(method, target, arguments, &exception));
}

TEST_F(ScriptingArgumentsTest, SearchFindsByExactNameAndCountInDeclarationOrderThroughParents)
{
    brisol::Ref<Derived> derived = brisol::New<Derived>();
    struct Case
    {
        const char* name;
        int parameterCount;
        int flags;
        int32_t expected; // what the found method answers; 0 for none
    };
    // The search starts at Derived, climbs to Middle and then Base, and takes the first method
    // that fits. Asking for instance methods skips Middle's static Greet and reaches Base's first
    // overload, 1. Run is not declared by Derived: the open search gets Middle's 6, while the
    // search of this class only finds nothing. Hit is declared by Derived itself and answers 9
    // even then.
    const Case cases[] = {
        {"Greet", kScriptingAnyParameterCount, 0, 7}, // Middle's static overload comes before Base's
        {"Greet", 0, 0, 1},
        {"Greet", 1, 0, 2},
        {"Greet", 2, 0, 7},
        {"Greet", 3, 0, 0},
        {"greet", kScriptingAnyParameterCount, 0, 8},
        {"GREET", kScriptingAnyParameterCount, 0, 0},
        {"Greet", kScriptingAnyParameterCount, kScriptingMethodInstanceOnly, 1},
        {"Greet", kScriptingAnyParameterCount, kScriptingMethodWithoutParameters, 1},
        {"Make", kScriptingAnyParameterCount, kScriptingMethodInstanceOnly, 0},
        {"Make", kScriptingAnyParameterCount, kScriptingMethodStaticOnly, 3},
        {"Hit", kScriptingAnyParameterCount, kScriptingMethodStaticOnly, 0},
        {"Run", kScriptingAnyParameterCount, 0, 6},
        {"Run", kScriptingAnyParameterCount, kScriptingMethodThisClassOnly, 0},
        {"Hit", kScriptingAnyParameterCount, kScriptingMethodThisClassOnly, 9},
    };
    for (const Case& entry : cases)
    {
        ScriptingMethodPtr method = FindScriptingMethodInHierarchy(Derived::StaticClass(), entry.name,
                                                                   entry.parameterCount, entry.flags);
        EXPECT_EQ(CallFound(method, derived.Get()), entry.expected)
            << entry.name << " count " << entry.parameterCount << " flags " << entry.flags;
    }
    // A null class or a null name answers null instead of starting a search.
    EXPECT_EQ(FindScriptingMethod(nullptr, "Run"), nullptr);
    EXPECT_EQ(FindScriptingMethod(Derived::StaticClass(), nullptr), nullptr);
}

TEST_F(ScriptingArgumentsTest, AnOverrideIsFoundFromTheDerivedClassAndAnsweredForABaseMethod)
{
    // A search by name goes by the class it starts from: Derived gives the override, Base its own
    // method.
    ScriptingMethodPtr fromDerived = FindScriptingMethod(Derived::StaticClass(), "Hit");
    ScriptingMethodPtr fromBase = FindScriptingMethod(Base::StaticClass(), "Hit");
    ASSERT_NE(fromDerived, nullptr);
    ASSERT_NE(fromBase, nullptr);
    EXPECT_EQ(ScriptingMethodGetDeclaringClass(fromDerived), Derived::StaticClass());
    EXPECT_EQ(ScriptingMethodGetDeclaringClass(fromBase), Base::StaticClass());

    brisol::Ref<Derived> derived = brisol::New<Derived>();
    brisol::Ref<Middle> middle = brisol::New<Middle>();
    // This lookup goes by the object instead. Middle declares no Hit, so for a Middle object the
    // method of Base stays the right one.
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(derived.Get(), fromBase), fromDerived);
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(middle.Get(), fromBase), fromBase);
}

TEST_F(ScriptingArgumentsTest, SearchBelowAStopClassNeverLooksAtIt)
{
    struct Case
    {
        const brisol::Class* stop;
        int32_t expected;
    };
    // Run is missing in Derived and declared in Middle. Stopping at Base still leaves Middle to be
    // searched and gives 6; a null stop class sets no limit, and Middle's 6 is again met before
    // Base's 5.
    const Case cases[] = {
        {Middle::StaticClass(), 0}, // the parent is the stop class: only Derived is searched
        {Base::StaticClass(), 6},
        {nullptr, 6},
    };
    brisol::Ref<Derived> derived = brisol::New<Derived>();
    for (const Case& entry : cases)
        EXPECT_EQ(
            CallFound(FindScriptingMethodBelow("Run", Derived::StaticClass(), entry.stop), derived.Get()),
            entry.expected);
    // Start and stop are the same class, so nothing is searched, although Base itself declares
    // Greet.
    EXPECT_EQ(
        CallFound(FindScriptingMethodBelow("Greet", Base::StaticClass(), Base::StaticClass()), derived.Get()),
        0);
}

TEST_F(ScriptingArgumentsTest, MemberQueriesListOnlyTheClassesOwnMembersInOrder)
{
    std::vector<ScriptingMethodPtr> methods;
    // Base's methods must not appear, even though a search from Middle would reach them.
    ScriptingEnumerateMethods(Middle::StaticClass(), methods);
    std::vector<std::string> names;
    for (ScriptingMethodPtr method : methods)
        names.push_back(ScriptingMethodGetName(method));
    EXPECT_THAT(names, ::testing::ElementsAre("Run", "Greet"));

    std::vector<ScriptingFieldPtr> fields;
    ScriptingEnumerateFields(Point::StaticClass(), fields);
    // An ASSERT, as the next line reads the third field.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_STREQ(ScriptingFieldGetName(fields[2]), "z");
    // Point is no list, so it fails the list test and has no items field to offer.
    EXPECT_FALSE(ScriptingClassIsGenericList(Point::StaticClass()));
    EXPECT_EQ(GetListItemsField(Point::StaticClass()), nullptr);
}

TEST(ScriptingMethodSearchTest, TheListItemsFieldIsTheElementArrayOfRealLists)
{
    // Measures where m_Items lies in a real list object by subtracting addresses. The parameter is
    // auto because each list type is a class of its own, and it is taken by value so that the
    // reference keeps the list alive while it is measured.
    auto itemsOffset = [](auto list)
    {
        return static_cast<size_t>(reinterpret_cast<char*>(&list->m_Items) -
                                   reinterpret_cast<char*>(list.Get()));
    };
    // One list of references and one of plain numbers, since the field must be found for both
    // sorts of element.
    const std::pair<const brisol::Class*, size_t> lists[] = {
        {brisol::List<brisol::Ref<brisol::String>>::StaticClass(),
         itemsOffset(brisol::New<brisol::List<brisol::Ref<brisol::String>>>())},
        {brisol::List<int32_t>::StaticClass(), itemsOffset(brisol::New<brisol::List<int32_t>>())},
    };
    for (const auto& [klass, offset] : lists)
    {
        ScriptingFieldPtr items = GetListItemsField(klass);
        // Stops here on null, before the field's name and offset are read.
        ASSERT_NE(items, nullptr) << klass->GetName();
        EXPECT_STREQ(ScriptingFieldGetName(items), "_items");
        // The field is called _items on the script side and m_Items in C++; equal offsets show
        // that both names mean the same storage.
        EXPECT_EQ(ScriptingFieldGetOffset(items), offset);
    }
}

} // namespace
