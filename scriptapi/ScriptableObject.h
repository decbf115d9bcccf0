#pragma once

// OrvexEngine.ScriptableObject: an engine object without a game object, the
// base of script assets. Constructing one from script code gives it a native
// object of its own.

#include "platform/brisol/Type.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

class ScriptableObject : public Object
{
    BRISOL_CLASS(ScriptableObject, Object)

public:
    void ctor();

    // A new instance of the named script class; null (logged) when there is
    // no such ScriptableObject class.
    static Ref<ScriptableObject> CreateInstance(Ref<brisol::String> className);
    static Ref<ScriptableObject> CreateInstance(Ref<brisol::Type> type);
    template <class T>
    static Ref<T> CreateInstance()
    {
        return brisol::RefCast<T>(CreateInstance(brisol::TypeOf<T>()));
    }
};

} // namespace OrvexEngine
