/*
 * Opens and drives the platform's on-screen keyboard for a script object. The Open overloads fill
 * in defaults and end in one call that creates the object, whose constructor packs the options
 * into a small record and passes it to the engine. Later reads and writes go through internal
 * calls that take the object itself, and the finalizer releases the native side through Destroy.
 * The support test is separate: it works from a platform code and needs no keyboard object.
 */
#include "scriptapi/TouchScreenKeyboard.h"

#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "platform/brisol/New.h"
#include "scriptapi/InternalCall.h"

BRISOL_REGISTER_ENUM(OrvexEngine::TouchScreenKeyboardType, "OrvexEngine", "OrvexEngine",
                     "TouchScreenKeyboardType")
{
    c.Value("Default", OrvexEngine::TouchScreenKeyboardType::Default);
    c.Value("ASCIICapable", OrvexEngine::TouchScreenKeyboardType::ASCIICapable);
    c.Value("NumbersAndPunctuation", OrvexEngine::TouchScreenKeyboardType::NumbersAndPunctuation);
    c.Value("URL", OrvexEngine::TouchScreenKeyboardType::URL);
    c.Value("NumberPad", OrvexEngine::TouchScreenKeyboardType::NumberPad);
    c.Value("PhonePad", OrvexEngine::TouchScreenKeyboardType::PhonePad);
    c.Value("NamePhonePad", OrvexEngine::TouchScreenKeyboardType::NamePhonePad);
    c.Value("EmailAddress", OrvexEngine::TouchScreenKeyboardType::EmailAddress);
}

namespace OrvexEngine
{

using Arguments = TouchScreenKeyboard_InternalConstructorHelperArguments;

BRISOL_REGISTER(TouchScreenKeyboard_InternalConstructorHelperArguments, "OrvexEngine", "OrvexEngine")
void Arguments::Bind(brisol::ClassBuilder<Arguments>& c)
{
    // The engine receives this struct by address, so field order and width are part of the call's
    // contract; a new or reordered field has to match the engine's side.
    c.Field("type", &Arguments::type);
    c.Field("autocorrect", &Arguments::autocorrect);
    c.Field("multiLine", &Arguments::multiLine);
    c.Field("secureEntry", &Arguments::secureEntry);
    c.Field("alertStyle", &Arguments::alertStyle);
}

BRISOL_REGISTER(TouchScreenKeyboard, "OrvexEngine", "OrvexEngine")
void TouchScreenKeyboard::Bind(brisol::ClassBuilder<TouchScreenKeyboard>& c)
{
    // The handle is inherited from ScriptingHandleObject and not touched by the methods here,
    // which pass the object itself to the engine.
    c.Field("m_NativeHandle", &TouchScreenKeyboard::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&TouchScreenKeyboard::get_text>("get_text");
    c.Method<&TouchScreenKeyboard::set_text>("set_text");
    c.Method<&TouchScreenKeyboard::set_active>("set_active");
    c.Method<&TouchScreenKeyboard::get_done>("get_done");
    c.Method<&TouchScreenKeyboard::IsSupported>("IsSupported");
    c.Method<&TouchScreenKeyboard::Destroy>("Destroy");
}

void TouchScreenKeyboard::ctor(brisol::Ref<brisol::String> text, TouchScreenKeyboardType keyboardType,
                               bool autocorrection, bool multiline, bool secure, bool alert,
                               brisol::Ref<brisol::String> textPlaceholder)
{
    static InternalCall<void(brisol::Object*, Arguments*, brisol::String*, brisol::String*)> icall{
        "OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
        "OrvexEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)"};
    // Value-initialised, so all five words start at zero before they are filled.
    Arguments arguments{};
    arguments.type = static_cast<uint32_t>(keyboardType);
    // Flags are widened to whole words holding exactly 0 or 1, because the record has no one-byte
    // members.
    arguments.autocorrect = autocorrection ? 1u : 0u;
    arguments.multiLine = multiline ? 1u : 0u;
    arguments.secureEntry = secure ? 1u : 0u;
    arguments.alertStyle = alert ? 1u : 0u;
    // The record lives on this stack frame, so its address is good only until the call returns.
    icall(this, &arguments, text.Get(), textPlaceholder.Get());
}

void TouchScreenKeyboard::Finalize()
{
    // Runs the same release that scripts can ask for by calling Destroy.
    Destroy();
}

brisol::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(brisol::Ref<brisol::String> text,
                                                           TouchScreenKeyboardType keyboardType,
                                                           bool autocorrection, bool multiline, bool secure,
                                                           bool alert,
                                                           brisol::Ref<brisol::String> textPlaceholder)
{
    return brisol::New<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert,
                                            textPlaceholder);
}

brisol::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(brisol::Ref<brisol::String> text,
                                                           TouchScreenKeyboardType keyboardType,
                                                           bool autocorrection, bool multiline, bool secure)
{
    // Leaves alert off and supplies a placeholder string made here.
    return Open(text, keyboardType, autocorrection, multiline, secure, false, brisol::NewStringFromUTF8(""));
}

brisol::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(brisol::Ref<brisol::String> text,
                                                           TouchScreenKeyboardType keyboardType)
{
    // The positional flags are autocorrection on, then multiline, secure and alert off.
    return Open(text, keyboardType, true, false, false, false, brisol::NewStringFromUTF8(""));
}

brisol::Ref<brisol::String> TouchScreenKeyboard::get_text()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.TouchScreenKeyboard::get_text()"};
    return icall(this);
}

void TouchScreenKeyboard::set_text(brisol::Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.TouchScreenKeyboard::set_text(System.String)"};
    icall(this, value.Get());
}

void TouchScreenKeyboard::set_active(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.TouchScreenKeyboard::set_active(System.Boolean)"};
    // The native signature carries the boolean as a 32-bit integer, hence the explicit 1 or 0.
    icall(this, value ? 1 : 0);
}

bool TouchScreenKeyboard::get_done()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.TouchScreenKeyboard::get_done()"};
    // Any nonzero answer counts as done.
    return icall(this) != 0;
}

bool TouchScreenKeyboard::IsSupported()
{
    return IsSupportedOnPlatform(GetRuntimePlatform());
}

bool TouchScreenKeyboard::IsSupportedOnPlatform(int32_t platform)
{
    // Codes 18 to 31: the console and handheld families, of which those with
    // an on-screen keyboard have their bit set in the mask.
    constexpr uint32_t kKeyboardFamilies = 0x3138;
    constexpr uint32_t kFamilyCodes = 0x313F; // offsets 0-5, 8, 12 and 13
    // The range test keeps the offset between 0 and 13, so the shifts below stay within 32 bits
    // and a negative code never reaches the cast.
    if (platform >= 18 && platform < 32)
    {
        const uint32_t offset = static_cast<uint32_t>(platform - 18);
        // Two masks separate a known family without a keyboard from a code that is no family at
        // all. Code 21 has offset 3, set in both masks, and gives true; code 18 has offset 0, set
        // only in the family mask, and gives false; code 24 has offset 6, set in neither, and
        // falls to the last line.
        if (((kFamilyCodes >> offset) & 1u) != 0)
            return ((kKeyboardFamilies >> offset) & 1u) != 0;
    }
    // Both codes lie below 18, so the masks never decide them; whatever else gets here answers
    // false.
    return platform == 8 || platform == 11;
}

void TouchScreenKeyboard::Destroy()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.TouchScreenKeyboard::Destroy()"};
    icall(this);
}

} // namespace OrvexEngine
