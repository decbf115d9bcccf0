/*
 * Maps typed preference calls onto the platform's defaults store, which holds general objects
 * under text keys. The number setters tag each value with its type, and the number getters turn
 * that tag into a one-letter code and test it before using the value, so the wrong kind of number
 * yields the caller's default. Writing, reading, testing and deleting all pass the key through the
 * same mapping, so they agree on the stored name. The yes/no options at the end are plain strings
 * built on the same calls.
 */
#include "Runtime/PlatformEntry/PlayerPrefs.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cstring>

namespace
{
using foundation::Number;
using foundation::NumberType;

// "@" cannot appear in the store's keys, so it is written as "_" (both then
// name the same preference).
std::string PlayerPrefsKey(const std::string& key)
{
    std::string mapped = key;
    std::replace(mapped.begin(), mapped.end(), '@', '_');
    return mapped;
}

// The one-character type code the platform's numbers report for their type.
char NumberTypeCode(NumberType type)
{
    // Types of one width share a code, and CFIndex and NSInteger count as 64-bit. A type not
    // listed reaches the '?' below, which neither test accepts, so both number getters answer with
    // the default.
    switch (type)
    {
    case NumberType::SInt8:
    case NumberType::Char:
        return 'c';
    case NumberType::SInt16:
    case NumberType::Short:
        return 's';
    case NumberType::SInt32:
    case NumberType::Int:
        return 'i';
    case NumberType::SInt64:
    case NumberType::Long:
    case NumberType::LongLong:
    case NumberType::CFIndex:
    case NumberType::NSInteger:
        return 'q';
    case NumberType::Float32:
    case NumberType::Float:
        return 'f';
    case NumberType::Float64:
    case NumberType::Double:
    case NumberType::CGFloat:
        return 'd';
    }
    return '?';
}

bool IsIntegerTypeCode(char code)
{
    // strchr also matches the terminating zero of its string, so a zero code has to be ruled out
    // separately.
    return std::strchr("cCiIsSlLqQ", code) != nullptr && code != '\0';
}

bool IsFloatTypeCode(char code)
{
    return code == 'f' || code == 'd';
}

foundation::UserDefaults& Store()
{
    return foundation::UserDefaults::Standard();
}
} // namespace

namespace PlayerPrefs
{
bool SetInt(const std::string& key, int32_t value)
{
    Store().SetObject(PlayerPrefsKey(key), Number::Integer(value, NumberType::SInt32));
    return true;
}

bool SetFloat(const std::string& key, float value)
{
    Store().SetObject(PlayerPrefsKey(key), Number::Real(value, NumberType::Float32));
    return true;
}

bool SetString(const std::string& key, const std::string& value)
{
    Store().SetObject(PlayerPrefsKey(key), foundation::Value(value));
    return true;
}

// Goes through three tests in turn: an object exists, it is a number, and its type is an integer
// one. After SetFloat(key, 2.0f), GetInt(key, 7) therefore gives 7, not 2.
int32_t GetInt(const std::string& key, int32_t defaultValue)
{
    const std::optional<foundation::Value> stored = Store().ObjectForKey(PlayerPrefsKey(key));
    const Number* number = stored ? stored->As<Number>() : nullptr;
    if (number == nullptr || !IsIntegerTypeCode(NumberTypeCode(number->type)))
        return defaultValue;
    // A stored 64-bit integer passes the test as well, so the value is narrowed here.
    return static_cast<int32_t>(number->integer);
}

float GetFloat(const std::string& key, float defaultValue)
{
    const std::optional<foundation::Value> stored = Store().ObjectForKey(PlayerPrefsKey(key));
    const Number* number = stored ? stored->As<Number>() : nullptr;
    if (number == nullptr || !IsFloatTypeCode(NumberTypeCode(number->type)))
        return defaultValue;
    // Doubles pass the test too and are rounded to a float.
    return static_cast<float>(number->real);
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    // The fallback for strings is left to the store; there is no type test here as there is for
    // numbers.
    return Store().GetString(PlayerPrefsKey(key), defaultValue);
}

bool HasKey(const std::string& key)
{
    // An object of any type counts, so this can be true while GetInt still returns its default.
    return Store().ObjectForKey(PlayerPrefsKey(key)).has_value();
}

void DeleteKey(const std::string& key)
{
    Store().RemoveObject(PlayerPrefsKey(key));
}

bool Sync()
{
    return Store().Synchronize();
}
} // namespace PlayerPrefs

std::string GetPrefsString(const std::string& key)
{
    // A stored empty text and a missing key look the same to the caller.
    return PlayerPrefs::GetString(key, std::string());
}

void SetPrefsString(const std::string& key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
}

bool GetPrefsBool(const std::string& key, bool defaultValue)
{
    // A missing key reads as empty text, matches neither word and so ends at the default.
    const std::string stored = PlayerPrefs::GetString(key, std::string());
    if (stored == "yes")
        return true;
    if (stored == "no")
        return false;
    return defaultValue;
}

void SetPrefsBool(const std::string& key, bool value)
{
    PlayerPrefs::SetString(key, value ? "yes" : "no");
}
