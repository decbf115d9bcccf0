#include "game/objects/PrefabAttach.h"

#include "game/common/EnginePresence.h"
#include "game/data/GameLogger.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
const GameLogger& Log()
{
    static const GameLogger log("PrefabAttach");
    return log;
}
} // namespace

BRISOL_REGISTER(PrefabAttach, "Bilm", "Game")
void PrefabAttach::Bind(brisol::ClassBuilder<PrefabAttach>& c)
{
    c.Method<&PrefabAttach::Start>("Start");
}

// A bundle without the prefab, or with something else under its path,
// leaves the object bare and says so.
void PrefabAttach::Start()
{
    const brisol::Ref<OrvexEngine::Object> loaded =
        OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(kPrefabPath));
    if (!IsPresent(loaded) || !loaded->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
    {
        Log().Warning(std::string("no prefab to attach at ") + kPrefabPath);
        return;
    }
    const brisol::Ref<OrvexEngine::GameObject> prefab =
        brisol::Ref<OrvexEngine::GameObject>::FromObject(loaded.Get());
    // A prefab that attaches itself would grow by one copy every frame.
    if (!prefab->GetComponentInChildren<PrefabAttach>(true).IsNull())
    {
        Log().Warning(std::string("the prefab at ") + kPrefabPath + " attaches itself; not attached");
        return;
    }
    const brisol::Ref<OrvexEngine::GameObject> copy = OrvexEngine::Object::Instantiate(prefab);
    const brisol::Ref<OrvexEngine::Transform> attached = copy->get_transform();
    attached->set_parent(get_transform());
    attached->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    attached->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
}
} // namespace Game
