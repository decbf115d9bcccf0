#include "scriptlibs/pkrestkit/PKRestKit.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Transform.h"

#include <string>

namespace ScriptLibs
{
namespace
{
constexpr const char* kSharedObjectName = "PluginManagers";

brisol::ClassStatic<Ref<OrvexEngine::GameObject>> s_SharedObject;

void Log(void (*log)(Ref<brisol::Object>), const std::string& text)
{
    log(Ref<brisol::Object>(brisol::NewStringFromUTF8(("PKRestKit: " + text).c_str()).Get()));
}

bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(PKRestKit, "Bilm", "")
void PKRestKit::Bind(brisol::ClassBuilder<PKRestKit>& c)
{
    c.Method<&PKRestKit::SharedManagerObject>("get_SharedManagerObject");
    c.Method<static_cast<Ref<ManagerBase> (*)(Ref<brisol::Type>)>(&PKRestKit::InitializeManager)>(
        "InitializeManager");
}

Ref<OrvexEngine::GameObject> PKRestKit::SharedManagerObject()
{
    if (Exists(Ref<OrvexEngine::Object>(s_SharedObject->Get())))
        return *s_SharedObject;
    Ref<OrvexEngine::GameObject> object =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(kSharedObjectName));
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(object.Get()));
    s_SharedObject = object;
    return object;
}

Ref<ManagerBase> PKRestKit::InitializeManager(Ref<brisol::Type> type)
{
    if (type.IsNull() || !type->GetRepresentedClass()->IsSubclassOf(ManagerBase::StaticClass()))
    {
        Log(&OrvexEngine::Debug::LogWarning, "no manager can be made of " +
                                                  (type.IsNull() ? std::string("no class")
                                                                 : brisol::StringToUTF8(type->get_FullName().Get())));
        return nullptr;
    }
    if (Ref<OrvexEngine::Object> existing = OrvexEngine::Object::FindObjectOfType(type); Exists(existing))
        return OrvexEngine::CastTo<ManagerBase>(Ref<brisol::Object>(existing.Get()));
    Ref<OrvexEngine::GameObject> object;
    try
    {
        object = brisol::New<OrvexEngine::GameObject>(type->get_Name());
        Ref<ManagerBase> manager =
            OrvexEngine::CastTo<ManagerBase>(Ref<brisol::Object>(object->AddComponent(type).Get()));
        if (!Exists(Ref<OrvexEngine::Object>(manager.Get())))
            brisol::Raise<brisol::InvalidOperationException>("the component was not added");
        OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(object.Get()));
        object->get_transform()->set_parent(SharedManagerObject()->get_transform());
        return manager;
    }
    catch (const brisol::ScriptException& raised)
    {
        const Ref<brisol::String> message = raised.GetException()->get_Message();
        Log(&OrvexEngine::Debug::LogWarning, "could not make the manager " +
                                                  brisol::StringToUTF8(type->get_FullName().Get()) + ": " +
                                                  brisol::StringToUTF8(message.Get()));
        if (Exists(Ref<OrvexEngine::Object>(object.Get())))
            OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(object.Get()));
        return nullptr;
    }
}

bool PKRestKit::TargetIsDestroyed(const Ref<brisol::Delegate>& handler)
{
    const Ref<brisol::Object> target = handler->get_Target();
    if (target.IsNull() || !target->GetClass()->IsSubclassOf(OrvexEngine::Object::StaticClass()))
        return false;
    return !Exists(Ref<OrvexEngine::Object>(static_cast<OrvexEngine::Object*>(target.Get())));
}

void PKRestKit::ReportSkippedHandler(const Ref<brisol::Delegate>& handler)
{
    const brisol::Method* method = handler->GetMethod();
    const std::string name = method == nullptr ? std::string("(no method)")
                                               : method->declaringClass->GetFullName() + "." + method->name;
    Log(&OrvexEngine::Debug::LogError, "the handler " + name + " is on a destroyed object and is skipped");
}

void RegisterPKRestKitClasses()
{
    brisol::RegisterClasses<PKRestKit, ManagerBase>();
}
} // namespace ScriptLibs
