/*
 * Checks the conversion of notification payloads between platform values and script objects, in
 * both directions. Small helpers build script lists and nested arrays and turn a raised script
 * exception into its message, so that failures can be compared as text. The cases cover which
 * types map to which, what is dropped silently, and what raises. Nesting depth is tested on both
 * sides, because the values contain one another and may be arbitrarily deep.
 */
#include "Runtime/Player/NotificationValueConversion.h"

#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using brisol::Ref;
using foundation::Number;
using foundation::NumberType;
using foundation::Value;

// The message of the script exception `convert` raises, or "" for none.
std::string RaisedMessage(const std::function<void()>& convert)
{
    // Only script exceptions are caught; any other C++ exception passes through and fails the
    // test.
    try
    {
        convert();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetMessageUTF8();
    }
    return "";
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<brisol::ArrayList> ListOf(std::initializer_list<Ref<brisol::Object>> elements)
{
    Ref<brisol::ArrayList> list = brisol::New<brisol::ArrayList>();
    for (const Ref<brisol::Object>& element : elements)
        list->Add(element);
    return list;
}

Value NestedArrays(size_t depth)
{
    // Depth 1 is the empty array itself and each pass wraps it once more, so depth 3 takes two
    // passes and gives [[[]]].
    Value value{foundation::Array{}};
    for (size_t level = 1; level < depth; ++level)
        value = Value(foundation::Array{value});
    return value;
}

TEST(NotificationValueToScript, NumbersBoxByTheirTypeAndShortsAreDropped)
{
    // The values are chosen to show a wrong width: 2^40 doesn't fit in 32 bits, and 0.1 would
    // change if it went through a float.
    foundation::Dictionary info{
        {"flag", Value(Number::Bool(true))},
        {"count", Value(Number::Integer(-7, NumberType::SInt32))},
        {"big", Value(Number::Integer(int64_t{1} << 40, NumberType::LongLong))},
        {"ratio", Value(Number::Real(0.5, NumberType::Float32))},
        {"exact", Value(Number::Real(0.1, NumberType::Double))},
        {"short", Value(Number::Integer(3, NumberType::Short))},
    };
    Ref<brisol::Object> converted = ConvertPlatformValueToScript(Value(info));
    // The static_cast below checks nothing, so the class has to be certain first.
    ASSERT_EQ(converted->GetClass(), brisol::Hashtable::StaticClass());
    brisol::Hashtable& table = *static_cast<brisol::Hashtable*>(converted.Get());
    // Six entries go in and five come out: the short is left out without an exception, while a
    // 16-bit integer going the other way raises.
    EXPECT_EQ(table.get_Count(), 5);
    EXPECT_FALSE(table.Contains(Text("short")));
    EXPECT_EQ(*brisol::Unbox<bool>(table.get_Item(Text("flag")).Get()), true);
    EXPECT_EQ(*brisol::Unbox<int32_t>(table.get_Item(Text("count")).Get()), -7);
    EXPECT_EQ(*brisol::Unbox<int64_t>(table.get_Item(Text("big")).Get()), int64_t{1} << 40);
    EXPECT_EQ(*brisol::Unbox<float>(table.get_Item(Text("ratio")).Get()), 0.5f);
    EXPECT_EQ(*brisol::Unbox<double>(table.get_Item(Text("exact")).Get()), 0.1);
}

TEST(NotificationValueToScript, DataBecomesBytesAndTheReferenceDateItsTicks)
{
    Ref<brisol::Object> bytes = ConvertPlatformValueToScript(Value(foundation::Data{1, 0xFF}));
    ASSERT_EQ(bytes->GetClass(), brisol::ArrayList::StaticClass());
    brisol::ArrayList& list = *static_cast<brisol::ArrayList*>(bytes.Get());
    ASSERT_EQ(list.get_Count(), 2);
    // 0xFF shows that bytes stay unsigned on the way.
    EXPECT_EQ(*brisol::Unbox<uint8_t>(list.get_Item(1).Get()), 0xFF);

    Ref<brisol::Object> date = ConvertPlatformValueToScript(Value(foundation::Date{978307200.0}));
    const brisol::DateTime* read = brisol::Unbox<brisol::DateTime>(date.Get());
    ASSERT_NE(read, nullptr);
    // Script ticks are 100 ns long and start at year 1, platform dates count seconds from 1970:
    // 621355968000000000 + 978307200 * 10^7 gives this number.
    EXPECT_EQ(read->get_Ticks(), 631139040000000000);
    EXPECT_EQ(read->ToString(), "01/01/2001 00:00:00");
    EXPECT_EQ(ConvertScriptValueToPlatform(date.Get()), Value(foundation::Date{978307200.0}));
}

TEST(NotificationValueToPlatform, ListsOfBytesAreDataAndOtherListsArrays)
{
    // The list is a temporary that lives until the end of the full expression, so the raw pointer
    // from Get() stays valid during the conversion.
    EXPECT_EQ(ConvertScriptValueToPlatform(
                  ListOf({brisol::Box<uint8_t>(1), brisol::Box<uint8_t>(2), brisol::Box<uint8_t>(3)}).Get()),
              Value(foundation::Data{1, 2, 3}));
    // An empty list has no element to show that it holds bytes, so it becomes an array; empty data
    // therefore doesn't survive a round trip.
    EXPECT_EQ(ConvertScriptValueToPlatform(ListOf({}).Get()), Value(foundation::Array{}));
    // The null is skipped, not kept as a gap, so the 4 moves from index 2 to index 1.
    EXPECT_EQ(ConvertScriptValueToPlatform(ListOf({Text("a"), nullptr, brisol::Box<int32_t>(4)}).Get()),
              Value(foundation::Array{Value("a"), Value(Number::Integer(4, NumberType::SInt32))}));
}

TEST(NotificationValueToPlatform, DictionariesKeepTextKeysAndSkipNullValues)
{
    Ref<brisol::Hashtable> table = brisol::New<brisol::Hashtable>();
    table->Add(Text("name"), Text("bilm"));
    // The key goes with its null value, so the receiver can't tell it from a key that was never
    // set.
    table->Add(Text("gone"), nullptr);
    table->Add(Text("on"), brisol::Box<bool>(true));
    EXPECT_EQ(ConvertScriptValueToPlatform(table.Get()),
              Value(foundation::Dictionary{{"name", Value("bilm")}, {"on", Value(Number::Bool(true))}}));
}

TEST(NotificationValueConversion, UnsupportedKeysValuesAndDeepNestingRaise)
{
    const std::string invalid = kInvalidNotificationValueMessage;
    Ref<brisol::Hashtable> integerKey = brisol::New<brisol::Hashtable>();
    integerKey->Add(brisol::Box<int32_t>(1), Text("one"));
    Ref<brisol::Hashtable> nested = brisol::New<brisol::Hashtable>();
    // The bad key sits in an inner table, to show that the error raised there fails the whole
    // conversion.
    nested->Add(Text("inner"), integerKey);
    const struct
    {
        const char* name;
        std::function<void()> convert;
    } cases[] = {
        {"integer key", [&] { ConvertScriptValueToPlatform(integerKey.Get()); }},
        {"integer key one level down", [&] { ConvertScriptValueToPlatform(nested.Get()); }},
        {"a byte list holding text",
         [&] {
             // A list that starts with a byte doesn't fall back to an array when text follows.
             ConvertScriptValueToPlatform(ListOf({brisol::Box<uint8_t>(1), Text("x")}).Get());
         }},
        {"a 16-bit integer", [&] { ConvertScriptValueToPlatform(brisol::Box<int16_t>(5).Get()); }},
        {"platform nesting at the limit", [&] { ConvertPlatformValueToScript(NestedArrays(513)); }},
        {"a date past the scripts' calendar",
         [&] { ConvertPlatformValueToScript(Value(foundation::Date{1e300})); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedMessage(c.convert), invalid) << c.name;
    // 512 levels pass and 513 raise, so the two checks together fix the exact limit.
    EXPECT_EQ(RaisedMessage([&] { ConvertPlatformValueToScript(NestedArrays(512)); }), "");
}

TEST(NotificationValueToPlatform, ScriptNestingPastTheLimitRaisesInsteadOfOverflowing)
{
    Ref<brisol::ArrayList> list = ListOf({});
    // The finished value is 100,001 lists deep. A converter that recursed to the bottom before
    // checking could run out of stack, so the depth has to be checked on the way down.
    for (int level = 0; level < 100000; ++level)
        list = ListOf({list});
    EXPECT_EQ(RaisedMessage([&] { ConvertScriptValueToPlatform(list.Get()); }),
              kInvalidNotificationValueMessage);
}
} // namespace
