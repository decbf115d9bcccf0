/*
 * Plays, places and stops the particle effects around the runner. Start records where the effects
 * sit by default, and it must run before anything here moves them, since later placements go back
 * to those records. The small character has positions, sizes and a lifetime of its own, chosen
 * anew at each call. The play methods do nothing for an unset effect. The homing effect is flown
 * by a coroutine, and HomingSerial lets a newer flight take it over from an older one.
 */
#include "game/objects/PlayerEffects.h"

#include "game/services/StateRegistry.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
// In world units per second: a frame of 0.02 seconds moves the effect by 1 unit, so a still target
// 10 units away takes ten such frames.
constexpr float kHomingSpeed = 50.0f;

// A pair of starting values for one effect, with IsSmallCharacter choosing between them. Each
// constant below serves either as a size or as a lifetime in seconds, as its name tells.
struct StartValues
{
    float smallCharacter;
    float others;
};
constexpr StartValues kProtectionASize{1.2f, 1.5f};
constexpr StartValues kProtectionBLifetime{0.3f, 1.0f};
constexpr StartValues kSlideSize{0.4f, 0.7f};
constexpr StartValues kLandingSize{0.2f, 0.4f};
} // namespace

BRISOL_REGISTER(PlayerEffects, "Bilm", "Game")
void PlayerEffects::Bind(brisol::ClassBuilder<PlayerEffects>& c)
{
    c.Field("ProtectionEffectA", &PlayerEffects::ProtectionEffectA);
    c.Field("ProtectionEndEffect", &PlayerEffects::ProtectionEndEffect);
    c.Field("ProtectionEffectB", &PlayerEffects::ProtectionEffectB);
    c.Field("GuardStartEffect", &PlayerEffects::GuardStartEffect);
    c.Field("ExtraEffect1", &PlayerEffects::ExtraEffect1);
    c.Field("ExtraEffect2", &PlayerEffects::ExtraEffect2);
    c.Field("GuardEffectA", &PlayerEffects::GuardEffectA);
    c.Field("GuardEffectB", &PlayerEffects::GuardEffectB);
    c.Field("GuardEndEffect", &PlayerEffects::GuardEndEffect);
    c.Field("BoostEffect", &PlayerEffects::BoostEffect);
    c.Field("MagnetEffect", &PlayerEffects::MagnetEffect);
    c.Field("PickupEffect", &PlayerEffects::PickupEffect);
    c.Field("ExtraEffect3", &PlayerEffects::ExtraEffect3);
    c.Field("ScoreBonusEffectA", &PlayerEffects::ScoreBonusEffectA);
    c.Field("ScoreBonusEffectB", &PlayerEffects::ScoreBonusEffectB);
    c.Field("ScoreBonusEffectC", &PlayerEffects::ScoreBonusEffectC);
    c.Field("SlideEffect", &PlayerEffects::SlideEffect);
    c.Field("LandingEffect", &PlayerEffects::LandingEffect);
    c.Field("PowerUpEffect", &PlayerEffects::PowerUpEffect);
    c.Field("HomingEffect", &PlayerEffects::HomingEffect);
    c.Field("CueEffect", &PlayerEffects::CueEffect);
    c.Field("GuardPositionForCharacter3", &PlayerEffects::GuardPositionForCharacter3);
    c.Field("ProtectionPositionForCharacter3", &PlayerEffects::ProtectionPositionForCharacter3);
    c.Field("ScoreBonusPositionForCharacter3", &PlayerEffects::ScoreBonusPositionForCharacter3);
    c.Field("MagnetPositionForCharacter3", &PlayerEffects::MagnetPositionForCharacter3);
    c.Field("HomingSerial", &PlayerEffects::HomingSerial);
    c.Method<&PlayerEffects::Start>("Start");
    c.Method<&PlayerEffects::PlayProtectionEffectA>("PlayProtectionEffectA");
    c.Method<&PlayerEffects::StopProtectionEffectA>("StopProtectionEffectA");
    c.Method<&PlayerEffects::PlayProtectionEndEffect>("PlayProtectionEndEffect");
    c.Method<&PlayerEffects::PlayProtectionEffectB>("PlayProtectionEffectB");
    c.Method<&PlayerEffects::StopProtectionEffectB>("StopProtectionEffectB");
    c.Method<&PlayerEffects::PlayGuardStartEffect>("PlayGuardStartEffect");
    c.Method<&PlayerEffects::PlayGuardEffects>("PlayGuardEffects");
    c.Method<&PlayerEffects::PlaceGuardEffects>("PlaceGuardEffects");
    c.Method<&PlayerEffects::MoveGuardEffects>("MoveGuardEffects");
    c.Method<&PlayerEffects::StopGuardEffects>("StopGuardEffects");
    c.Method<&PlayerEffects::PlayGuardEndEffect>("PlayGuardEndEffect");
    c.Method<&PlayerEffects::PlayBoostEffect>("PlayBoostEffect");
    c.Method<&PlayerEffects::StopBoostEffect>("StopBoostEffect");
    c.Method<&PlayerEffects::PlayPickupEffect>("PlayPickupEffect");
    c.Method<&PlayerEffects::ResetPickupEffect>("ResetPickupEffect");
    c.Method<&PlayerEffects::PlayExtraEffect1>("PlayExtraEffect1");
    c.Method<&PlayerEffects::StopExtraEffect1>("StopExtraEffect1");
    c.Method<&PlayerEffects::PlayExtraEffect2>("PlayExtraEffect2");
    c.Method<&PlayerEffects::PlayExtraEffect3>("PlayExtraEffect3");
    c.Method<&PlayerEffects::PlaySlideEffect>("PlaySlideEffect");
    c.Method<&PlayerEffects::StopSlideEffect>("StopSlideEffect");
    c.Method<&PlayerEffects::PlayLandingEffect>("PlayLandingEffect");
    c.Method<&PlayerEffects::PlayScoreBonusEffects>("PlayScoreBonusEffects");
    c.Method<&PlayerEffects::PlaceScoreBonusEffect>("PlaceScoreBonusEffect");
    c.Method<&PlayerEffects::StopScoreBonusEffects>("StopScoreBonusEffects");
    c.Method<&PlayerEffects::LowerScoreBonusEffect>("LowerScoreBonusEffect");
    c.Method<&PlayerEffects::PlayMagnetEffect>("PlayMagnetEffect");
    c.Method<&PlayerEffects::PlaceMagnetEffect>("PlaceMagnetEffect");
    c.Method<&PlayerEffects::StopMagnetEffect>("StopMagnetEffect");
    c.Method<&PlayerEffects::LowerMagnetEffect>("LowerMagnetEffect");
    c.Method<&PlayerEffects::PlayPowerUpEffect>("PlayPowerUpEffect");
    c.Method<&PlayerEffects::PlayCueEffect>("PlayCueEffect");
    c.Method<&PlayerEffects::FlyEffectTo>("FlyEffectTo");
    c.Method<&PlayerEffects::FlyEffectToPoint>("FlyEffectToPoint");
}

// The engine's own conversion is used because it is false for a destroyed object as well as for a
// null reference, which a plain null test would miss.
bool PlayerEffects::IsSet(const Effect& effect)
{
    return OrvexEngine::Object::op_Implicit(effect);
}

// The presence test comes first, as asking an absent effect for its game object would fail.
bool PlayerEffects::IsSetAndActive(const Effect& effect)
{
    return IsSet(effect) && effect->get_gameObject()->get_active();
}

bool PlayerEffects::IsSetAndPlaying(const Effect& effect)
{
    return IsSet(effect) && effect->get_isPlaying();
}

// Stop alone ends the emission and lets particles already in the air live on; Clear removes those
// too, so the effect vanishes at once. The effect must be set, which the callers test.
void PlayerEffects::StopAndClear(const Effect& effect)
{
    effect->Stop(true);
    effect->Clear(true);
}

// The position is local to the effect's parent, so a placed effect goes on moving with it.
void PlayerEffects::Place(const Effect& effect, Vector3 position)
{
    effect->get_transform()->set_localPosition(position);
}

// Asked at every call, so a change of character shows at the next one.
bool PlayerEffects::IsSmallCharacter() const
{
    const Ref<CharacterDefinition> character = StateRegistry::Instance()->GetSelectedCharacter();
    return character->id == kSmallCharacterId;
}

PlayerEffects::Vector3 PlayerEffects::GroupPosition(Vector3 forCharacter3, Vector3 byDefault) const
{
    return IsSmallCharacter() ? forCharacter3 : byDefault;
}

// The defaults come from one effect of each group: ProtectionEffectA's position also serves
// ProtectionEffectB and ProtectionEndEffect, and GuardEffectA's serves GuardEffectB and
// GuardEndEffect. If that one is unset, its default is not recorded here.
void PlayerEffects::Start()
{
    if (IsSet(ScoreBonusEffectA))
        ScoreBonusDefaultPosition = ScoreBonusEffectA->get_transform()->get_localPosition();
    if (IsSet(MagnetEffect))
        MagnetDefaultPosition = MagnetEffect->get_transform()->get_localPosition();
    if (IsSet(GuardEffectA))
        GuardDefaultPosition = GuardEffectA->get_transform()->get_localPosition();
    if (IsSet(ProtectionEffectA))
        ProtectionDefaultPosition = ProtectionEffectA->get_transform()->get_localPosition();
}

void PlayerEffects::PlayProtectionEffectA()
{
    if (!IsSetAndActive(ProtectionEffectA))
        return;
    ProtectionEffectA->Play(true);
    Place(ProtectionEffectA, GroupPosition(ProtectionPositionForCharacter3, ProtectionDefaultPosition));
    ProtectionEffectA->set_startSize(IsSmallCharacter() ? kProtectionASize.smallCharacter : kProtectionASize.others);
}

// Stopping asks only whether the effect is set, not whether its object is active, so particles
// left on an inactive one are cleared as well.
void PlayerEffects::StopProtectionEffectA()
{
    if (IsSet(ProtectionEffectA))
        StopAndClear(ProtectionEffectA);
}

void PlayerEffects::PlayProtectionEndEffect()
{
    if (!IsSetAndActive(ProtectionEndEffect))
        return;
    ProtectionEndEffect->Play(true);
    Place(ProtectionEndEffect, GroupPosition(ProtectionPositionForCharacter3, ProtectionDefaultPosition));
}

void PlayerEffects::PlayProtectionEffectB()
{
    if (!IsSetAndActive(ProtectionEffectB))
        return;
    ProtectionEffectB->Play(true);
    Place(ProtectionEffectB, GroupPosition(ProtectionPositionForCharacter3, ProtectionDefaultPosition));
    // For the small character particles live 0.3 seconds instead of 1. This effect is scaled by
    // lifetime, where ProtectionEffectA is scaled by size.
    ProtectionEffectB->set_startLifetime(IsSmallCharacter() ? kProtectionBLifetime.smallCharacter
                                                            : kProtectionBLifetime.others);
}

void PlayerEffects::StopProtectionEffectB()
{
    if (IsSet(ProtectionEffectB))
        StopAndClear(ProtectionEffectB);
}

void PlayerEffects::PlayGuardStartEffect()
{
    if (IsSetAndActive(GuardStartEffect))
        GuardStartEffect->Play(true);
}

void PlayerEffects::PlayGuardEffects()
{
    for (const Effect& effect : {GuardEffectA, GuardEffectB})
    {
        if (IsSetAndActive(effect))
            effect->Play(true);
    }
    // Has to follow the Play calls: PlaceGuardEffects moves only effects that are playing, so
    // placing first would pass over those just about to start.
    PlaceGuardEffects();
}

// Can be called by itself to bring running guard effects back to their usual place, for example
// after MoveGuardEffects or a change of character.
void PlayerEffects::PlaceGuardEffects()
{
    for (const Effect& effect : {GuardEffectA, GuardEffectB})
    {
        if (IsSetAndPlaying(effect))
            Place(effect, GroupPosition(GuardPositionForCharacter3, GuardDefaultPosition));
    }
}

// Gives both running effects the same local position. It lasts until the next PlaceGuardEffects or
// PlayGuardEffects, which put them back; effects that aren't playing are not touched.
void PlayerEffects::MoveGuardEffects(float x, float y, float z)
{
    for (const Effect& effect : {GuardEffectA, GuardEffectB})
    {
        if (IsSetAndPlaying(effect))
            Place(effect, Vector3(x, y, z));
    }
}

void PlayerEffects::StopGuardEffects()
{
    for (const Effect& effect : {GuardEffectA, GuardEffectB})
    {
        if (IsSet(effect))
            StopAndClear(effect);
    }
}

void PlayerEffects::PlayGuardEndEffect()
{
    if (!IsSetAndActive(GuardEndEffect))
        return;
    // Placed directly, as PlaceGuardEffects handles only the two running guard effects and not
    // this one.
    Place(GuardEndEffect, GroupPosition(GuardPositionForCharacter3, GuardDefaultPosition));
    GuardEndEffect->Play(true);
}

void PlayerEffects::PlayBoostEffect()
{
    if (IsSetAndActive(BoostEffect))
        BoostEffect->Play(true);
}

// The boost's, the slide's and the first extra effect's particles fade out
// by themselves; every other stop also clears.
void PlayerEffects::StopBoostEffect()
{
    if (IsSet(BoostEffect))
        BoostEffect->Stop(true);
}

void PlayerEffects::PlayPickupEffect()
{
    if (IsSetAndActive(PickupEffect))
        PickupEffect->Play(true);
}

// Besides stopping, it removes the particles of the last pickup, so the next PlayPickupEffect
// starts from nothing.
void PlayerEffects::ResetPickupEffect()
{
    if (IsSet(PickupEffect))
        StopAndClear(PickupEffect);
}

void PlayerEffects::PlayExtraEffect1()
{
    if (IsSetAndActive(ExtraEffect1))
        ExtraEffect1->Play(true);
}

void PlayerEffects::StopExtraEffect1()
{
    if (IsSet(ExtraEffect1))
        ExtraEffect1->Stop(true);
}

void PlayerEffects::PlayExtraEffect2()
{
    if (IsSetAndActive(ExtraEffect2))
        ExtraEffect2->Play(true);
}

void PlayerEffects::PlayExtraEffect3()
{
    if (IsSetAndActive(ExtraEffect3))
        ExtraEffect3->Play(true);
}

void PlayerEffects::PlaySlideEffect()
{
    if (!IsSetAndActive(SlideEffect))
        return;
    // Set before Play so that the first particles already have the character's size: 0.4 for the
    // small one, 0.7 for the others.
    SlideEffect->set_startSize(IsSmallCharacter() ? kSlideSize.smallCharacter : kSlideSize.others);
    SlideEffect->Play(true);
}

void PlayerEffects::StopSlideEffect()
{
    if (IsSet(SlideEffect))
        SlideEffect->Stop(true);
}

void PlayerEffects::PlayLandingEffect()
{
    if (!IsSetAndActive(LandingEffect))
        return;
    LandingEffect->set_startSize(IsSmallCharacter() ? kLandingSize.smallCharacter : kLandingSize.others);
    LandingEffect->Play(true);
}

// Only ScoreBonusEffectA is placed, which also undoes an earlier LowerScoreBonusEffect. The other
// two play wherever they are. Each effect is tested separately, so one that is unset or inactive
// doesn't keep the rest from playing.
void PlayerEffects::PlayScoreBonusEffects()
{
    if (IsSetAndActive(ScoreBonusEffectA))
    {
        PlaceScoreBonusEffect();
        ScoreBonusEffectA->Play(true);
    }
    for (const Effect& effect : {ScoreBonusEffectC, ScoreBonusEffectB})
    {
        if (IsSetAndActive(effect))
            effect->Play(true);
    }
}

// Requires ScoreBonusEffectA to be set; the play and stop methods test that before they call.
void PlayerEffects::PlaceScoreBonusEffect()
{
    Place(ScoreBonusEffectA, GroupPosition(ScoreBonusPositionForCharacter3, ScoreBonusDefaultPosition));
}

void PlayerEffects::StopScoreBonusEffects()
{
    if (IsSetAndActive(ScoreBonusEffectA))
    {
        // Returns a lowered effect to its normal height while stopping it, so the lowering doesn't
        // outlast the bonus.
        PlaceScoreBonusEffect();
        StopAndClear(ScoreBonusEffectA);
    }
    for (const Effect& effect : {ScoreBonusEffectC, ScoreBonusEffectB})
    {
        if (IsSetAndActive(effect))
            StopAndClear(effect);
    }
}

// Brings only the height down to 0 and keeps the other two coordinates: (0.2, 1.5, 0.1) becomes
// (0.2, 0, 0.1). The effect must be set. PlaceScoreBonusEffect undoes it.
void PlayerEffects::LowerScoreBonusEffect()
{
    const Vector3 at = ScoreBonusEffectA->get_transform()->get_localPosition();
    Place(ScoreBonusEffectA, Vector3(at.x, 0.0f, at.z));
}

void PlayerEffects::PlayMagnetEffect()
{
    if (!IsSetAndActive(MagnetEffect))
        return;
    PlaceMagnetEffect();
    MagnetEffect->Play(true);
    PlaceMagnetEffect();
}

// Requires MagnetEffect to be set, which PlayMagnetEffect makes sure of first.
void PlayerEffects::PlaceMagnetEffect()
{
    Place(MagnetEffect, GroupPosition(MagnetPositionForCharacter3, MagnetDefaultPosition));
}

// Unlike the score bonus stop, this leaves the position alone; a lowered magnet effect returns to
// its height at the next PlayMagnetEffect or PlaceMagnetEffect.
void PlayerEffects::StopMagnetEffect()
{
    if (IsSet(MagnetEffect))
        StopAndClear(MagnetEffect);
}

// Sets the local height to 0.3, not 0 as for the score bonus, and keeps x and z. The effect must
// be set.
void PlayerEffects::LowerMagnetEffect()
{
    const Vector3 at = MagnetEffect->get_transform()->get_localPosition();
    Place(MagnetEffect, Vector3(at.x, 0.3f, at.z));
}

void PlayerEffects::PlayPowerUpEffect()
{
    if (IsSetAndActive(PowerUpEffect))
        PowerUpEffect->Play(true);
}

// Asks only for presence, where the other play methods also require an active object.
void PlayerEffects::PlayCueEffect()
{
    if (IsSet(CueEffect))
        CueEffect->Play(true);
}

// The target's position is read again each frame, so the effect follows a moving target. The point
// passed along is a filler, which Fly reads only when the target is null.
Ref<brisol::IEnumerator> PlayerEffects::FlyEffectTo(Ref<OrvexEngine::Transform> target)
{
    return Fly(std::move(target), Vector3());
}

Ref<brisol::IEnumerator> PlayerEffects::FlyEffectToPoint(Vector3 point)
{
    return Fly(nullptr, point);
}

// The flight holds its target transform (or none for a fixed point); a
// destroyed target stops the effect where it is.
Ref<brisol::IEnumerator> PlayerEffects::Fly(Ref<OrvexEngine::Transform> target, Vector3 point)
{
    // Each flight takes the next serial as its own. If flight 1 is under way when flight 2 raises
    // HomingSerial to 2, flight 1 finds the mismatch when it resumes and ends.
    const int32_t token = ++HomingSerial;
    // Decided once at the start, so a target destroyed on the way still counts as a transform
    // flight and ends it, rather than sending the effect to the unused point.
    const bool toTransform = !target.IsNull();
    HomingEffect->Play();
    // The flight keeps its own world position and writes it back each frame, so movement of the
    // effect's parent in between doesn't shift the path.
    Vector3 current = get_transform()->get_position();
    HomingEffect->get_transform()->set_position(current);
    while (true)
    {
        if (toTransform && !OrvexEngine::Object::op_Implicit(target))
            break;
        const Vector3 goal = toTransform ? target->get_position() : point;
        // MoveTowards doesn't step past its goal, so the last step lands on it and this comparison
        // ends the flight. A goal equal to the starting position ends it before any step.
        if (current == goal || HomingSerial != token)
            break;
        current = Vector3::MoveTowards(current, goal, kHomingSpeed * OrvexEngine::Time::get_deltaTime());
        HomingEffect->get_transform()->set_position(current);
        co_yield nullptr;
    }
    // Only the newest flight may stop the effect; one that was replaced would otherwise switch it
    // off under its successor.
    if (HomingSerial == token)
        HomingEffect->Stop();
}
} // namespace Game
