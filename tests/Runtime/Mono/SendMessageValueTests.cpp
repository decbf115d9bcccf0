/*
 * The conversion tests turn SendMessageValue records into script objects with
 * ConvertSendMessageValue and check class, contents and length; the record tests look at copying
 * and ownership without any conversion. The conversion tests share a fixture that wakes the bridge
 * with OrvexEngine.dll, and the record tests run without it. Nested builds a chain of one-element
 * arrays and Descend walks the converted chain, and both count levels from 1, so the same depth
 * can be given to either.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/SendMessageValue.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The integer itself is level 1, so depth 3 gives an array holding an array holding the integer.
// The loop builds from the inside out, which keeps a depth of 100000 off the call stack.
SendMessageValue Nested(int depth, int32_t innermost)
{
    SendMessageValue value;
    value.kind = kSendMessageInteger;
    value.integer = innermost;
    for (int level = 1; level < depth; ++level)
    {
        SendMessageValue outer;
        outer.kind = kSendMessageArray;
        outer.array.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

// The script object at `depth` levels down through one-element arrays.
brisol::Object* Descend(brisol::Object* object, int depth)
{
    // Takes depth - 1 steps, so depth 1 returns the object itself. A null met on the way ends the
    // walk and is returned. The cast is unchecked: every object stepped through must be an array.
    for (int level = 1; level < depth && object != nullptr; ++level)
        object = static_cast<brisol::Array*>(object)->GetObject(0).Get();
    return object;
}

class SendMessageValues : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        Awake({"OrvexEngine.dll"});
    }
};

TEST_F(SendMessageValues, EachKindBecomesItsScriptObject)
{
    SendMessageValue integer;
    integer.kind = kSendMessageInteger;
    integer.integer = -7;
    ScriptingObjectRef boxedInteger = ConvertSendMessageValue(integer);
    ASSERT_NE(ScriptingObjectUnbox(boxedInteger.Get()), nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(boxedInteger.Get()), GetCommonScriptingClasses().int32);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(boxedInteger.Get())), -7);

    SendMessageValue number;
    number.kind = kSendMessageFloat;
    number.floatValue = 2.5f;
    ScriptingObjectRef boxedFloat = ConvertSendMessageValue(number);
    EXPECT_EQ(ScriptingObjectGetClass(boxedFloat.Get()), GetCommonScriptingClasses().floatSingle);
    EXPECT_EQ(*static_cast<float*>(ScriptingObjectUnbox(boxedFloat.Get())), 2.5f);

    SendMessageValue text;
    text.kind = kSendMessageString;
    // Four bytes are h, the two bytes of one UTF-8 character and the zero byte, so the zero
    // belongs to the text and the z is cut off.
    text.string = CountedString("h\xC3\xA9\0z", 4);
    ScriptingObjectRef string = ConvertSendMessageValue(text);
    EXPECT_EQ(ScriptingStringToUTF8(static_cast<brisol::String*>(string.Get())),
              std::string("h\xC3\xA9\0", 4));

    SendMessageValue empty;
    empty.kind = kSendMessageString;
    EXPECT_EQ(ScriptingStringGetLength(static_cast<brisol::String*>(ConvertSendMessageValue(empty).Get())),
              0);

    SendMessageValue list;
    list.kind = kSendMessageArray;
    list.array.push_back(integer);
    list.array.push_back(text);
    ScriptingObjectRef array = ConvertSendMessageValue(list);
    ASSERT_EQ(ScriptingArrayGetLength(static_cast<brisol::Array*>(array.Get())), 2u);
    EXPECT_EQ(ScriptingObjectGetClass(static_cast<brisol::Array*>(array.Get())->GetObject(1).Get()),
              GetCommonScriptingClasses().string);

    SendMessageValue unknown;
    unknown.kind = 9;
    EXPECT_EQ(ConvertSendMessageValue(unknown).Get(), nullptr);
}

TEST_F(SendMessageValues, NestingDeeperThanTenLevelsBecomesNull)
{
    ScriptingObjectRef ten = ConvertSendMessageValue(Nested(10, 42));
    brisol::Object* tenth = Descend(ten.Get(), 10);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingObjectUnbox(tenth)), 42);

    // Eleven levels are ten arrays around the integer. Level ten keeps its length of 1, and only
    // its element, level eleven, turns null.
    ScriptingObjectRef eleven = ConvertSendMessageValue(Nested(11, 42));
    brisol::Object* tenthOfEleven = Descend(eleven.Get(), 10);
    ASSERT_NE(tenthOfEleven, nullptr);
    ASSERT_EQ(ScriptingArrayGetLength(static_cast<brisol::Array*>(tenthOfEleven)), 1u);
    EXPECT_EQ(static_cast<brisol::Array*>(tenthOfEleven)->GetObject(0).Get(), nullptr);

    // The depth count is back at zero for the next conversion.
    EXPECT_NE(Descend(ConvertSendMessageValue(Nested(10, 1)).Get(), 10), nullptr);
}

TEST(SendMessageValueRecords, CopiesAreDeepAndAnyDepthIsCopiedAndFreedWithoutRecursion)
{
    SendMessageValue deep = Nested(100000, 5);
    SendMessageValue copy = deep;
    const SendMessageValue* walk = &copy;
    int depth = 1;
    while (!walk->array.empty())
    {
        walk = &walk->array[0];
        ++depth;
    }
    EXPECT_EQ(depth, 100000);
    EXPECT_EQ(walk->integer, 5);
    // Assigning a value one of its own nested values keeps that value whole.
    SendMessageValue inner = Nested(3, 8);
    // The source lives inside the array of its destination, so releasing that array first would
    // lose it. Nested(3, 8) shrinks here to an array holding 8, and the copy assignment below
    // shrinks that to 8.
    inner = std::move(inner.array[0]);
    ASSERT_EQ(inner.array.size(), 1u);
    EXPECT_EQ(inner.array[0].integer, 8);
    inner = inner.array[0];
    EXPECT_EQ(inner.kind, kSendMessageInteger);
    EXPECT_EQ(inner.integer, 8);
}

TEST(SendMessageValueRecords, CountedStringsOwnTheirBytes)
{
    char text[] = "abc";
    CountedString measured(text);
    CountedString counted(text, 2);
    text[0] = 'x';
    EXPECT_EQ(measured.View(), "abc");
    EXPECT_EQ(counted.View(), "ab");
    EXPECT_EQ(CountedString(nullptr).GetBuffer(), nullptr);
    EXPECT_EQ(CountedString("", -1).GetBuffer(), nullptr);
    CountedString copy = measured;
    // Addresses are compared because the text would look equal with a shared buffer too.
    EXPECT_NE(copy.GetBuffer(), measured.GetBuffer());
    // Self-assignment must not release the bytes before they are copied.
    copy = copy;
    EXPECT_EQ(copy.View(), "abc");
}

} // namespace
