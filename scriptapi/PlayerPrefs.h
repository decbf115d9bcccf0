#pragma once

// OrvexEngine.PlayerPrefs: integers, floats and texts kept under text keys
// across runs. "@" and "_" in a key name the same entry; each kind reads
// back only as itself, any other read answers the caller's default. Entries
// reach storage on Save, on pause and at shutdown.

#include "platform/brisol/Exception.h"
#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

// Raised by a setter the store refused.
class PlayerPrefsStoreException : public brisol::Exception
{
    BRISOL_CLASS(PlayerPrefsStoreException, brisol::Exception)

public:
    void ctor(brisol::Ref<brisol::String> message) { brisol::Exception::ctor(message); }
};

class PlayerPrefs : public brisol::Object
{
    BRISOL_CLASS(PlayerPrefs, brisol::Object)

public:
    static void SetInt(brisol::Ref<brisol::String> key, int32_t value);
    static void SetFloat(brisol::Ref<brisol::String> key, float value);
    static void SetString(brisol::Ref<brisol::String> key, brisol::Ref<brisol::String> value);
    static int32_t GetInt(brisol::Ref<brisol::String> key, int32_t defaultValue);
    static int32_t GetInt(brisol::Ref<brisol::String> key) { return GetInt(key, 0); }
    static float GetFloat(brisol::Ref<brisol::String> key, float defaultValue);
    static float GetFloat(brisol::Ref<brisol::String> key) { return GetFloat(key, 0.0f); }
    static brisol::Ref<brisol::String> GetString(brisol::Ref<brisol::String> key,
                                                 brisol::Ref<brisol::String> defaultValue);
    static brisol::Ref<brisol::String> GetString(brisol::Ref<brisol::String> key);
    static bool HasKey(brisol::Ref<brisol::String> key);
    static void DeleteKey(brisol::Ref<brisol::String> key);
    static void Save();
};

} // namespace OrvexEngine
