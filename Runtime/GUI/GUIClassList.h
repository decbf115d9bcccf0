#pragma once

// The classes of the GUI library, registered after the camera library's.
#define ORVEX_REGISTERED_GUI_CLASSES(X) X(GUIElement) X(GUITexture) X(GUILayer)

void RegisterGUIClasses();
