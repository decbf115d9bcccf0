#include "toolkit/LocalizationLink.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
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
    if (raised)
        brisol::Raise(raised);
    return result;
}

Ref<brisol::String> AsString(const Ref<brisol::Object>& value)
{
    return Ref<brisol::String>::FromObject(value.Get());
}

} // namespace

Ref<brisol::Object> Instance()
{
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
    if (!service)
        return brisol::NewStringFromUTF8("");
    Ref<brisol::Exception> raised;
    return AsString(
        Checked(brisol::InvokeByName(service.Get(), "get_currentLanguage", nullptr, 0, &raised), raised));
}

} // namespace Toolkit::LocalizationLink
