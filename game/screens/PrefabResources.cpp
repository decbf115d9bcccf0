/*
 * Loads and clones game objects, turning an absent, dead or wrongly typed object into a null
 * reference, so callers have one case to test.
 */
#include "game/screens/PrefabResources.h"

#include "platform/brisol/ClassOf.h"
#include "scriptapi/Resources.h"

namespace Game::PrefabResources
{
namespace
{
// The liveness test comes first because the class may only be read from an existing object.
brisol::Ref<OrvexEngine::GameObject> AsGameObject(const brisol::Ref<OrvexEngine::Object>& object)
{
    if (!OrvexEngine::Object::op_Implicit(object) ||
        !object->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        return nullptr;
    return brisol::Ref<OrvexEngine::GameObject>::FromObject(object.Get());
}
} // namespace

brisol::Ref<OrvexEngine::GameObject> Load(const std::string& path)
{
    return AsGameObject(OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(path.c_str())));
}

brisol::Ref<OrvexEngine::GameObject> Instantiate(const brisol::Ref<OrvexEngine::GameObject>& prefab)
{
    if (!Alive(brisol::Ref<brisol::Object>(prefab.Get())))
        return nullptr;
    return AsGameObject(OrvexEngine::Object::Instantiate(brisol::Ref<OrvexEngine::Object>(prefab.Get())));
}

bool Alive(const brisol::Ref<brisol::Object>& object)
{
    if (object.IsNull())
        return false;
    // A plain script object counts as alive once its reference is not null; an engine object must
    // also pass the engine's own test below.
    if (!object->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::Object>()))
        return true;
    return OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>::FromObject(object.Get()));
}
} // namespace Game::PrefabResources
