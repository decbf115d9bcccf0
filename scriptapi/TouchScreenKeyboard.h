#pragma once

// OrvexEngine.TouchScreenKeyboard: a script's handle on the platform's
// on-screen keyboard, opened for one text field. The native record lives from
// the constructor until the object is finalized; without it the text reads
// empty, done reads false and the setters do nothing.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// What the constructor hands the engine by address, five words in order.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    BRISOL_CLASS(TouchScreenKeyboard_InternalConstructorHelperArguments, void)

public:
    uint32_t type;
    uint32_t autocorrect;
    uint32_t multiLine;
    uint32_t secureEntry;
    uint32_t alertStyle;
};

static_assert(sizeof(TouchScreenKeyboard_InternalConstructorHelperArguments) == 20);

class TouchScreenKeyboard : public ScriptingHandleObject
{
    BRISOL_CLASS(TouchScreenKeyboard, brisol::Object)

public:
    void ctor(brisol::Ref<brisol::String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
              bool multiline, bool secure, bool alert, brisol::Ref<brisol::String> textPlaceholder);
    void Finalize();

    static brisol::Ref<TouchScreenKeyboard> Open(brisol::Ref<brisol::String> text,
                                                 TouchScreenKeyboardType keyboardType, bool autocorrection,
                                                 bool multiline, bool secure, bool alert,
                                                 brisol::Ref<brisol::String> textPlaceholder);
    static brisol::Ref<TouchScreenKeyboard> Open(brisol::Ref<brisol::String> text,
                                                 TouchScreenKeyboardType keyboardType, bool autocorrection,
                                                 bool multiline, bool secure);
    static brisol::Ref<TouchScreenKeyboard> Open(brisol::Ref<brisol::String> text,
                                                 TouchScreenKeyboardType keyboardType);

    brisol::Ref<brisol::String> get_text();
    void set_text(brisol::Ref<brisol::String> value);
    void set_active(bool value);
    bool get_done();

    // Whether the platform has an on-screen keyboard: this device's platform
    // code answers true.
    static bool IsSupported();
    static bool IsSupportedOnPlatform(int32_t platform);

    // Frees the native record; the finalizer's work.
    void Destroy();
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::TouchScreenKeyboardType)
