/*
 * Turns a script GUIContent into its native form by reading the object's first three fields
 * straight from memory at cached offsets. The strings are passed on through BorrowCharacters and
 * the image is reduced to an instance id. Each temporary getter refills its own static, so a
 * result holds only until that same getter is called again.
 */
#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

namespace
{

// The script class declares text, image and tooltip first, in this order.
struct ContentFieldOffsets
{
    ScriptingClassPtr klass = nullptr;
    size_t text = 0;
    size_t image = 0;
    size_t tooltip = 0;
};

const ContentFieldOffsets& OffsetsFor(ScriptingClassPtr klass)
{
    static ContentFieldOffsets offsets;
    // Offsets are kept for one class at a time; a different class pointer refills all three.
    if (offsets.klass != klass)
    {
        offsets.text = ScriptingFieldGetOffset(ScriptingClassGetField(klass, 0));
        offsets.image = ScriptingFieldGetOffset(ScriptingClassGetField(klass, 1));
        offsets.tooltip = ScriptingFieldGetOffset(ScriptingClassGetField(klass, 2));
        offsets.klass = klass;
    }
    return offsets;
}

brisol::Object* FieldAt(brisol::Object* object, size_t offset)
{
    // The offset counts bytes from the start of the object, hence the step through char*.
    return *reinterpret_cast<brisol::Object**>(reinterpret_cast<char*>(object) + offset);
}

void BorrowText(UTF16String& target, brisol::Object* value)
{
    const auto* string = static_cast<const brisol::String*>(value);
    // A null script string gives empty text and is not reported.
    if (string == nullptr)
        target.BorrowCharacters(nullptr, 0);
    else
        target.BorrowCharacters(string->GetChars(), static_cast<size_t>(string->GetLength()));
}

} // namespace

void ConvertGUIContent(brisol::Object* scriptContent, GUIContent& content)
{
    if (scriptContent == nullptr)
    {
        ReportLogMessage("GUIContent is null. Use GUIContent.none.", 0, "", 0, kLogModeError);
        // Every field is reset because `content` may be a reused temporary still holding the
        // previous control's values.
        content.m_Text = UTF16String();
        content.m_Tooltip = UTF16String();
        content.m_Image = 0;
        return;
    }
    const ContentFieldOffsets& offsets = OffsetsFor(ScriptingObjectGetClass(scriptContent));
    BorrowText(content.m_Text, FieldAt(scriptContent, offsets.text));
    BorrowText(content.m_Tooltip, FieldAt(scriptContent, offsets.tooltip));
    ::Object* image = ScriptingObjectGetNativePtr(FieldAt(scriptContent, offsets.image));
    content.m_Image = image != nullptr ? image->GetInstanceID() : 0;
}

GUIContent& GetTempGUIContent(brisol::Object* scriptContent)
{
    static GUIContent temporary;
    ConvertGUIContent(scriptContent, temporary);
    return temporary;
}

GUIContent& GetSecondTempGUIContent(brisol::Object* scriptContent)
{
    static GUIContent temporary;
    ConvertGUIContent(scriptContent, temporary);
    return temporary;
}
