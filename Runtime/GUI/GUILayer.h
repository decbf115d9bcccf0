#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector2.h"

class Camera;
class GUIElement;

// The component on a camera's game object that draws the registered GUI
// elements over the camera's image, ordered by local z, and answers hit tests.
// Its class initialisation makes the element registry and installs the
// drawing in the camera's render step.
class GUILayer : public Behaviour
{
    ORVEX_DECLARE_CLASS(GUILayer, Behaviour, ClassID::GUILayer, false)
public:
    GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Applies the pending registrations, then draws the elements whose layer
    // the camera culls in, lowest local z first (a NaN z lowest of all), with
    // sRGB writes off.
    void Render(Camera& camera);
    // The element under the screen point with the greatest local z (the lower
    // instance id among equals), or null. Elements on layer 2 are never hit;
    // pending registrations are not applied.
    GUIElement* HitTest(const Vector2f& screenPosition);
};
