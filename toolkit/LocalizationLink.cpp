/*
 * Forwards the toolkit's text, language and number requests to a service looked up by class name.
 * Each function first asks Instance for the service, directly or through Read, then invokes one
 * member by name and passes the outcome through Checked. A missing service is answered with a
 * fallback, whereas an exception raised inside the service is raised again for the caller.
 */
#include "toolkit/LocalizationLink.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/Invoke.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit::LocalizationLink
{

using brisol::Ref;

namespace
{

// What a call by name raised is raised on, as a direct call would.
Ref<brisol::Object> Checked(Ref<brisol::Object> result, const Ref<brisol::Exception>& raised)
{
    // Callers pass their local by reference in the same expression as the invocation that fills
    // it. It is read only here, after that invocation has ended, so the order in which the
    // arguments are evaluated does not matter; taken by value, it could be copied while still
    // empty.
    if (raised)
        brisol::Raise(raised);
    return result;
}

Ref<brisol::String> AsString(const Ref<brisol::Object>& value)
{
    return Ref<brisol::String>::FromObject(value.Get());
}

// A member of the service without arguments, none without the service.
Ref<brisol::Object> Read(const char* member)
{
    Ref<brisol::Object> service = Instance();
    if (!service)
        return nullptr;
    Ref<brisol::Exception> raised;
    return Checked(brisol::InvokeByName(service.Get(), member, nullptr, 0, &raised), raised);
}

} // namespace

Ref<brisol::Object> Instance()
{
    // Nothing is kept here between calls, so a service class registered later is picked up by the
    // next request. Any request may also be the one that makes the service create its instance.
    const brisol::Class* service = brisol::FindClassInAnyImage(Literals::kLocalizationServiceNamespace,
                                                               Literals::kLocalizationServiceClass);
    if (!service)
        return nullptr;
    Ref<brisol::Exception> raised;
    return Checked(brisol::InvokeStaticByName(service, "GetOrCreateInstance", nullptr, 0, &raised), raised);
}

Ref<brisol::String> Get(const Ref<brisol::String>& key)
{
    Ref<brisol::Object> service = Instance();
    if (!service)
        return key;
    const Ref<brisol::Object> arguments[] = {key};
    Ref<brisol::Exception> raised;
    return AsString(Checked(brisol::InvokeByName(service.Get(), "Get", arguments, 1, &raised), raised));
}

Ref<brisol::String> CurrentLanguage()
{
    Ref<brisol::Object> service = Instance();
    // An empty string, not null, stands for no language here, unlike the asset and data getters,
    // which go through Read and give null without a service.
    if (!service)
        return brisol::NewStringFromUTF8("");
    Ref<brisol::Exception> raised;
    return AsString(
        Checked(brisol::InvokeByName(service.Get(), "get_currentLanguage", nullptr, 0, &raised), raised));
}

void SetCurrentLanguage(const Ref<brisol::String>& language)
{
    Ref<brisol::Object> service = Instance();
    if (!service)
        return;
    const Ref<brisol::Object> arguments[] = {language};
    Ref<brisol::Exception> raised;
    // The setter's result is dropped; Checked is called only to pass on what it raised.
    Checked(brisol::InvokeByName(service.Get(), "set_currentLanguage", arguments, 1, &raised), raised);
}

Ref<brisol::String> FormatNumber(double value, const char* pattern)
{
    Ref<brisol::Object> service = Instance();
    // The pattern is a composite one with a placeholder for argument 0: "{0:N0}" writes 1234 as
    // 1,234.
    if (!service)
        return brisol::Format(pattern, value);
    const Ref<brisol::Object> arguments[] = {brisol::Box(value), brisol::NewStringFromUTF8(pattern)};
    Ref<brisol::Exception> raised;
    return AsString(Checked(brisol::InvokeByName(service.Get(), "FormatNumber", arguments, 2, &raised), raised));
}

Ref<brisol::Array> LanguageAssets()
{
    return Ref<brisol::Array>::FromObject(Read("get_languageAssets").Get());
}

Ref<brisol::Object> LanguageDataA()
{
    return Read("get_languageDataA");
}

Ref<brisol::Object> LanguageDataB()
{
    return Read("get_languageDataB");
}

} // namespace Toolkit::LocalizationLink
