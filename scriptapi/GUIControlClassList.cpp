/*
 * Registers the control classes in one call: GUI, its nested window delegate, the text editor and
 * the slider classes.
 */
#include "scriptapi/IMGUIScriptClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUITextEditor.h"
#include "scriptapi/SliderHandler.h"
#include "scriptapi/SliderState.h"

namespace OrvexEngine
{

void RegisterGUIControlClasses()
{
    brisol::RegisterClasses<GUI, GUI::WindowFunction, GUITextEditor, SliderHandler, SliderState>();
}

} // namespace OrvexEngine
