/*
 * Exposes the push payload record owned by a script object and frees it on request. The getters
 * reach the record through RecordOf, which substitutes an empty one for a null handle, so they
 * need no check of their own.
 */
#include "Runtime/Player/RemoteNotificationInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Player/NotificationValueConversion.h"
#include "platform/brisol/Hashtable.h"
#include "platform/foundation/RemoteNotificationRecord.h"

namespace RemoteNotificationInternalCalls
{
namespace
{
const foundation::RemoteNotificationRecord& RecordOf(brisol::Object* self)
{
    // Shared by all objects without a record; its default field values are what scripts then read.
    static const foundation::RemoteNotificationRecord kEmpty;
    const auto* record =
        static_cast<const foundation::RemoteNotificationRecord*>(ScriptingObjectGetNativeHandle(self));
    return record != nullptr ? *record : kEmpty;
}
} // namespace

ScriptingStringRef get_alertBody(brisol::Object* self)
{
    return ScriptingStringFromNative(RecordOf(self).alertBody);
}

int32_t get_hasAction(brisol::Object* self)
{
    return ScriptingBoolFromNative(RecordOf(self).hasAction);
}

int32_t get_applicationIconBadgeNumber(brisol::Object* self)
{
    return RecordOf(self).badgeNumber;
}

ScriptingStringRef get_soundName(brisol::Object* self)
{
    return ScriptingStringFromNative(RecordOf(self).soundName);
}

ScriptingObjectRef get_userInfo(brisol::Object* self)
{
    const foundation::RemoteNotificationRecord& record = RecordOf(self);
    if (!record.userInfo)
        return brisol::New<brisol::Hashtable>();
    return ConvertPlatformValueToScript(foundation::Value(*record.userInfo));
}

void Destroy(brisol::Object* self)
{
    // The cast gives null for a null object or one without a handle word, and both are ignored.
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(self);
    if (handleObject == nullptr || handleObject->m_NativeHandle == nullptr)
        return;
    delete static_cast<foundation::RemoteNotificationRecord*>(handleObject->m_NativeHandle);
    // Without this a second Destroy would free the record twice, and the getters would read freed
    // memory.
    handleObject->m_NativeHandle = nullptr;
}
} // namespace RemoteNotificationInternalCalls
