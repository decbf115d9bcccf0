/*
 * Registers the GUI library's classes by expanding the class list into one RegisterEngineClassOf
 * call per entry, in list order.
 */
#include "Runtime/GUI/GUIClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUITexture.h"

void RegisterGUIClasses()
{
#define ORVEX_REGISTER_GUI_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_GUI_CLASSES(ORVEX_REGISTER_GUI_CLASS)
#undef ORVEX_REGISTER_GUI_CLASS
}
