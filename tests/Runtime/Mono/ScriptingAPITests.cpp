/*
 * Tests the function layer over the brisol runtime: answers for null, text conversion, array
 * addressing, invocation with exceptions, virtual lookup and start-up. Counter and FastCounter
 * supply a constructor, a field and a virtual method that can raise. There is no fixture, so each
 * test creates the objects it needs, and the start-up test both initialises the runtime and shuts
 * it down again.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/ScriptingAPI.h"

#include <string>

namespace
{

class Counter : public brisol::Object
{
    BRISOL_CLASS(Counter, brisol::Object)
public:
    // Moves count from its initial 0 to 10, which lets a test tell an object that was only
    // allocated from one whose constructor has run.
    void ctor() { count = 10; }
    virtual int32_t Step(int32_t by)
    {
        // Raises before count is touched, so a refused step leaves the old value.
        if (by < 0)
            brisol::Raise<brisol::ArgumentOutOfRangeException>("by");
        count += by;
        return count;
    }
    int32_t count = 0;
};

class FastCounter : public Counter
{
    BRISOL_CLASS(FastCounter, Counter)
public:
    // Doubles the step and leaves the range check and the sum to the base: with count at 10,
    // Step(3) gives 10 + 6 = 16.
    int32_t Step(int32_t by) override { return Counter::Step(by * 2); }
};

BRISOL_REGISTER(Counter, "Bilm", "BridgeApi")
void Counter::Bind(brisol::ClassBuilder<Counter>& c)
{
    c.Field("count", &Counter::count);
    c.Method<&Counter::Step>("Step");
}

BRISOL_REGISTER(FastCounter, "Bilm", "BridgeApi")
void FastCounter::Bind(brisol::ClassBuilder<FastCounter>& c)
{
    // Binding Step again gives FastCounter a method entry of its own, the one that virtual lookup
    // has to find in place of Counter's.
    c.Method<&FastCounter::Step>("Step");
}

TEST(ScriptingAPI, AccessorsAnswerEmptyForNull)
{
    EXPECT_STREQ(ScriptingClassGetName(nullptr), "");
    EXPECT_STREQ(ScriptingClassGetNamespace(nullptr), "");
    EXPECT_EQ(ScriptingClassGetParent(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassGetImage(nullptr), nullptr);
    EXPECT_FALSE(ScriptingClassIsValueType(nullptr));
    EXPECT_FALSE(ScriptingClassIsSubclassOf(nullptr, brisol::Object::StaticClass(), true));
    EXPECT_EQ(ScriptingClassGetFieldCount(nullptr), 0);
    EXPECT_EQ(ScriptingClassGetMethod(nullptr, 0), nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(nullptr), "");
    EXPECT_EQ(ScriptingFieldGetOffset(nullptr), 0u);
    EXPECT_STREQ(ScriptingMethodGetName(nullptr), "");
    // -1 and not 0, because 0 is the count of a real method without parameters.
    EXPECT_EQ(ScriptingMethodGetParameterCount(nullptr), -1);
    EXPECT_EQ(ScriptingObjectGetClass(nullptr), nullptr);
    EXPECT_TRUE(ScriptingObjectNew(nullptr).IsNull());
    EXPECT_EQ(ScriptingObjectUnbox(nullptr), nullptr);
    EXPECT_EQ(ScriptingStringGetLength(nullptr), 0);
    EXPECT_EQ(ScriptingStringGetChars(nullptr), nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(nullptr), "");
    EXPECT_TRUE(ScriptingStringNew(nullptr).IsNull());
    EXPECT_EQ(ScriptingArrayGetLength(nullptr), 0u);
    // An index must not turn a null array into a small non-null address.
    EXPECT_EQ(ScriptingArrayGetElementAddress(nullptr, 3), nullptr);
    EXPECT_EQ(ScriptingGCHandleGetTarget(0), nullptr);
    EXPECT_STREQ(ScriptingImageGetName(nullptr), "");
    EXPECT_EQ(ScriptingClassFromName(nullptr, "System", "Int32"), nullptr);
}

TEST(ScriptingAPI, TextCrossesAsUTF16WithBrokenSequencesReplaced)
{
    // units counts UTF-16 code units, not bytes or characters; back is the text after the return
    // trip and differs from utf8 only where a broken sequence was replaced.
    struct Case
    {
        std::string utf8;
        int32_t units;
        std::string back;
    };
    // A two-byte sequence becomes one unit, so the third case has five bytes but 3 units; a
    // four-byte sequence needs a surrogate pair, hence 2. The byte FF never occurs in UTF-8 and
    // turns into U+FFFD, written EF BF BD. The last case encodes a lone surrogate, which UTF-8
    // forbids, and each of its three bytes is replaced separately.
    const Case cases[] = {
        {"", 0, ""},
        {"plain", 5, "plain"},
        {"\xc3\xa9t\xc3\xa9", 3, "\xc3\xa9t\xc3\xa9"},
        {"\xf0\x9f\x98\x80", 2, "\xf0\x9f\x98\x80"},
        {"a\xffz", 3, "a\xef\xbf\xbdz"},
        {"\xed\xa0\x80", 3, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& entry : cases)
    {
        ScriptingStringRef text = ScriptingStringNew(entry.utf8.c_str(), entry.utf8.size());
        ASSERT_FALSE(text.IsNull());
        EXPECT_EQ(ScriptingStringGetLength(text.Get()), entry.units) << entry.utf8;
        EXPECT_EQ(ScriptingStringToUTF8(text.Get()), entry.back) << entry.utf8;
        EXPECT_EQ(ICallString(text.Get()).ToUTF8(), entry.back);
    }
    EXPECT_TRUE(ICallString(nullptr).IsNull());
    EXPECT_EQ(ICallString(nullptr).ToUTF8(), "");
}

TEST(ScriptingAPI, ArrayElementsFollowTheArrayDataOffset)
{
    ScriptingArrayRef numbers = ScriptingArrayNew(brisol::ClassOf<int32_t>(), 4);
    ASSERT_FALSE(numbers.IsNull());
    EXPECT_EQ(ScriptingArrayGetLength(numbers.Get()), 4u);
    EXPECT_EQ(ScriptingClassGetElementSize(brisol::ClassOf<int32_t>()), sizeof(int32_t));
    for (size_t index = 0; index < 4; ++index)
    {
        // The address worked out by hand: element 2 lies 2 * 4 = 8 bytes beyond the data offset.
        char* expected =
            reinterpret_cast<char*>(numbers.Get()) + brisol::kArrayDataOffset + index * sizeof(int32_t);
        EXPECT_EQ(ScriptingArrayGetElementAddress(numbers.Get(), index), expected);
    }
    *static_cast<int32_t*>(ScriptingArrayGetElementAddress(numbers.Get(), 2)) = 42;
    // Written through the raw address and read through the typed accessor, so both must mean the
    // same element.
    EXPECT_EQ(numbers->At<int32_t>(2), 42);
    EXPECT_EQ(numbers->GetClass(), ScriptingClassGetArrayClass(brisol::ClassOf<int32_t>()));
}

TEST(ScriptingAPI, InvocationHandsBackARaisedExceptionAndTheCallerGoesOn)
{
    ScriptingObjectRef counter = ScriptingObjectNew(Counter::StaticClass());
    ASSERT_FALSE(counter.IsNull());
    // Allocated without its constructor: fields zero until it runs.
    EXPECT_EQ(static_cast<Counter*>(counter.Get())->count, 0);
    // The answer is the exception the constructor raised; null means it ran through.
    EXPECT_TRUE(ScriptingObjectRunDefaultConstructor(counter.Get()).IsNull());
    EXPECT_EQ(static_cast<Counter*>(counter.Get())->count, 10);

    ScriptingMethodPtr step = brisol::FindMethod(Counter::StaticClass(), "Step", 1);
    ASSERT_STREQ(ScriptingMethodGetName(step), "Step");
    int32_t by = 5;
    // Holds the address of by, not its value, so changing by further down changes the next call
    // without rebuilding the array.
    void* arguments[] = {&by};
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = ScriptingInvokeMethod(step, counter.Get(), arguments, &exception);
    EXPECT_TRUE(exception.IsNull());
    ASSERT_FALSE(result.IsNull());
    // 10 from the constructor plus the step of 5.
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(result.Get())), 15);

    by = -1;
    // The exception raised inside Step does not reach this test as a C++ exception; it arrives in
    // the output argument and the result is null.
    result = ScriptingInvokeMethod(step, counter.Get(), arguments, &exception);
    EXPECT_TRUE(result.IsNull());
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), brisol::ArgumentOutOfRangeException::StaticClass());
    EXPECT_EQ(ScriptingExceptionGetMessage(exception.Get()), "by");
    EXPECT_NE(ScriptingExceptionGetStackTrace(exception.Get()).find("BridgeApi.Counter:Step()"),
              std::string::npos);
}

TEST(ScriptingAPI, TheRuntimeAnswersTheOverrideAnObjectsClassUses)
{
    ScriptingMethodPtr baseStep = brisol::FindMethod(Counter::StaticClass(), "Step", 1);
    ScriptingObjectRef fast = brisol::New<FastCounter>();
    // Starts from Counter's method but goes by the object's class, so a FastCounter answers its
    // override and a plain Counter the same method back.
    ScriptingMethodPtr used = ScriptingObjectGetVirtualMethod(fast.Get(), baseStep);
    EXPECT_EQ(ScriptingMethodGetDeclaringClass(used), FastCounter::StaticClass());
    ScriptingObjectRef plain = brisol::New<Counter>();
    EXPECT_EQ(ScriptingObjectGetVirtualMethod(plain.Get(), baseStep), baseStep);
    // A cast downwards from a plain Counter fails with null; a cast upwards hands back the same
    // pointer.
    EXPECT_EQ(ScriptingObjectCast(plain.Get(), FastCounter::StaticClass()), nullptr);
    EXPECT_EQ(ScriptingObjectCast(fast.Get(), Counter::StaticClass()), fast.Get());
}

TEST(ScriptingAPI, StartUpRecordsTheDomainAndCommandLine)
{
    const char* arguments[] = {"bilm"};
    ASSERT_TRUE(InitializeScriptingRuntime("/app/Data/Managed", "/app/Data/Managed", 1, arguments));
    EXPECT_TRUE(ScriptingRuntimeIsInitialized());
    EXPECT_EQ(ScriptingRuntimeGetRootDomainName(), "Brisol Root Domain");
    EXPECT_EQ(ScriptingRuntimeGetDataDirectory(), "/app/Data/Managed");
    EXPECT_EQ(ScriptingRuntimeGetConfigDirectory(), "/app/Data/Managed");
    EXPECT_EQ(ScriptingRuntimeGetCommandLineCount(), 1);
    // The class library is there by name, though nothing here used it.
    EXPECT_NE(ScriptingClassFromName(ScriptingGetCoreLibraryImage(), "System.Collections", "Hashtable"),
              nullptr);
    EXPECT_NE(ScriptingClassFromName(ScriptingGetCoreLibraryImage(), "System.Collections.Generic", "List`1"),
              nullptr);
    // The initialised state belongs to the whole process, so it is ended here and not carried into
    // later tests.
    CleanupScriptingRuntime();
    EXPECT_FALSE(ScriptingRuntimeIsInitialized());
}

} // namespace
