/*
 * Keeps one shared environment manager and one shared transition, and answers the track's
 * questions from them. Each object puts itself in its static slot when it wakes, or a caller sets
 * the slot directly; the latest assignment wins. Readers go through Instance(), which may return
 * null, so the queries below each choose an answer for that case. The section length also depends
 * on the runner's state and the piece the runner is on.
 */
#include "game/gameplay/Environment.h"

#include "game/track/RunQueries.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<EnvironmentManager>> s_Manager;
brisol::ClassStatic<Ref<EnvironmentTransition>> s_Transition;
// Used whenever no environment-specific length can be picked.
constexpr float kDefaultSectionLength = 800.0f;
} // namespace

BRISOL_REGISTER(EnvironmentDefinition, "Bilm", "Game")
void EnvironmentDefinition::Bind(brisol::ClassBuilder<EnvironmentDefinition>& c)
{
    c.Field("Index", &EnvironmentDefinition::Index);
    c.Field("Name", &EnvironmentDefinition::Name);
    c.Field("MainZoneMinDistance", &EnvironmentDefinition::MainZoneMinDistance);
    c.Field("MainZoneMaxDistance", &EnvironmentDefinition::MainZoneMaxDistance);
    c.Field("Zone1MinDistance", &EnvironmentDefinition::Zone1MinDistance);
    c.Field("Zone1MaxDistance", &EnvironmentDefinition::Zone1MaxDistance);
    c.Field("Zone2MinDistance", &EnvironmentDefinition::Zone2MinDistance);
    c.Field("Zone2MaxDistance", &EnvironmentDefinition::Zone2MaxDistance);
    c.Field("Zone9MinDistance", &EnvironmentDefinition::Zone9MinDistance);
}

void EnvironmentDefinition::ctor()
{
    Name = brisol::NewStringFromUTF8("");
}

BRISOL_REGISTER(EnvironmentManager, "Bilm", "Game")
void EnvironmentManager::Bind(brisol::ClassBuilder<EnvironmentManager>& c)
{
    c.Field("CurrentEnvironment", &EnvironmentManager::CurrentEnvironment);
    c.Field("Environments", &EnvironmentManager::Environments);
    c.Method<&EnvironmentManager::Awake>("Awake");
    c.Method<&EnvironmentManager::GetEnvironmentCount>("GetEnvironmentCount");
}

void EnvironmentManager::ctor()
{
    // Gives a new manager an empty map to fill instead of a null reference.
    Environments = brisol::New<EnvironmentMap>();
}

void EnvironmentManager::Awake()
{
    s_Manager = Ref<EnvironmentManager>(this);
}

Ref<EnvironmentManager> EnvironmentManager::Instance()
{
    // A stored reference that IsPresent rejects is returned as null, so callers need only a null
    // check.
    return IsPresent(*s_Manager) ? *s_Manager : Ref<EnvironmentManager>();
}

void EnvironmentManager::SetInstance(Ref<EnvironmentManager> manager)
{
    s_Manager = std::move(manager);
}

BRISOL_REGISTER(EnvironmentTransition, "Bilm", "Game")
void EnvironmentTransition::Bind(brisol::ClassBuilder<EnvironmentTransition>& c)
{
    c.Field("IsActive", &EnvironmentTransition::IsActive);
    c.Field("Committed", &EnvironmentTransition::Committed);
    c.Method<&EnvironmentTransition::Awake>("Awake");
}

void EnvironmentTransition::Awake()
{
    s_Transition = Ref<EnvironmentTransition>(this);
}

Ref<EnvironmentTransition> EnvironmentTransition::Instance()
{
    return IsPresent(*s_Transition) ? *s_Transition : Ref<EnvironmentTransition>();
}

void EnvironmentTransition::SetInstance(Ref<EnvironmentTransition> transition)
{
    s_Transition = std::move(transition);
}

bool EnvironmentTransition::IsOpen()
{
    const Ref<EnvironmentTransition> transition = Instance();
    // Without a transition the answer is true; only a present, committed one closes it.
    return transition.IsNull() || !transition->Committed;
}

float EnvironmentTransition::GetSectionLength()
{
    RunnerState runner;
    // A runner state that cannot be read raises; it does not fall back to the default length.
    if (!RunQueries::ReadRunner(runner))
        brisol::RaiseNullReference();
    // Tested before the piece and the environment, so a distance multiplier gives 0 whatever those
    // hold.
    if (runner.HasDistanceMultiplier)
        return 0.0f;
    const Ref<TrackPiece> piece = runner.CurrentPiece;
    // No piece becomes -1, which fails the range test below and leads to the default.
    const int32_t target = piece.IsNull() ? -1 : piece->CarriedValue;
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    // Values 1 to 3 map to array slots 0 to 2: a carried value of 2 reads SectionLengths[1]. A
    // value of 0 or 4, no manager or no current environment gives 800. The range test also keeps
    // the index inside those three slots.
    if (target >= 1 && target <= 3 && !manager.IsNull() && !manager->CurrentEnvironment.IsNull())
        return manager->CurrentEnvironment->SectionLengths[static_cast<size_t>(target - 1)];
    return kDefaultSectionLength;
}

} // namespace Game
