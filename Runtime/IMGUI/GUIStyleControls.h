#pragma once

// The two controls drawn wholly in native code.

#include "Runtime/Math/Rectf.h"

#include <cstdint>

class GUIState;
class GUIStyle;
struct GUIContent;

constexpr int32_t kGUIButtonHint = 2001146706;

// Draws in the repaint event only; takes the tooltip when the mouse is over it.
void DoLabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style);
// True in the event that clicks it (release inside after a press, or space
// with keyboard focus).
bool DoButton(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style);
