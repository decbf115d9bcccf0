#pragma once

class Behaviour;
class Camera;

// After a camera has rendered, the enabled GUI layer on its game object draws
// the screen-space GUI elements over the image. The GUI module draws it and
// installs its drawing here; without the module no game object carries a
// layer and the step finds nothing to draw.
using GUILayerRenderFunction = void (*)(Behaviour& layer, Camera& camera);
void SetGUILayerRenderFunction(GUILayerRenderFunction function);

// Draws the camera's enabled GUI layer, when it has one and the GUI module
// is installed.
void RenderGUILayer(Camera& camera);
