#pragma once

namespace OrvexEngine
{

// Registers the immediate-mode GUI's script classes; part of
// RegisterScriptAPIClasses. Each group lives beside its classes.
void RegisterIMGUIScriptClasses();

void RegisterGUIEventClasses();   // events, utility, content, clips, target attribute
void RegisterGUIStyleClasses();   // styles, style states, skins, settings
void RegisterGUILayoutClasses();  // layout entries, groups and calls
void RegisterGUIControlClasses(); // GUI, text editing, scrolling, sliders
void RegisterMouseEventClasses(); // mouse messages to colliders and GUI elements

} // namespace OrvexEngine
