/*
 * Stores and reads script preferences by passing each call to the engine; no value is cached on
 * this side. The setters use engine calls that report success as a number, which RaiseIfRefused
 * turns into a script exception. The getters hand the caller's default to the engine and return
 * its answer unchanged, so the choice between stored value and default is made there.
 */
#include "scriptapi/PlayerPrefs.h"

#include "platform/brisol/New.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

namespace
{

// Shared last step of the three setters. 0 means the store refused the value and raises
// PlayerPrefsStoreException; any other number returns quietly, so a setter that comes back
// normally was accepted.
void RaiseIfRefused(int32_t stored)
{
    if (stored == 0)
        brisol::Raise(brisol::New<PlayerPrefsStoreException>(
            brisol::NewStringFromUTF8("Could not store the preference")));
}

} // namespace

BRISOL_REGISTER(PlayerPrefsStoreException, "OrvexEngine", "OrvexEngine")
void PlayerPrefsStoreException::Bind(brisol::ClassBuilder<PlayerPrefsStoreException>&) {}

BRISOL_REGISTER(PlayerPrefs, "OrvexEngine", "OrvexEngine")
void PlayerPrefs::Bind(brisol::ClassBuilder<PlayerPrefs>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&PlayerPrefs::SetInt>("SetInt");
    c.Method<&PlayerPrefs::SetFloat>("SetFloat");
    c.Method<&PlayerPrefs::SetString>("SetString");
    // Each getter exists with and without a default, so a cast to the exact function type selects
    // the overload. Both forms carry the same script name.
    c.Method<static_cast<int32_t (*)(brisol::Ref<brisol::String>, int32_t)>(&PlayerPrefs::GetInt)>("GetInt");
    c.Method<static_cast<int32_t (*)(brisol::Ref<brisol::String>)>(&PlayerPrefs::GetInt)>("GetInt");
    c.Method<static_cast<float (*)(brisol::Ref<brisol::String>, float)>(&PlayerPrefs::GetFloat)>("GetFloat");
    c.Method<static_cast<float (*)(brisol::Ref<brisol::String>)>(&PlayerPrefs::GetFloat)>("GetFloat");
    c.Method<static_cast<brisol::Ref<brisol::String> (*)(
        brisol::Ref<brisol::String>, brisol::Ref<brisol::String>)>(&PlayerPrefs::GetString)>("GetString");
    c.Method<static_cast<brisol::Ref<brisol::String> (*)(brisol::Ref<brisol::String>)>(
        &PlayerPrefs::GetString)>("GetString");
    c.Method<&PlayerPrefs::HasKey>("HasKey");
    c.Method<&PlayerPrefs::DeleteKey>("DeleteKey");
    c.Method<&PlayerPrefs::Save>("Save");
}

void PlayerPrefs::SetInt(brisol::Ref<brisol::String> key, int32_t value)
{
    static InternalCall<int32_t(brisol::String*, int32_t)> icall{
        "OrvexEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)"};
    // The raw pointer is used only while the key parameter is still in scope. The exception, if
    // any, is raised after the engine call has returned.
    RaiseIfRefused(icall(key.Get(), value));
}

void PlayerPrefs::SetFloat(brisol::Ref<brisol::String> key, float value)
{
    static InternalCall<int32_t(brisol::String*, float)> icall{
        "OrvexEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)"};
    RaiseIfRefused(icall(key.Get(), value));
}

void PlayerPrefs::SetString(brisol::Ref<brisol::String> key, brisol::Ref<brisol::String> value)
{
    static InternalCall<int32_t(brisol::String*, brisol::String*)> icall{
        "OrvexEngine.PlayerPrefs::TrySetSetString(System.String,System.String)"};
    // Key and value both go over as raw string pointers, with no null check on this side.
    RaiseIfRefused(icall(key.Get(), value.Get()));
}

int32_t PlayerPrefs::GetInt(brisol::Ref<brisol::String> key, int32_t defaultValue)
{
    static InternalCall<int32_t(brisol::String*, int32_t)> icall{
        "OrvexEngine.PlayerPrefs::GetInt(System.String,System.Int32)"};
    // The one-argument form in the header arrives here with 0 as its default.
    return icall(key.Get(), defaultValue);
}

float PlayerPrefs::GetFloat(brisol::Ref<brisol::String> key, float defaultValue)
{
    static InternalCall<float(brisol::String*, float)> icall{
        "OrvexEngine.PlayerPrefs::GetFloat(System.String,System.Single)"};
    return icall(key.Get(), defaultValue);
}

brisol::Ref<brisol::String> PlayerPrefs::GetString(brisol::Ref<brisol::String> key,
                                                   brisol::Ref<brisol::String> defaultValue)
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::String*, brisol::String*)> icall{
        "OrvexEngine.PlayerPrefs::GetString(System.String,System.String)"};
    return icall(key.Get(), defaultValue.Get());
}

// Builds a new default string on each call and uses the two-argument form, so the engine is given
// a string object and not a null default.
brisol::Ref<brisol::String> PlayerPrefs::GetString(brisol::Ref<brisol::String> key)
{
    return GetString(key, brisol::NewStringFromUTF8(""));
}

bool PlayerPrefs::HasKey(brisol::Ref<brisol::String> key)
{
    static InternalCall<int32_t(brisol::String*)> icall{"OrvexEngine.PlayerPrefs::HasKey(System.String)"};
    // Script booleans cross this boundary as int32_t, hence the comparison with 0.
    return icall(key.Get()) != 0;
}

void PlayerPrefs::DeleteKey(brisol::Ref<brisol::String> key)
{
    static InternalCall<void(brisol::String*)> icall{"OrvexEngine.PlayerPrefs::DeleteKey(System.String)"};
    icall(key.Get());
}

// Takes no key: one call covers the whole store, so several setters can be followed by a single
// Save.
void PlayerPrefs::Save()
{
    static InternalCall<void()> icall{"OrvexEngine.PlayerPrefs::Save()"};
    icall();
}

} // namespace OrvexEngine
