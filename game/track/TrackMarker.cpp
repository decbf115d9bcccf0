/*
 * Decides which environment a switch fork leads to and on which side, and shows both on the fork's
 * model. Setup draws the target before the side, because RerollSide ends in Apply, which reads
 * TargetEnvironment and Flag together. The last target is shared by all markers, so a fork avoids
 * repeating the one drawn before it while there is another choice.
 * TrackPiece::CarryTargetEnvironment reads the same two fields to hand the target to one exit, so
 * sign and track agree only while Apply follows each change.
 */
#include "game/track/TrackMarker.h"

#include "game/data/GameConfig.h"
#include "game/gameplay/Environment.h"
#include "game/track/TrackKeys.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"
#include "scriptapi/Renderer.h"

#include <vector>

namespace Game
{
namespace
{
// Belongs to the class, not to a marker, so it outlives the fork that set it. -1 stands for no
// target yet.
brisol::ClassStatic<int32_t> s_LastTarget(-1);

// A missing name becomes an empty string, so it can be compared without a null test.
std::string NameOf(const Ref<OrvexEngine::Object>& object)
{
    const Ref<brisol::String> name = object->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

// Switches the renderers only; the objects' own active state is not touched.
void SetRenderersUnder(const Ref<OrvexEngine::Transform>& root, bool enabled)
{
    brisol::Ref<brisol::List<Ref<OrvexEngine::Renderer>>> renderers =
        brisol::New<brisol::List<Ref<OrvexEngine::Renderer>>>();
    root->GetComponentsInChildren<OrvexEngine::Renderer>(true, renderers);
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
        renderers->get_Item(i)->set_enabled(enabled);
}
} // namespace

BRISOL_REGISTER(TrackMarker, "Bilm", "Game")
void TrackMarker::Bind(brisol::ClassBuilder<TrackMarker>& c)
{
    c.Field("Flag", &TrackMarker::Flag);
    c.Field("TargetEnvironment", &TrackMarker::TargetEnvironment);
    c.Method<&TrackMarker::Awake>("Awake");
    c.Method<&TrackMarker::Setup>("Setup");
    c.Method<&TrackMarker::RerollSide>("RerollSide");
    c.Method<&TrackMarker::get_Flag>("get_Flag");
    c.Method<&TrackMarker::set_Flag>("set_Flag");
    c.Method<&TrackMarker::get_TargetEnvironment>("get_TargetEnvironment");
    c.Method<&TrackMarker::set_TargetEnvironment>("set_TargetEnvironment");
}

GameLogger& TrackMarker::Logger()
{
    static GameLogger logger("TrackMarker");
    return logger;
}

int32_t TrackMarker::GetLastTarget()
{
    return *s_LastTarget;
}

void TrackMarker::SetLastTarget(int32_t target)
{
    s_LastTarget = target;
}

void TrackMarker::Awake()
{
    Logger();
}

void TrackMarker::Setup()
{
    ChooseTarget();
    RerollSide();
}

// Draws the side anew with even chances and keeps the target, so it can also be called by itself
// after Setup.
void TrackMarker::RerollSide()
{
    Flag = OrvexEngine::Random::get_value() < 0.5f;
    Apply();
}

void TrackMarker::ChooseTarget()
{
    // Set first so that every early return below leaves a definite value; those returns also leave
    // the remembered target alone.
    TargetEnvironment = 1;
    const int32_t override = GameConfig::GetInt(TrackKeys::kMarkerOverride, -1);
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    // Without a manager or a current environment the fork keeps this target
    // (Apply says why): a failure here would stop its piece's set-up midway.
    if (manager.IsNull() || manager->AvailableCount() < 2 || manager->current.IsNull())
        return;
    const int32_t current = manager->current->index;
    const int32_t last = *s_LastTarget;
    // Sized by the table itself, whether or not it holds the current index.
    std::vector<int32_t> offered;
    bool lastOffered = false;
    bool found = false;
    // Collects the environments to choose from, holding back the current one and the last target.
    // With 0 to 3 available, current 1 and last 2, this offers 0 and 3. With only 0 and 1, current
    // 0 and last 1, nothing is offered and 1 is used again.
    manager->availableByIndex->ForEach(
        [&](int32_t e, const Ref<EnvironmentDefinition>&)
        {
            if (e == current)
                return;
            if (e == last)
            {
                lastOffered = true;
                return;
            }
            offered.push_back(e);
            // The override is honoured only if it is among the offered ones; one equal to the
            // current environment or the last target is ignored.
            found = found || e == override;
        });
    int32_t chosen;
    if (found)
        chosen = override;
    else if (!offered.empty())
        chosen =
            offered[static_cast<size_t>(OrvexEngine::Random::Range(0, static_cast<int32_t>(offered.size())))];
    else if (lastOffered)
        chosen = last; // the only other environment: offered again rather than none
    else
        return;
    TargetEnvironment = chosen;
    s_LastTarget = chosen;
}

// Brings the model in line with the two fields. Each missing piece of world state ends it with a
// warning, before any sign has been changed.
void TrackMarker::Apply()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (manager.IsNull())
    {
        Logger().Warning("No environment manager: the switch fork shows no sign");
        return;
    }
    if (manager->current.IsNull())
    {
        Logger().Warning("No current environment: the switch fork shows no sign");
        return;
    }
    Ref<EnvironmentDefinition> target;
    if (!manager->availableByIndex->TryGetValue(TargetEnvironment, target))
    {
        Logger().WarningFormat("The switch fork offers environment {0}, which the world lacks",
                               TargetEnvironment);
        return;
    }
    // The signs and the arrow are searched for from the marker's parent, so a marker without one
    // raises here.
    const Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (parent.IsNull())
        brisol::RaiseNullReference();
    const std::string signName = brisol::StringToUTF8(manager->current->name.Get()) +
                                 TrackKeys::kSignSeparator + brisol::StringToUTF8(target->name.Get());
    const Ref<OrvexEngine::Transform> signs = FindChildRecursive(parent, TrackKeys::kSignContainer);
    if (!signs.IsNull())
    {
        // All signs go dark first, so a sign from an earlier call does not stay lit beside the new
        // one. If no sign fits the pair, none is shown.
        SetRenderersUnder(signs, false);
        const Ref<OrvexEngine::Transform> sign = FindChildRecursive(signs, signName);
        if (!sign.IsNull())
        {
            const Ref<OrvexEngine::Renderer> renderer = sign->GetComponent<OrvexEngine::Renderer>();
            if (!renderer.IsNull())
                renderer->set_enabled(true);
        }
    }
    const Ref<OrvexEngine::Transform> arrow = FindChildRecursive(parent, TrackKeys::kDirectionSign);
    // Unturned when the flag is true, the case in which the Next exit carries the target, and
    // turned half round when Branch does.
    if (!arrow.IsNull())
        arrow->set_localEulerAngles(OrvexEngine::Vector3(0.0f, Flag ? 0.0f : 180.0f, 0.0f));
}

bool TrackMarker::HasParent()
{
    return !get_transform()->get_parent().IsNull();
}

// Searches depth first and returns the first match: a child is compared before its own
// descendants, and these before its next sibling. The root itself is not compared, and null means
// no match.
Ref<OrvexEngine::Transform> FindChildRecursive(const Ref<OrvexEngine::Transform>& root,
                                               const std::string& name)
{
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const Ref<OrvexEngine::Transform> child = root->GetChild(i);
        if (NameOf(child) == name)
            return child;
        if (Ref<OrvexEngine::Transform> found = FindChildRecursive(child, name); !found.IsNull())
            return found;
    }
    return nullptr;
}

} // namespace Game
