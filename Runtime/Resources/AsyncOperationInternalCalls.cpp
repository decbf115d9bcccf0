#include "Runtime/Resources/AsyncOperationInternalCalls.h"

#include "Runtime/Files/AsyncOperation.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Resources/GarbageCollectUnusedAssets.h"
#include "Runtime/Resources/UnloadUnusedAssetsOperation.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"

namespace
{
AsyncOperation& OperationOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<AsyncOperation>(self);
}
} // namespace

ScriptingObjectRef NewScriptAsyncOperation(AsyncOperation* operation, ScriptingClassPtr klass)
{
    if (operation == nullptr)
        return nullptr;
    ScriptingObjectRef scriptObject = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(scriptObject.Get());
    if (handleObject == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    handleObject->m_NativeHandle = operation;
    return scriptObject;
}

namespace AsyncOperationInternalCalls
{

void InternalDestroy(brisol::Object* self)
{
    if (AsyncOperation* operation = ScriptingObjectTakeNativeHandle<AsyncOperation>(self))
        operation->Release();
}

int32_t get_isDone(brisol::Object* self)
{
    return ScriptingBoolFromNative(OperationOf(self).IsDone());
}

float get_progress(brisol::Object* self)
{
    return OperationOf(self).GetProgress();
}

int32_t get_priority(brisol::Object* self)
{
    return OperationOf(self).GetPriority();
}

void set_priority(brisol::Object* self, int32_t priority)
{
    AsyncOperation& operation = OperationOf(self);
    if (priority < 0)
    {
        ReportLogMessage("Priority can't be set to negative value", 0, "", 0, kLogModeWarning);
        priority = 0;
    }
    operation.SetPriority(priority);
}

int32_t get_allowSceneActivation(brisol::Object* self)
{
    return ScriptingBoolFromNative(OperationOf(self).GetAllowSceneActivation());
}

void set_allowSceneActivation(brisol::Object* self, int32_t allow)
{
    OperationOf(self).SetAllowSceneActivation(ScriptingBoolToNative(allow));
}

ScriptingObjectRef Resources_UnloadUnusedAssets()
{
    return NewScriptAsyncOperation(UnloadUnusedAssetsOperation::Create(kUnloadUnusedAssetsIncludeScripts),
                                   GetCoreScriptingClasses()->asyncOperation);
}

ScriptingObjectRef SceneManager_LoadSceneAsyncNameIndexInternal(brisol::String* sceneName,
                                                                int32_t sceneBuildIndex, int32_t isAdditive,
                                                                int32_t mustCompleteSynchronously)
{
    AsyncOperation* operation = LoadSceneAsyncNameIndexInternal(
        ScriptingStringToUTF8(sceneName).c_str(), sceneBuildIndex, ScriptingBoolToNative(isAdditive),
        ScriptingBoolToNative(mustCompleteSynchronously));
    return NewScriptAsyncOperation(operation, GetCoreScriptingClasses()->asyncOperation);
}

} // namespace AsyncOperationInternalCalls
