#pragma once

// The native side of OrvexEngine.Input: keys, mouse buttons and axes of the
// input manager, the touch recorder's touches, the last acceleration and the
// input method's composition. Key and button queries reject codes outside
// their range with ArgumentException; key code 0 reads false.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct Touch;
struct Vector2f;
struct Vector3f;

namespace InputInternalCalls
{

int32_t GetKeyInt(int32_t key);
int32_t GetKeyDownInt(int32_t key);
int32_t GetKeyUpInt(int32_t key);
int32_t GetMouseButton(int32_t button);
int32_t GetMouseButtonDown(int32_t button);
int32_t GetMouseButtonUp(int32_t button);
float GetAxis(brisol::String* axisName);
void INTERNAL_get_mousePosition(Vector3f* value);
ScriptingStringRef get_inputString();
void INTERNAL_get_acceleration(Vector3f* value);
// ArgumentException "Index out of bounds." outside 0..count - 1.
void GetTouch(int32_t index, Touch* result);
int32_t get_touchCount();
void set_imeCompositionMode(int32_t mode);
ScriptingStringRef get_compositionString();
void INTERNAL_set_compositionCursorPos(const Vector2f* value);

} // namespace InputInternalCalls
