#pragma once

// The colour an object shows, from the first colour component it has: a GUI
// texture, a GUI text's material, a renderer's material, or a light.

#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"

namespace Tween
{

// The object's colour; transparent black when it has none of the four.
OrvexEngine::Color ReadObjectColor(OrvexEngine::GameObject& object);

// Writes the colour to the same component; nothing without one.
void WriteObjectColor(OrvexEngine::GameObject& object, OrvexEngine::Color color);

} // namespace Tween
