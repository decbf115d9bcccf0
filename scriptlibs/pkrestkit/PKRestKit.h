#pragma once

// PKRestKit: what the plugin bridges share on the script side. Each bridge's
// manager is made once, on its own game object named after the manager's
// class, below one game object that survives scene loads; events are raised
// handler by handler, so a handler left on a destroyed component is skipped
// (with an error naming it) instead of stopping the others.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/String.h"
#include "platform/brisol/Type.h"
#include "scriptapi/GameObject.h"
#include "scriptlibs/pkrestkit/ManagerBase.h"

#include <utility>

namespace ScriptLibs
{
using brisol::Ref;

class PKRestKit : public brisol::Object
{
    BRISOL_CLASS(PKRestKit, brisol::Object)

public:
    // The game object the managers live under, made on first use (again
    // after it was destroyed) and kept across scene loads.
    static Ref<OrvexEngine::GameObject> SharedManagerObject();

    // The manager of `type` (a ManagerBase class) that exists, else a new one
    // on a game object named after the class, kept across scene loads, below
    // the shared object. A creation that fails is logged as a warning and
    // leaves nothing behind: null.
    static Ref<ManagerBase> InitializeManager(Ref<brisol::Type> type);
    template <typename T>
    static Ref<T> InitializeManager()
    {
        Ref<ManagerBase> manager = InitializeManager(brisol::TypeOf<T>());
        return Ref<T>(static_cast<T*>(manager.Get()));
    }

    // The JSON text of a dictionary, a list or an array of texts, numbers,
    // booleans and nested ones; null, with a log line, for a value that has
    // no JSON form.
    static Ref<brisol::String> ToJson(Ref<brisol::Object> value);
    // What a JSON text holds: dictionaries, lists, texts, numbers, booleans;
    // null, with a log line, for a text that cannot be read.
    static Ref<brisol::Object> FromJson(Ref<brisol::String> json);
    // The value written to the log as one message: a line per entry of its
    // dictionaries and lists, nested ones indented below their key.
    static void LogObject(Ref<brisol::Object> value);

    // Calls each handler of the list on its own, in order; a handler whose
    // target is a destroyed engine object is skipped with an error naming its
    // method. A handler that raises stops the rest, as a raise does.
    template <typename D, typename... Arguments>
    static void Fire(const Ref<D>& handlers, const Arguments&... arguments)
    {
        if (handlers.IsNull())
            return;
        for (const Ref<brisol::Delegate>& handler : handlers->GetInvocationList())
        {
            if (TargetIsDestroyed(handler))
            {
                ReportSkippedHandler(handler);
                continue;
            }
            static_cast<D*>(handler.Get())->Invoke(arguments...);
        }
    }

private:
    static bool TargetIsDestroyed(const Ref<brisol::Delegate>& handler);
    static void ReportSkippedHandler(const Ref<brisol::Delegate>& handler);
};

// Makes the library's classes known by name.
void RegisterPKRestKitClasses();
} // namespace ScriptLibs
