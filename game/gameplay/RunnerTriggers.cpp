/*
 * Turns the runner's trigger contacts into falls, deaths, stumbles, section changes or fog
 * changes. Control runs from OnTriggerEnter to HandleTrigger, which reads the touched object's tag
 * and layer and takes the one branch that fits the layer. The layer numbers are fields filled by
 * LookUpContactLayers, so that has to run before contacts are sorted. On the deadly layer the tag
 * also decides, through DeadlyTagCode, between a death with a cause and a near miss that only
 * makes a sound.
 */
#include "game/gameplay/RunnerState.h"

#include "game/common/HazardNames.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/LayerMask.h"

#include <string>
#include <unordered_map>

namespace Game
{
namespace
{
// Death causes of the deadly obstacle codes 0 to 3; code 4 is a near miss.
constexpr int32_t kCauseOfCode[] = {10, 9, 0, 5};
constexpr int32_t kNearMissCode = 4;
constexpr int32_t kUnlistedCause = -1;

brisol::ClassStatic<std::unordered_map<std::string, int32_t>> s_DeadlyTags;

int32_t LayerNamed(const char* name)
{
    return OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(name));
}

std::string TagOf(const Ref<OrvexEngine::GameObject>& object)
{
    const Ref<brisol::String> tag = object->get_tag();
    return tag.IsNull() ? std::string() : tag->ToUTF8();
}
} // namespace

int32_t PlayerCharacter::DeadlyTagCode(const std::string& tag)
{
    std::unordered_map<std::string, int32_t>& map = *s_DeadlyTags;
    // Filled on the first lookup and kept after that. A tag's code is its position in kDeadlyTags,
    // so that order must agree with kCauseOfCode and kNearMissCode: the tag at position 1 dies
    // with cause 9.
    if (map.empty())
    {
        map.reserve(kDeadlyTags.size());
        for (size_t code = 0; code < kDeadlyTags.size(); ++code)
            map.emplace(kDeadlyTags[code], static_cast<int32_t>(code));
    }
    const auto found = map.find(tag);
    return found == map.end() ? -1 : found->second;
}

void PlayerCharacter::LookUpContactLayers()
{
    gapLayerA = LayerNamed(kGapLayerA.name);
    gapLayerB = LayerNamed(kGapLayerB.name);
    deadlyLayer = LayerNamed(kDeadlyLayer.name);
    sideLayer = LayerNamed(kSideLayer.name);
    jumpHazardLayer = -1;
    noOpLayer = LayerNamed(kNoOpLayer.name);
    sectionLayer = LayerNamed(kSectionLayer.name);
    sectionHazardLayer = LayerNamed(kSectionHazardLayer.name);
}

int32_t PlayerCharacter::GetContactLayer(Ref<OrvexEngine::Component> other)
{
    // Without a model the contact reads as layer 0, whatever was touched.
    if (modelRenderer.IsNull() || other.IsNull())
        return 0;
    const Ref<OrvexEngine::GameObject> object = other->get_gameObject();
    return object.IsNull() ? 0 : object->get_layer();
}

void PlayerCharacter::OnTriggerEnter(Ref<OrvexEngine::Collider> other)
{
    HandleTrigger(other);
}

void PlayerCharacter::HandleTrigger(Ref<OrvexEngine::Collider> other)
{
    if (other.IsNull())
        return;
    const Ref<OrvexEngine::GameObject> object = other->get_gameObject();
    if (object.IsNull())
        return;
    const std::string tag = TagOf(object);
    // The zone tags are handled before the layer is looked at, so the early returns below cannot
    // skip them.
    if (tag == kZoneEnterTag)
        ZoneFlag = true;
    else if (tag == kZoneLeaveTag)
        ZoneFlag = false;

    const int32_t layer = GetContactLayer(other);
    const bool unshielded = !IsBoosted && !HasProtection;
    const bool onTurn = CurrentPiece != nullptr && (CurrentPiece->IsTurnPiece() || CurrentPiece->IsTwoWayTurn());
    bool recorded = false;

    if (layer == gapLayerA || layer == gapLayerB)
    {
        // A rising jump clears the gap, but not on a turn piece: there the contact counts even in
        // mid-jump.
        if (!unshielded || (!onTurn && IsJumping && rising))
            return;
        SnapsToGround = false;
        FallCheckSuppressed = false;
        PlayAnimationGroup(21, false, true, 0.2f, true, OrvexEngine::PlayMode::AllLayers);
        recorded = true;
    }
    else if (layer == deadlyLayer)
    {
        if (!unshielded)
            return;
        // On a turn the hit shield does not absorb a deadly contact, so the runner dies with the
        // shield still up.
        if (!onTurn && HasHitShield)
        {
            EndHitShield();
            return;
        }
        const int32_t code = DeadlyTagCode(tag);
        if (code == kNearMissCode)
        {
            if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
                audio->PlayRandomTriggerSound();
        }
        else
        {
            Die(code < 0 ? kUnlistedCause : kCauseOfCode[code], 0.0f);
        }
        recorded = true;
    }
    else if (layer == sideLayer)
    {
        if (!unshielded)
            return;
        if (HasHitShield)
        {
            // While the loop effect runs, the shield absorbs the hit and stays; otherwise one hit
            // uses it up.
            if (!HasLoopEffect)
                EndHitShield();
            return;
        }
        Stumble(0.0f, false);
        recorded = true;
    }
    else if (layer == jumpHazardLayer)
    {
        if (!IsJumping || !unshielded)
            return;
        IsFalling = false;
        SnapsToGround = true;
        Stumble(0.0f, false);
        recorded = true;
    }
    else if (layer == noOpLayer)
    {
        return;
    }
    else if (layer == sectionLayer)
    {
        // The same layer marks both ends of a section: the first contact enters it, the next one,
        // now at fixed speed, leaves it.
        if (IsFixedSpeed)
            ExitSection();
        else
            EnterSection();
    }
    else if (layer == sectionHazardLayer)
    {
        if (IsFixedSpeed)
            HitInSection();
    }
    else
    {
        ApplyFogTag(tag);
    }
    // Contacts that were ignored or absorbed returned earlier, and section and fog contacts leave
    // the flag false, so none of them replaces the last layer.
    if (recorded)
        lastTriggerLayer = layer;
}
} // namespace Game
