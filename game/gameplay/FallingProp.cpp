/*
 * Spawns falling props from cached prefabs and moves them frame by frame. Spawn and Release go
 * through the same named prefab loader, and the prefab cache is shared by the whole class. Drop
 * either starts the fall or arms a countdown that Update runs down; Update then applies gravity,
 * integrates, and settles the prop on groundHeight or marks it sunk.
 */
#include "game/gameplay/FallingProp.h"

#include "game/objects/PrefabLoader.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
constexpr float kGravity = -250.0f;
constexpr float kLeftAloneBelow = -40.0f;
constexpr float kSunkDepth = 2.0f;

brisol::ClassStatic<Ref<FallingProp::PrefabMap>> s_PrefabCache(+[]() { return brisol::New<FallingProp::PrefabMap>(); });

Ref<PrefabLoader> FindLoader()
{
    return PrefabLoaderRegistry::get_Instance()->Find(brisol::NewStringFromUTF8(kFallingPropLoaderName));
}
} // namespace

BRISOL_REGISTER(FallingProp, "Bilm", "Game")
void FallingProp::Bind(brisol::ClassBuilder<FallingProp>& c)
{
    c.Field("groundHeight", &FallingProp::groundHeight);
    c.Field("groundCheck", &FallingProp::groundCheck);
    c.Field("canDrop", &FallingProp::canDrop);
    c.Method<&FallingProp::OnSpawned>("OnSpawned");
    c.Method<&FallingProp::OnDespawned>("OnDespawned");
    c.Method<&FallingProp::Drop>("Drop");
}

Ref<FallingProp::PrefabMap> FallingProp::get_PrefabCache()
{
    return *s_PrefabCache;
}

void FallingProp::ctor()
{
    dropSpeed = 80.0f;
    groundCheck = true;
    canDrop = true;
}

Ref<FallingProp> FallingProp::Spawn(Ref<brisol::String> prefabName)
{
    if (prefabName.IsNull())
        return nullptr;
    Ref<OrvexEngine::GameObject> prefab;
    if (!get_PrefabCache()->TryGetValue(prefabName, prefab))
    {
        // A name that holds something other than a prefab is a content
        // fault, raised as a cast of it would be, and not remembered.
        const Ref<OrvexEngine::Object> loaded = OrvexEngine::Resources::Load(prefabName);
        prefab = brisol::RefCast<OrvexEngine::GameObject>(loaded);
        if (prefab.IsNull() && !loaded.IsNull())
            brisol::RaiseInvalidCast(loaded->GetClass(), brisol::ClassOf<OrvexEngine::GameObject>());
        // A null prefab is stored as well, so a later Spawn with that name finds the entry and
        // skips the resource load.
        get_PrefabCache()->set_Item(prefabName, prefab);
    }
    const Ref<PrefabLoader> loader = FindLoader();
    if (prefab.IsNull() || loader.IsNull())
        return nullptr;
    const Ref<OrvexEngine::GameObject> instance = loader->Spawn(prefab);
    return instance.IsNull() ? nullptr : instance->GetComponent<FallingProp>();
}

void FallingProp::Release(Ref<FallingProp> prop)
{
    const Ref<PrefabLoader> loader = FindLoader();
    if (prop.IsNull() || loader.IsNull())
        return;
    // Moved under the loader's transform before Despawn, so the prop no longer hangs under the
    // parent it had in play.
    prop->get_transform()->set_parent(loader->get_transform());
    loader->Despawn(prop->get_gameObject());
}

void FallingProp::ResetProp()
{
    SetHeight(0.0f);
    sunk = falling = dropArmed = frozen = timing = spawned = despawned = false;
    dropSpeed = 80.0f;
    groundCheck = true;
    groundHeight = 0.0f;
    lifeTimer = 0.0f;
}

void FallingProp::StartFalling()
{
    falling = true;
    dropArmed = false;
    verticalSpeed = dropSpeed;
}

void FallingProp::Drop(float delay)
{
    if (frozen || !canDrop || falling || sunk)
        return;
    if (delay > 0.0f)
    {
        dropArmed = true;
        dropDelay = delay;
        return;
    }
    StartFalling();
}

void FallingProp::Update()
{
    // Below -40 the whole update stops, the drop countdown and lifeTimer included.
    if (Height() < kLeftAloneBelow)
        return;
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (dropArmed)
    {
        dropDelay -= dt;
        // The guards of Drop are tested again because the state may have changed during the delay.
        // A drop that comes due while frozen stays armed, and can start once the freeze ends.
        if (dropDelay <= 0.0f && !frozen && canDrop && !falling && !sunk)
            StartFalling();
    }
    if (!frozen)
        AddForce(0.0f, kGravity, 0.0f);
    Integrate(dt);
    if (groundCheck && Height() < groundHeight && !sunk)
    {
        SetHeight(groundHeight);
        verticalSpeed = 0.0f;
        // Gravity can pull a resting prop under the ground again and again; testing falling limits
        // OnLanded to once per fall.
        if (falling)
            OnLanded();
        falling = false;
    }
    // Reached without the ground check: with groundHeight 0 the prop counts as sunk below -2. From
    // then on the clamp above leaves it alone, even if groundCheck is turned on.
    if (Height() < groundHeight - kSunkDepth)
        sunk = true;
    if (timing)
        lifeTimer -= dt;
}
} // namespace Game
