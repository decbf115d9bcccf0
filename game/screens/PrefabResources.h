#pragma once

// The screens' prefabs under the resources: a missing one, or a resource
// that is no game object, reads as none.

#include "scriptapi/GameObject.h"

#include <string>

namespace Game::PrefabResources
{
brisol::Ref<OrvexEngine::GameObject> Load(const std::string& path);
// A new instance of the prefab; none when the prefab is none.
brisol::Ref<OrvexEngine::GameObject> Instantiate(const brisol::Ref<OrvexEngine::GameObject>& prefab);
bool Alive(const brisol::Ref<brisol::Object>& object);
} // namespace Game::PrefabResources
