#pragma once

// OrvexEngine.GUISettings: a skin's text-editing settings. The values come
// from the skin asset; there are no setters.

#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"

namespace OrvexEngine
{

class GUISettings : public brisol::Object
{
    BRISOL_CLASS(GUISettings, brisol::Object)

public:
    void ctor();

    bool get_doubleClickSelectsWord() { return doubleClickSelectsWord; }
    bool get_tripleClickSelectsLine() { return tripleClickSelectsLine; }
    Color get_cursorColor() { return cursorColor; }
    // A negative stored speed means the platform's blink rate.
    float get_cursorFlashSpeed();
    Color get_selectionColor() { return selectionColor; }

    bool doubleClickSelectsWord = false;
    bool tripleClickSelectsLine = false;
    Color cursorColor;
    float cursorFlashSpeed = 0.0f;
    Color selectionColor;

private:
    static float Internal_GetCursorFlashSpeed();
};

} // namespace OrvexEngine
