#include "scriptapi/ScriptAPIClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

void RegisterScriptAPIClasses()
{
    brisol::RegisterClasses<Object, MissingObjectException, Vector3, Quaternion>();
}

} // namespace OrvexEngine
