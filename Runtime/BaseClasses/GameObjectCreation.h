#pragma once

class GameObject;

// The scripting API's new game object: active, with a single Transform, named
// "New Game Object" when no name is given.
GameObject* CreateGameObjectWithTransform(const char* name);
