#pragma once
// Stands in for the property-list objects of Foundation (NSNumber, NSString,
// NSData, NSDate, NSArray, NSDictionary and nil): the values the defaults
// store keeps and that notifications carry as user info.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace foundation
{
// The type codes of the platform's numbers (CFNumberType), kept with each
// number so a value reads back as the type it was stored as.
enum class NumberType : uint8_t
{
    SInt8 = 1,
    SInt16 = 2,
    SInt32 = 3,
    SInt64 = 4,
    Float32 = 5,
    Float64 = 6,
    Char = 7,
    Short = 8,
    Int = 9,
    Long = 10,
    LongLong = 11,
    Float = 12,
    Double = 13,
    CFIndex = 14,
    NSInteger = 15,
    CGFloat = 16,
};
bool IsValidNumberType(uint8_t code);
bool IsFloatingNumberType(NumberType type);

struct Number
{
    NumberType type = NumberType::SInt64;
    // Integral types keep `integer`, floating types `real`.
    int64_t integer = 0;
    double real = 0.0;

    static Number Integer(int64_t value, NumberType type = NumberType::SInt64) { return {type, value, 0.0}; }
    static Number Real(double value, NumberType type = NumberType::Float64) { return {type, 0, value}; }
    static Number Bool(bool value) { return {NumberType::Char, value ? 1 : 0, 0.0}; }
    double AsDouble() const { return IsFloatingNumberType(type) ? real : static_cast<double>(integer); }
    // A real beyond the 64-bit range saturates and NaN reads 0: converting
    // them as they are is undefined.
    int64_t AsInteger() const;
    bool operator==(const Number& other) const;
};

// Seconds since 1970-01-01 UTC.
struct Date
{
    double secondsSince1970 = 0.0;
    bool operator==(const Date& other) const = default;
};

using Data = std::vector<uint8_t>;

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;

class Value
{
public:
    using Storage = std::variant<std::monostate, Number, std::string, Data, Date, Array, Dictionary>;

    Value() = default;
    Value(Number number) : m_Storage(number) {}
    Value(std::string text) : m_Storage(std::move(text)) {}
    Value(const char* text) : m_Storage(std::string(text)) {}
    Value(Data data) : m_Storage(std::move(data)) {}
    Value(Date date) : m_Storage(date) {}
    Value(Array array) : m_Storage(std::move(array)) {}
    Value(Dictionary dictionary) : m_Storage(std::move(dictionary)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Storage); }
    template <typename T>
    const T* As() const
    {
        return std::get_if<T>(&m_Storage);
    }
    template <typename T>
    T* As()
    {
        return std::get_if<T>(&m_Storage);
    }
    const Storage& GetStorage() const { return m_Storage; }

    // The dictionary entry, or null when this is no dictionary or has no such key.
    const Value* Find(const std::string& key) const;

    bool operator==(const Value& other) const { return m_Storage == other.m_Storage; }

private:
    Storage m_Storage;
};
} // namespace foundation
