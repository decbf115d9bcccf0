#include "scriptapi/ScriptAPIClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Application.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Component.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/AttributeHelperEngine.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/Debug.h"
#include "scriptapi/DebugLogHandler.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/Screen.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Touch.h"
#include "scriptapi/TouchScreenKeyboard.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/PhysicsScriptClasses.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/Transform.h"
#include "scriptapi/UnhandledExceptionHandler.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/RectTransform.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Resources.h"
#include "scriptapi/SceneManager.h"
#include "scriptapi/ScriptableObject.h"
#include "scriptapi/SerializedEvent.h"
#include "scriptapi/SetupCoroutine.h"
#include "scriptapi/StackTraceUtility.h"
#include "scriptapi/Time.h"
#include "scriptapi/TrackedReference.h"
#include "scriptapi/ValueTypeClasses.h"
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
    brisol::RegisterClasses<Debug, GameObject, Transform, MonoBehaviour, AttributeHelperEngine, SerializeField,
                            SerializePrivateVariables, SharedBetweenAnimatorsAttribute, ComponentRequirementAttribute,
                            ComponentMenuAttribute, EditModeAttribute, AssemblyIsEditorAssembly, SingleComponentAttribute,
                            RequiredComponentsAttribute, Serialization::FormerlySerializedAsAttribute>();
    brisol::RegisterClasses<Component, Behaviour, RectTransform, RectTransform::ReapplyDrivenPropertiesHandler>();
    brisol::RegisterClasses<Resources, ScriptableObject, AsyncOperation, SceneManagement::SceneManager>();
    brisol::RegisterClasses<TransformChildEnumerator, Touch, Input, PlayerPrefs, PlayerPrefsStoreException,
                            QualitySettings, Screen, SystemInfo, TouchScreenKeyboard,
                            TouchScreenKeyboard_InternalConstructorHelperArguments>();
    brisol::RegisterClasses<ILogHandler, ILogger, Logger, DebugLogHandler, LogCallback, Application>();
    brisol::RegisterClasses<StackTraceUtility, OrvexException, UnhandledExceptionHandler, TrackedReference>();
    RegisterValueTypeClasses();
    RegisterPhysicsScriptClasses();
}

} // namespace OrvexEngine
