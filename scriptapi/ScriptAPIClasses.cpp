#include "scriptapi/ScriptAPIClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Component.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/SerializedEvent.h"
#include "scriptapi/SetupCoroutine.h"
#include "scriptapi/Time.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/YieldInstruction.h"

namespace OrvexEngine
{

void RegisterScriptAPIClasses()
{
    brisol::RegisterClasses<Object, MissingObjectException, Vector3, Quaternion, Time, YieldInstruction,
                            WaitForSeconds, WaitForFixedUpdate, WaitForEndOfFrame, Coroutine, SetupCoroutine>();
    brisol::RegisterClasses<ISerializationCallbackReceiver, StoredCallArguments, StoredCall, StoredCallGroup,
                            EventCallList, SerializedEventBase, SerializedEvent>();
    brisol::RegisterClasses<Debug>();
    brisol::RegisterClasses<Component, Behaviour>();
}

} // namespace OrvexEngine
