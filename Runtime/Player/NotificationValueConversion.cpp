#include "Runtime/Player/NotificationValueConversion.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/String.h"

#include <cmath>
#include <cstdint>

namespace
{
using brisol::Object;
using brisol::Ref;

// 2001-01-01 00:00 UTC, the platform's reference date, in DateTime ticks and
// in seconds after 1970.
constexpr int64_t kReferenceDateTicks = 631139040000000000;
constexpr double kReferenceDateUnixSeconds = 978307200.0;
constexpr double kTicksPerSecond = 1e7;

[[noreturn]] void RaiseInvalidValue()
{
    RaiseOrvexException("%s", kInvalidNotificationValueMessage);
}

void CheckDepth(size_t depth)
{
    if (depth >= kNotificationValueDepthLimit)
        RaiseInvalidValue();
}

Ref<Object> BoxNumber(const foundation::Number& number)
{
    using foundation::NumberType;
    switch (number.type)
    {
    case NumberType::Char:
    case NumberType::SInt8:
        return brisol::Box<bool>(number.integer != 0);
    case NumberType::SInt32:
    case NumberType::Int:
        return brisol::Box<int32_t>(static_cast<int32_t>(number.integer));
    case NumberType::SInt64:
    case NumberType::Long:
    case NumberType::LongLong:
    case NumberType::CFIndex:
    case NumberType::NSInteger:
        return brisol::Box<int64_t>(number.integer);
    case NumberType::Float32:
    case NumberType::Float:
        return brisol::Box<float>(static_cast<float>(number.real));
    case NumberType::Float64:
    case NumberType::Double:
    case NumberType::CGFloat:
        return brisol::Box<double>(number.real);
    case NumberType::SInt16:
    case NumberType::Short:
        break;
    }
    return nullptr;
}

Ref<Object> BoxDate(const foundation::Date& date)
{
    const double ticks = std::trunc((date.secondsSince1970 - kReferenceDateUnixSeconds) * kTicksPerSecond) +
                         static_cast<double>(kReferenceDateTicks);
    if (!(ticks >= 0.0 && ticks <= static_cast<double>(brisol::DateTime::kMaxTicks)))
        RaiseInvalidValue();
    return brisol::Box(brisol::DateTime::FromTicks(static_cast<int64_t>(ticks)));
}

Ref<Object> ToScript(const foundation::Value& value, size_t depth)
{
    CheckDepth(depth);
    if (const foundation::Dictionary* entries = value.As<foundation::Dictionary>())
    {
        Ref<brisol::Hashtable> table = brisol::New<brisol::Hashtable>();
        for (const auto& [key, entry] : *entries)
            if (Ref<Object> converted = ToScript(entry, depth + 1))
                table->Add(brisol::NewStringFromUTF8(key.data(), key.size()), converted);
        return table;
    }
    if (const foundation::Array* elements = value.As<foundation::Array>())
    {
        Ref<brisol::ArrayList> list = brisol::New<brisol::ArrayList>();
        for (const foundation::Value& element : *elements)
            if (Ref<Object> converted = ToScript(element, depth + 1))
                list->Add(converted);
        return list;
    }
    if (const std::string* text = value.As<std::string>())
        return brisol::NewStringFromUTF8(text->data(), text->size());
    if (const foundation::Data* bytes = value.As<foundation::Data>())
    {
        Ref<brisol::ArrayList> list = brisol::New<brisol::ArrayList>();
        for (uint8_t byte : *bytes)
            list->Add(brisol::Box<uint8_t>(byte));
        return list;
    }
    if (const foundation::Date* date = value.As<foundation::Date>())
        return BoxDate(*date);
    if (const foundation::Number* number = value.As<foundation::Number>())
        return BoxNumber(*number);
    RaiseInvalidValue();
}

foundation::Value ToPlatform(Object* object, size_t depth);

foundation::Value ListToPlatform(brisol::ArrayList& list, size_t depth)
{
    const int32_t count = list.get_Count();
    if (count > 0 && brisol::Unbox<uint8_t>(list.get_Item(0).Get()) != nullptr)
    {
        foundation::Data bytes;
        bytes.reserve(static_cast<size_t>(count));
        for (int32_t index = 0; index < count; ++index)
        {
            const uint8_t* byte = brisol::Unbox<uint8_t>(list.get_Item(index).Get());
            if (byte == nullptr)
                RaiseInvalidValue();
            bytes.push_back(*byte);
        }
        return foundation::Value(std::move(bytes));
    }
    foundation::Array elements;
    for (int32_t index = 0; index < count; ++index)
    {
        foundation::Value converted = ToPlatform(list.get_Item(index).Get(), depth + 1);
        if (!converted.IsNull())
            elements.push_back(std::move(converted));
    }
    return foundation::Value(std::move(elements));
}

foundation::Value DictionaryToPlatform(brisol::Hashtable& table, size_t depth)
{
    foundation::Dictionary entries;
    for (const auto& pair : table)
    {
        if (pair.Key.IsNull() || pair.Key->GetClass() != brisol::String::StaticClass())
            RaiseInvalidValue();
        foundation::Value converted = ToPlatform(pair.Value.Get(), depth + 1);
        if (!converted.IsNull())
            entries[static_cast<brisol::String*>(pair.Key.Get())->ToUTF8()] = std::move(converted);
    }
    return foundation::Value(std::move(entries));
}

foundation::Value ToPlatform(Object* object, size_t depth)
{
    CheckDepth(depth);
    if (object == nullptr)
        return {};
    const brisol::Class* type = object->GetClass();
    if (type == brisol::Hashtable::StaticClass())
        return DictionaryToPlatform(*static_cast<brisol::Hashtable*>(object), depth);
    if (type == brisol::ArrayList::StaticClass())
        return ListToPlatform(*static_cast<brisol::ArrayList*>(object), depth);
    if (type == brisol::String::StaticClass())
        return foundation::Value(static_cast<brisol::String*>(object)->ToUTF8());
    if (const brisol::DateTime* date = brisol::Unbox<brisol::DateTime>(object))
        return foundation::Value(foundation::Date{
            static_cast<double>(date->ToUniversalTime().get_Ticks() - kReferenceDateTicks) / kTicksPerSecond +
            kReferenceDateUnixSeconds});
    if (const int32_t* value = brisol::Unbox<int32_t>(object))
        return foundation::Value(foundation::Number::Integer(*value, foundation::NumberType::SInt32));
    if (const int64_t* value = brisol::Unbox<int64_t>(object))
        return foundation::Value(foundation::Number::Integer(*value, foundation::NumberType::SInt64));
    if (const float* value = brisol::Unbox<float>(object))
        return foundation::Value(foundation::Number::Real(*value, foundation::NumberType::Float32));
    if (const double* value = brisol::Unbox<double>(object))
        return foundation::Value(foundation::Number::Real(*value, foundation::NumberType::Float64));
    if (const bool* value = brisol::Unbox<bool>(object))
        return foundation::Value(foundation::Number::Bool(*value));
    RaiseInvalidValue();
}
} // namespace

brisol::Ref<brisol::Object> ConvertPlatformValueToScript(const foundation::Value& value)
{
    return ToScript(value, 0);
}

foundation::Value ConvertScriptValueToPlatform(brisol::Object* object)
{
    return ToPlatform(object, 0);
}
