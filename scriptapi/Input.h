#pragma once

// OrvexEngine.Input: keys, mouse buttons, the pointer, named axes, typed
// text, the acceleration and this frame's touches, all read from the engine.
// Out-of-range key codes, buttons and touch indices are rejected by the
// engine, which raises ArgumentException; nothing is checked here.

#include "platform/brisol/Array.h"
#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/KeyCode.h"
#include "scriptapi/Touch.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

class Input : public brisol::Object
{
    BRISOL_CLASS(Input, brisol::Object)

public:
    static bool GetKey(KeyCode key) { return GetKeyInt(static_cast<int32_t>(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDownInt(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUpInt(static_cast<int32_t>(key)); }
    static bool GetKeyInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static bool GetKeyUpInt(int32_t key);
    static float GetAxis(brisol::Ref<brisol::String> axisName);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 get_mousePosition();
    static brisol::Ref<brisol::String> get_inputString();
    static Vector3 get_acceleration();
    static int32_t get_touchCount();
    static Touch GetTouch(int32_t index);
    // A new array on every read, a snapshot of this frame's touches.
    static brisol::Ref<brisol::ArrayOf<Touch>> get_touches();
    static void set_imeCompositionMode(int32_t mode);
    static brisol::Ref<brisol::String> get_compositionString();
    static void set_compositionCursorPos(Vector2 value);
};

} // namespace OrvexEngine
