#pragma once

class BehaviourListNode;
class MonoBehaviour;

// The rendering core sits above scripting and fills these, so that while a
// behaviour is in the managers it is on the render manager's
// "OnRenderObject" list when its class has that method, and an image filter
// of its game object's camera when its class has "OnRenderImage". Without
// the rendering core the hooks stay empty and neither happens.
struct MonoBehaviourRenderHooks
{
    void (*joinRenderObjectList)(BehaviourListNode& node) = nullptr;
    void (*addImageFilter)(MonoBehaviour& behaviour) = nullptr;
    void (*removeImageFilter)(MonoBehaviour& behaviour) = nullptr;
};

MonoBehaviourRenderHooks& GetMonoBehaviourRenderHooks();
