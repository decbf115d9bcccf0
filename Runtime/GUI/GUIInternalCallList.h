#pragma once

// The internal calls of the GUI library, which the scripting bridge below it
// cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/GUI/GUIInternalCalls.h"

#define ORVEX_GUI_INTERNAL_CALLS(X)                                                                          \
    X("OrvexEngine.GUITexture::INTERNAL_get_color", GUIInternalCalls::GUITexture_INTERNAL_get_color)         \
    X("OrvexEngine.GUITexture::INTERNAL_set_color", GUIInternalCalls::GUITexture_INTERNAL_set_color)         \
    X("OrvexEngine.GUITexture::set_texture", GUIInternalCalls::GUITexture_set_texture)                       \
    X("OrvexEngine.GUILayer::INTERNAL_CALL_HitTest", GUIInternalCalls::GUILayer_INTERNAL_CALL_HitTest)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterGUIInternalCalls();
