#include "BridgeTestClasses.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace ConventionsTest
{

// A handle class: the native record it owns is its first field.
class Curve : public ScriptingHandleObject
{
    BRISOL_CLASS(Curve, brisol::Object)
};

BRISOL_REGISTER(Curve, "BindingsFixture", "BindingsFixture")
void Curve::Bind(brisol::ClassBuilder<Curve>& c)
{
    c.Field("m_NativeHandle", &Curve::m_NativeHandle);
}

} // namespace ConventionsTest

namespace
{

using InternalCallConventionsTest = BridgeTest;

std::string RaisedMessage(void (*call)(brisol::Object*), brisol::Object* argument,
                          const brisol::Class** raisedClass)
{
    try
    {
        call(argument);
    }
    catch (const brisol::ScriptException& raised)
    {
        *raisedClass = raised.GetException()->GetClass();
        return raised.GetException()->GetMessageUTF8();
    }
    *raisedClass = nullptr;
    return "<nothing raised>";
}

void UseAsThis(brisol::Object* scriptObject)
{
    ScriptingObjectToNative<NamedObject>(scriptObject);
}
void UseAsHandleThis(brisol::Object* scriptObject)
{
    ScriptingObjectToNativeHandle<int>(scriptObject);
}

TEST_F(InternalCallConventionsTest, ADeadOrMissingThisRaisesBeforeAnythingElse)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* native = Make<BridgeTestNamedThing>();
    ScriptingObjectRef live = ScriptingWrapperFor(native);
    ASSERT_FALSE(live.IsNull());
    EXPECT_EQ(ScriptingObjectToNative<NamedObject>(live.Get()), native);
    EXPECT_EQ(ScriptingObjectToNativeOrNull<NamedObject>(live.Get()), native);

    brisol::Ref<BridgeScripts::EngineObject> unbound = brisol::New<BridgeScripts::EngineObject>();
    const brisol::Class* raisedClass = nullptr;
    struct Case
    {
        const char* what;
        brisol::Object* object;
    };
    const Case cases[] = {{"null", nullptr}, {"never bound", unbound.Get()}};
    for (const Case& entry : cases)
    {
        EXPECT_EQ(RaisedMessage(&UseAsThis, entry.object, &raisedClass), "") << entry.what;
        EXPECT_EQ(raisedClass, brisol::NullReferenceException::StaticClass()) << entry.what;
        // As an optional argument the same object is simply none.
        EXPECT_EQ(ScriptingObjectToNativeOrNull<NamedObject>(entry.object), nullptr) << entry.what;
    }
}

TEST_F(InternalCallConventionsTest, AHandleClassWithoutItsRecordRaisesWithTheClassMessage)
{
    brisol::Ref<ConventionsTest::Curve> curve = brisol::New<ConventionsTest::Curve>();
    const brisol::Class* raisedClass = nullptr;
    EXPECT_EQ(RaisedMessage(&UseAsHandleThis, curve.Get(), &raisedClass), "GetRef");
    EXPECT_EQ(raisedClass, brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(RaisedMessage(&UseAsHandleThis, nullptr, &raisedClass), "GetRef");
    brisol::Ref<brisol::Object> plain = brisol::New<brisol::Object>();
    EXPECT_EQ(RaisedMessage(&UseAsHandleThis, plain.Get(), &raisedClass), "GetRef");

    int record = 5;
    curve->m_NativeHandle = &record;
    EXPECT_EQ(ScriptingObjectToNativeHandle<int>(curve.Get()), &record);
    try
    {
        curve->m_NativeHandle = nullptr;
        ScriptingObjectToNativeHandle<int>(curve.Get(), "WWW class has already been disposed.");
        ADD_FAILURE();
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "WWW class has already been disposed.");
    }
}

TEST_F(InternalCallConventionsTest, TextsAndArraysCrossByTheirConventions)
{
    const std::string withZero("a\0b", 3);
    ScriptingStringRef kept = ScriptingStringFromNative(withZero);
    EXPECT_EQ(ScriptingStringGetLength(kept.Get()), 3);
    EXPECT_EQ(ScriptingStringToUTF8(kept.Get()), withZero);
    EXPECT_TRUE(ScriptingStringFromCString(nullptr).IsNull());
    EXPECT_EQ(ICallString(nullptr).ToUTF8(), "");
    EXPECT_TRUE(ICallString(nullptr).IsNull());
    // Invalid UTF-8 and a lone surrogate become U+FFFD, never a failed string.
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNew("a\xFF"
                                                       "b")
                                        .Get()),
              "a\xEF\xBF\xBD"
              "b");

    EXPECT_EQ(ScriptingArrayElements<int32_t>(nullptr), nullptr);
    ScriptingArrayRef numbers = ScriptingArrayNew(brisol::ClassOf<int32_t>(), 3);
    int32_t* elements = ScriptingArrayElements<int32_t>(numbers.Get());
    ASSERT_NE(elements, nullptr);
    elements[2] = 9;
    EXPECT_EQ(numbers->At<int32_t>(2), 9);
    // An array of another element size is never read as this one's elements:
    // 16 bytes as 16-byte records would read 15 times past its end.
    ScriptingArrayRef bytes = ScriptingArrayNew(brisol::ClassOf<uint8_t>(), 16);
    try
    {
        ScriptingArrayElements<std::array<float, 4>>(bytes.Get());
        ADD_FAILURE() << "a byte array was read as four-float records";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_STREQ(raised.GetException()->GetClass()->GetName(), "ArrayTypeMismatchException");
    }
    EXPECT_EQ(ScriptingBoolToNative(2), true);
    EXPECT_EQ(ScriptingBoolFromNative(true), 1);
}

TEST_F(InternalCallConventionsTest, AnObjectArrayResultGivesEachNativeObjectItsOneScriptObject)
{
    Awake({"OrvexEngine.dll"});
    BridgeTestNamedThing* first = Make<BridgeTestNamedThing>();
    BridgeTestNamedThing* second = Make<BridgeTestNamedThing>();
    const std::vector<::Object*> objects = {first, nullptr, second, first};
    ScriptingArrayRef array =
        ScriptingArrayFromNativeObjects(BridgeScripts::EngineObject::StaticClass(), objects);
    ASSERT_EQ(ScriptingArrayGetLength(array.Get()), 4u);
    EXPECT_EQ(array->GetObject(0).Get(), ScriptingWrapperFor(first).Get());
    EXPECT_TRUE(array->GetObject(1).IsNull());
    EXPECT_EQ(array->GetObject(3).Get(), array->GetObject(0).Get());

    const std::vector<::Object*> none;
    ScriptingArrayRef empty =
        ScriptingArrayFromNativeObjects(BridgeScripts::EngineObject::StaticClass(), none);
    ASSERT_FALSE(empty.IsNull()) << "no objects is an empty array, not null";
    EXPECT_EQ(ScriptingArrayGetLength(empty.Get()), 0u);
}

// ---- The registration list --------------------------------------------------

struct ListedCall
{
    const char* name;
    ScriptingInternalCall function;
};

std::vector<ListedCall> ListedCalls()
{
    std::vector<ListedCall> calls;
#define ORVEX_LIST_INTERNAL_CALL(name, function)                                                             \
    calls.push_back({name, reinterpret_cast<ScriptingInternalCall>(function)});
    ORVEX_INTERNAL_CALLS(ORVEX_LIST_INTERNAL_CALL)
#undef ORVEX_LIST_INTERNAL_CALL
    return calls;
}

TEST_F(InternalCallConventionsTest, EveryListedInternalCallResolvesToItsFunction)
{
    ClearInternalCalls();
    RegisterInternalCalls();
    const std::vector<ListedCall> calls = ListedCalls();
    EXPECT_EQ(GetRegisteredInternalCallCount(), calls.size()) << "a name is listed twice";
    const std::set<std::string> namespaces = {
        "OrvexEngine", "OrvexEngine.iOS", "OrvexEngine.SocialPlatforms.GameCenter",
        "OrvexEngine.Experimental.Director", "OrvexEngine.SceneManagement"};
    for (const ListedCall& call : calls)
    {
        const std::string name = call.name;
        EXPECT_EQ(ResolveInternalCall(call.name), call.function) << name;
        EXPECT_NE(call.function, nullptr) << name;
        EXPECT_EQ(name.find('('), std::string::npos) << name << ": registered without its parameter list";
        const size_t separator = name.find("::");
        ASSERT_NE(separator, std::string::npos) << name;
        const std::string qualifiedClass = name.substr(0, separator);
        const std::string namespaceName = qualifiedClass.substr(0, qualifiedClass.rfind('.'));
        EXPECT_EQ(namespaces.count(namespaceName), 1u) << name;
        // A wrapper's full name finds it as well.
        EXPECT_EQ(ResolveInternalCall((name + "(System.Int32)").c_str()), call.function) << name;
    }
}

} // namespace
