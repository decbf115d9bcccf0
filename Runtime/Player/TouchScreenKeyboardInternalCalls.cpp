#include "Runtime/Player/TouchScreenKeyboardInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Player/KeyboardBridge.h"

namespace TouchScreenKeyboardInternalCalls
{

namespace
{

KeyboardRecord* RecordOf(brisol::Object* self)
{
    return static_cast<KeyboardRecord*>(ScriptingObjectGetNativeHandle(self));
}

} // namespace

void TouchScreenKeyboard_InternalConstructorHelper(brisol::Object* self,
                                                   const ConstructorArguments* arguments,
                                                   brisol::String* text, brisol::String* placeholder)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(self);
    if (handleObject == nullptr)
        RaiseNullException("%s", kNativeHandleMissingMessage);
    auto* record = new KeyboardRecord();
    const std::string initialText = ICallString(text).ToUTF8();
    const std::string placeholderText = ICallString(placeholder).ToUTF8();
    OpenKeyboard(*record, initialText.c_str(), static_cast<int32_t>(arguments->keyboardType),
                 arguments->autocorrection != 0, arguments->multiline != 0, arguments->secure != 0,
                 arguments->alert != 0, placeholderText.c_str());
    // A second construction of the same object must not leak the first record.
    delete static_cast<KeyboardRecord*>(handleObject->m_NativeHandle);
    handleObject->m_NativeHandle = record;
}

ScriptingStringRef get_text(brisol::Object* self)
{
    if (RecordOf(self) == nullptr)
        return ScriptingStringFromNative(std::string());
    return ScriptingStringFromNative(GetKeyboardText());
}

void set_text(brisol::Object* self, brisol::String* text)
{
    if (RecordOf(self) != nullptr)
        SetKeyboardText(ICallString(text).ToUTF8().c_str());
}

void set_active(brisol::Object* self, int32_t active)
{
    if (RecordOf(self) != nullptr)
        SetKeyboardActive(active != 0 ? 1 : 0);
}

int32_t get_done(brisol::Object* self)
{
    return ScriptingBoolFromNative(RecordOf(self) != nullptr && IsKeyboardDone());
}

void Destroy(brisol::Object* self)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(self);
    if (handleObject == nullptr || handleObject->m_NativeHandle == nullptr)
        return;
    auto* record = static_cast<KeyboardRecord*>(handleObject->m_NativeHandle);
    handleObject->m_NativeHandle = nullptr;
    DestroyKeyboard(*record);
    delete record;
}

} // namespace TouchScreenKeyboardInternalCalls
