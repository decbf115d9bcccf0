/*
 * Carries script preference calls over to the PlayerPrefs store, converting keys and texts to
 * UTF-8 on the way in and results to script values on the way out. Each call that takes a key
 * passes it through StoredKey, so reads, writes and deletions agree on its form. Nothing is cached
 * here.
 */
#include "Runtime/Mono/PlayerPrefsInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"

namespace PlayerPrefsInternalCalls
{

namespace
{

// The preferences themselves write "@" as "_".
std::string StoredKey(brisol::String* key)
{
    // Only the encoding changes at this point; the "@" is still in the returned text.
    return ICallString(key).ToUTF8();
}

} // namespace

int32_t TrySetInt(brisol::String* key, int32_t value)
{
    return ScriptingBoolFromNative(PlayerPrefs::SetInt(StoredKey(key), value));
}

int32_t TrySetFloat(brisol::String* key, float value)
{
    return ScriptingBoolFromNative(PlayerPrefs::SetFloat(StoredKey(key), value));
}

int32_t TrySetSetString(brisol::String* key, brisol::String* value)
{
    // Key and value are both converted to native strings before the store sees them, so it holds
    // no script reference.
    return ScriptingBoolFromNative(PlayerPrefs::SetString(StoredKey(key), ICallString(value).ToUTF8()));
}

int32_t GetInt(brisol::String* key, int32_t defaultValue)
{
    return PlayerPrefs::GetInt(StoredKey(key), defaultValue);
}

float GetFloat(brisol::String* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(StoredKey(key), defaultValue);
}

ScriptingStringRef GetString(brisol::String* key, brisol::String* defaultValue)
{
    // The default also makes the trip through UTF-8, so a script that gets its default back
    // receives a string built from the converted text, not the reference it passed in.
    return ScriptingStringFromNative(
        PlayerPrefs::GetString(StoredKey(key), ICallString(defaultValue).ToUTF8()));
}

int32_t HasKey(brisol::String* key)
{
    return ScriptingBoolFromNative(PlayerPrefs::HasKey(StoredKey(key)));
}

void DeleteKey(brisol::String* key)
{
    PlayerPrefs::DeleteKey(StoredKey(key));
}

void Save()
{
    // Takes no key: the sync covers the store as a whole.
    PlayerPrefs::Sync();
}

} // namespace PlayerPrefsInternalCalls
