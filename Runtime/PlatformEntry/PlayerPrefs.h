#pragma once

#include <cstdint>
#include <string>

// Small typed values kept under text keys across runs: a view of the
// platform's standard defaults store, which writes them to disk. Integers and
// floats keep their type, so one never reads back as the other.
namespace PlayerPrefs
{
// The setters always succeed.
bool SetInt(const std::string& key, int32_t value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);

// The stored value when it has the asked type, else the default.
int32_t GetInt(const std::string& key, int32_t defaultValue);
float GetFloat(const std::string& key, float defaultValue);
std::string GetString(const std::string& key, const std::string& defaultValue);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Writes the store to disk now; false when it could not be written.
bool Sync();
} // namespace PlayerPrefs

// The engine's yes/no options and texts, kept in the same store.
// Empty when absent.
std::string GetPrefsString(const std::string& key);
void SetPrefsString(const std::string& key, const std::string& value);
// Exactly "yes" gives true and "no" false; anything else the default.
bool GetPrefsBool(const std::string& key, bool defaultValue);
void SetPrefsBool(const std::string& key, bool value);
