/*
 * Hands out pickups from a shared spawn pool and runs each one while it is on screen. Spawn takes
 * an instance, wipes its earlier life with Reset, then fills in kind, value and spin. Visibility
 * messages switch the component and its collider, and through OnEnable and OnDisable also the
 * effects and the frame animation. IsCollected and IsFlying decide whether a taken pickup may
 * still be shown, spun or active. The pool, layer numbers, logger and spawn setting are shared by
 * all pickups.
 */
#include "game/gameplay/PooledPickup.h"

#include "game/common/PickupNames.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/RunStatistics.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Collider.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "scriptlibs/pool/PoolManager.h"

#include <memory>

namespace Game
{
using OrvexEngine::Transform;

namespace
{
// Degrees per second; the sign sets the direction. A full turn takes 1.2 s, and a frame of 0.02 s
// turns the coin by 6 degrees.
constexpr float kCoinSpin = -300.0f;
constexpr float kFrameInterval = 0.15f;

struct PickupStatics
{
    std::shared_ptr<GameLogger> log;
    // -1 stands for a layer not yet resolved, which is also what NameToLayer gives for an unknown
    // name, so such a name is looked up again at the next Awake.
    int32_t worldLayer = -1;
    int32_t hudLayer = -1;
    Ref<ScriptLibs::SpawnPool> pool;
    bool spawnSetting = false;
};
brisol::ClassStatic<PickupStatics> s_Statics;

// False for a null reference and also for an engine object that has been destroyed, which a plain
// IsNull test would not notice.
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// Only tier 4 and the tiers above 5 spin their coins.
bool TierSpinsCoins()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!Alive(controller))
        return false;
    const int32_t tier = controller->GetDeviceTier();
    return tier == 4 || tier > 5;
}
} // namespace

BRISOL_REGISTER(PickupCollectedHandler, "Bilm", "Game")
void PickupCollectedHandler::Bind(brisol::ClassBuilder<PickupCollectedHandler>&) {}

BRISOL_REGISTER(PooledPickup, "Bilm", "Game")
void PooledPickup::Bind(brisol::ClassBuilder<PooledPickup>& c)
{
    c.Field("Kind", &PooledPickup::Kind);
    c.Field("Value", &PooledPickup::Value);
    c.Field("Attracted", &PooledPickup::Attracted);
    c.Field("FaceCamera", &PooledPickup::FaceCamera);
    c.Field("EffectsPlaying", &PooledPickup::EffectsPlaying);
    c.Field("SpinSpeed", &PooledPickup::SpinSpeed);
    c.Field("Model", &PooledPickup::Model);
    c.Field("ScaledPart", &PooledPickup::ScaledPart);
    c.Field("ChildRenderers", &PooledPickup::ChildRenderers);
    c.Field("CachedTransform", &PooledPickup::CachedTransform);
    c.Field("BaseEffect", &PooledPickup::BaseEffect);
    c.Field("SettingEffect", &PooledPickup::SettingEffect);
    c.Field("MainRenderer", &PooledPickup::MainRenderer);
    c.Field("FrameRenderers", &PooledPickup::FrameRenderers);
    c.Field("FrameIndex", &PooledPickup::FrameIndex);
    c.Field("IsCollected", &PooledPickup::IsCollected);
    c.Field("IsFlying", &PooledPickup::IsFlying);
    c.Method<&PooledPickup::Awake>("Awake");
    c.Method<&PooledPickup::OnEnable>("OnEnable");
    c.Method<&PooledPickup::OnDisable>("OnDisable");
    c.Method<&PooledPickup::Start>("Start");
    c.Method<&PooledPickup::OnBecameVisible>("OnBecameVisible");
    c.Method<&PooledPickup::OnBecameInvisible>("OnBecameInvisible");
    c.Method<&PooledPickup::Update>("Update");
    c.Method<&PooledPickup::FixedUpdate>("FixedUpdate");
    c.Method<&PooledPickup::OnSpawned>("OnSpawned");
    c.Method<&PooledPickup::OnDespawned>("OnDespawned");
    c.Method<&PooledPickup::SetVisible>("SetVisible");
    c.Method<&PooledPickup::SetModelLocalPosition>("SetModelLocalPosition");
    c.Method<&PooledPickup::SetActiveState>("SetActiveState");
    c.Method<&PooledPickup::Vanish>("Vanish");
    c.Method<&PooledPickup::SetLayer>("SetLayer");
    c.Method<&PooledPickup::PlayEffects>("PlayEffects");
    c.Method<&PooledPickup::StopEffects>("StopEffects");
    c.Method<&PooledPickup::Reset>("Reset");
    c.Method<&PooledPickup::OnFlightComplete>("OnFlightComplete");
    c.Method<&PooledPickup::Spawn>("Spawn");
    c.Method<&PooledPickup::DespawnAll>("DespawnAll");
    c.Method<&PooledPickup::set_SpawnSetting>("set_SpawnSetting");
    c.Method<&PooledPickup::AddCollectedListener>("AddCollectedListener");
    c.Method<&PooledPickup::RemoveCollectedListener>("RemoveCollectedListener");
    c.Method<&PooledPickup::DelayedCharge>("DelayedCharge");
}

const GameLogger& PooledPickup::Log()
{
    PickupStatics& statics = *s_Statics;
    if (!statics.log)
        statics.log = std::make_shared<GameLogger>("PooledPickup");
    return *statics.log;
}

void PooledPickup::ctor()
{
    // The base constructor creates the Models list that LoadModel and DespawnModels use without a
    // null check.
    PooledObject::ctor();
    FrameRenderers = brisol::New<RendererList>();
}

Ref<ScriptLibs::SpawnPool> PooledPickup::ResolvePool()
{
    PickupStatics& statics = *s_Statics;
    // The cached pool may have been destroyed since the last call; it is then looked up again by
    // name. The result can still be null, so callers test it.
    if (!Alive(statics.pool))
        statics.pool = FindSpawnPool(kPickupPoolName);
    return statics.pool;
}

// The pool's prefab list is indexed by kind.
Ref<PooledPickup> PooledPickup::Spawn(int32_t kind)
{
    const Ref<ScriptLibs::SpawnPool> pool = ResolvePool();
    // The tests run left to right and stop at the first failure, so the list is indexed only once
    // the pool, the list and the range of kind are known to be good.
    const bool listed = Alive(pool) && !pool->prefabPools.IsNull() && kind >= 0 &&
                        kind < pool->prefabPools->get_Count() && !pool->prefabPools->get_Item(kind).IsNull() &&
                        Alive(pool->prefabPools->get_Item(kind)->prefab);
    if (!listed)
    {
        Log().WarningFormat("No pickup of kind {0} can be spawned", kind);
        return nullptr;
    }
    const Ref<ScriptLibs::PrefabPool> prefabPool = pool->prefabPools->get_Item(kind);
    const Ref<Transform> instance = pool->Spawn(prefabPool->prefab, false);
    if (!Alive(instance))
    {
        Log().WarningFormat("No pickup of kind {0} can be spawned", kind);
        return nullptr;
    }
    const Ref<PooledPickup> pickup = instance->GetComponent<PooledPickup>();
    if (pickup.IsNull())
    {
        Log().WarningFormat("The spawned pickup {0} has no pickup component", instance->get_gameObject());
        // The instance already counts as spawned, so it goes back to its pool before the call
        // gives up.
        pool->Despawn(instance, prefabPool);
        return nullptr;
    }
    pickup->Pool = pool;
    pickup->PrefabPool = prefabPool;
    // Reset clears Kind, Value and SpinSpeed, so it has to come before they are filled in below;
    // it leaves Pool and PrefabPool alone.
    pickup->Reset();
    // Kinds 0, 1 and 2 are worth 5, 10 and 15 and have their own counters. Any other kind is worth
    // 500 and is recorded by number, so kind 7 gives Value 500 and RecordOtherPickup(7).
    switch (kind)
    {
    case 0:
        pickup->Value = 5;
        RunStatistics::CountKind0();
        break;
    case 1:
        pickup->Value = 10;
        RunStatistics::CountKind1();
        break;
    case 2:
        pickup->Value = 15;
        RunStatistics::CountKind2();
        break;
    default:
        pickup->Value = 500;
        RunStatistics::RecordOtherPickup(kind);
        break;
    }
    // Tests the kind passed in, since the pickup's own Kind still holds kNoKind from Reset.
    // Without this line SpinSpeed stays 0 and Spin leaves the coin still.
    if (IsCoinKind(kind) && TierSpinsCoins())
        pickup->SpinSpeed = kCoinSpin;
    // A reused pickup may have been disabled when it last left the screen.
    pickup->set_enabled(true);
    pickup->Kind = kind;
    return pickup;
}

void PooledPickup::DespawnAll()
{
    const Ref<ScriptLibs::SpawnPool> pool = ResolvePool();
    if (Alive(pool))
        pool->DespawnAll();
}

void PooledPickup::set_SpawnSetting(bool value)
{
    s_Statics->spawnSetting = value;
}

bool PooledPickup::get_SpawnSetting()
{
    return s_Statics->spawnSetting;
}

void PooledPickup::AddCollectedListener(Ref<PickupCollectedHandler> handler)
{
    PickupCollected.Add(std::move(handler));
}

void PooledPickup::RemoveCollectedListener(Ref<PickupCollectedHandler> handler)
{
    PickupCollected.Remove(std::move(handler));
}

void PooledPickup::Awake()
{
    Log();
    CachedTransform = get_transform();
    // A list that already has entries is kept. Otherwise the renderers are collected from this
    // object and its children, inactive ones included, for SetLayer to use.
    if (ChildRenderers.IsNull() || ChildRenderers->get_Count() == 0)
    {
        ChildRenderers = brisol::New<RendererList>();
        get_gameObject()->GetComponentsInChildren<OrvexEngine::Renderer>(true, ChildRenderers);
    }
    PickupStatics& statics = *s_Statics;
    if (statics.worldLayer == -1)
        statics.worldLayer = OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(kPickupWorldLayerName));
    if (statics.hudLayer == -1)
        statics.hudLayer = OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8(kPickupHudLayerName));
}

void PooledPickup::OnEnable()
{
    // Effects of pickups other than coins are stopped and cleared first, so they start afresh; a
    // coin's effects are just told to play.
    if (!IsCoin())
        StopEffects();
    PlayEffects();
    // FrameCycle ends once the component is disabled, so each enabling starts it again.
    if (!FrameRenderers.IsNull() && FrameRenderers->get_Count() > 0)
        StartCoroutine(FrameCycle());
}

void PooledPickup::OnDisable()
{
    if (!IsCoin())
        StopEffects();
}

void PooledPickup::Start()
{
    const Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    if (!Alive(renderer))
        return;
    // The visibility messages report changes only, so the starting state is taken from the
    // renderer here. Without a renderer on this object, component and collider stay as they are.
    const bool visible = renderer->get_isVisible();
    set_enabled(visible);
    if (const Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>(); Alive(collider))
        collider->set_enabled(visible);
}

// An off-screen pickup neither collects, spins nor cycles its frames.
void PooledPickup::OnBecameVisible()
{
    set_enabled(true);
    if (const Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>(); Alive(collider))
        collider->set_enabled(true);
}

void PooledPickup::OnBecameInvisible()
{
    // Disabling also runs OnDisable, which stops the effects of pickups other than coins.
    // Visibility messages still reach a disabled component, so OnBecameVisible can undo this.
    set_enabled(false);
    if (const Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>(); Alive(collider))
        collider->set_enabled(false);
}

void PooledPickup::Update()
{
    Spin();
}

void PooledPickup::Spin()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!get_enabled() || !Alive(controller) || controller->get_IsPaused())
        return;
    // A collected pickup keeps moving only during its flight.
    if (IsCollected && !IsFlying)
        return;
    if (SpinSpeed != 0.0f && IsCoin() && Alive(MainRenderer) && MainRenderer->get_enabled())
    {
        const Ref<Transform> spun = MainRenderer->get_transform();
        // Turning about its own position on the world's vertical axis spins the part on the spot.
        // Scaling by the frame time keeps the speed independent of the frame rate.
        spun->RotateAround(spun->get_position(), Vector3(0.0f, 1.0f, 0.0f),
                           SpinSpeed * OrvexEngine::Time::get_deltaTime());
    }
    if (FaceCamera)
    {
        const Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
        // Passing the camera's own up direction keeps the pickup upright on the screen even when
        // the camera is tilted.
        if (Alive(camera))
            CachedTransform->LookAt(camera->get_transform()->get_position(), camera->get_transform()->get_up());
    }
}

Ref<brisol::IEnumerator> PooledPickup::FrameCycle()
{
    // With the spawn setting on, there is no animation: the frame renderers are switched off one
    // per game frame, then the main renderer takes over and the routine ends.
    if (get_SpawnSetting())
    {
        for (int32_t i = 0; i < FrameRenderers->get_Count(); ++i)
        {
            if (Alive(FrameRenderers->get_Item(i)))
                FrameRenderers->get_Item(i)->set_enabled(false);
            co_yield nullptr;
        }
        if (Alive(MainRenderer))
            MainRenderer->set_enabled(true);
        co_return;
    }
    while (get_enabled() && FrameRenderers->get_Count() > 0)
    {
        const int32_t count = FrameRenderers->get_Count();
        // Brings any index into 0 to count - 1, as the list may have changed size and % keeps the
        // sign: with 4 frames, -1 becomes 3 and 6 becomes 2.
        FrameIndex = ((FrameIndex % count) + count) % count;
        if (Alive(FrameRenderers->get_Item(FrameIndex)))
            FrameRenderers->get_Item(FrameIndex)->set_enabled(false);
        // The old frame went off before the next one comes on, so a list with a single frame
        // switches the same renderer off and on again and it stays visible.
        FrameIndex = (FrameIndex + 1) % count;
        if (Alive(FrameRenderers->get_Item(FrameIndex)))
            FrameRenderers->get_Item(FrameIndex)->set_enabled(true);
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kFrameInterval);
    }
}

void PooledPickup::SetVisible(bool show)
{
    if (!Alive(Model))
        return;
    const Ref<OrvexEngine::Renderer> renderer = Model->GetComponent<OrvexEngine::Renderer>();
    if (!Alive(renderer))
        return;
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const bool fixedSpeed = Alive(runner) && runner->IsFixedSpeed;
    // Showing needs all three conditions, while show = false always hides. They are read only at
    // this call, so a later change of IsFixedSpeed has no effect until the next one.
    renderer->set_enabled(show && !IsCollected && !fixedSpeed);
}

void PooledPickup::SetModelLocalPosition(Vector3 position)
{
    if (Alive(Model))
        Model->set_localPosition(position);
}

// A collected pickup stays off unless it is flying to the HUD.
void PooledPickup::SetActiveState(bool active)
{
    // Once collected, the argument no longer counts: in flight the object is on even for active =
    // false, and otherwise it is off even for active = true.
    const bool wanted = IsCollected ? IsFlying : active;
    // Only the object's own flag is compared; when it already matches, the children are not
    // touched.
    if (get_gameObject()->get_activeSelf() != wanted)
        get_gameObject()->SetActiveRecursively(wanted);
}

void PooledPickup::Despawn()
{
    if (!IsCoin())
        StopEffects();
    const Ref<ScriptLibs::SpawnPool> pool = ResolvePool();
    if (!Alive(pool))
        return;
    Ref<ScriptLibs::PrefabPool> prefabPool = PrefabPool;
    // A pickup without a recorded prefab pool falls back on its Kind, the same index Spawn uses,
    // with the range checked first.
    if (prefabPool.IsNull() && Kind >= 0 && !pool->prefabPools.IsNull() && Kind < pool->prefabPools->get_Count())
        prefabPool = pool->prefabPools->get_Item(Kind);
    pool->Despawn(get_transform(), prefabPool);
}

void PooledPickup::Vanish()
{
    if (const Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>(); Alive(renderer))
        renderer->set_enabled(false);
    // Set at once, while the object is still active, so that SetVisible and SetActiveState cannot
    // bring the pickup back before it is switched off.
    IsCollected = true;
    StartCoroutine(DeactivateLater());
}

Ref<brisol::IEnumerator> PooledPickup::DeactivateLater()
{
    // Waits one frame and then for that frame's end, so the object stays active a little longer
    // although its own renderer is already off.
    co_yield nullptr;
    co_yield brisol::New<OrvexEngine::WaitForEndOfFrame>();
    get_gameObject()->SetActiveRecursively(false);
    co_yield nullptr;
}

void PooledPickup::SetLayer(int32_t layer)
{
    // A layer the project does not name leaves the objects where they are.
    if (layer < 0)
        return;
    // Set separately because the list below holds renderers only, and this object need not have
    // one. Children without a renderer keep their layer.
    get_gameObject()->set_layer(layer);
    if (ChildRenderers.IsNull())
        return;
    for (int32_t i = 0; i < ChildRenderers->get_Count(); ++i)
    {
        if (Alive(ChildRenderers->get_Item(i)))
            ChildRenderers->get_Item(i)->get_gameObject()->set_layer(layer);
    }
}

void PooledPickup::PlayEffects()
{
    // Records the request: it becomes true even when neither effect exists or is active.
    EffectsPlaying = true;
    if (get_SpawnSetting() && Alive(SettingEffect) && SettingEffect->get_gameObject()->get_active())
        SettingEffect->Play(true);
    if (Alive(BaseEffect) && BaseEffect->get_gameObject()->get_active())
        BaseEffect->Play(true);
}

void PooledPickup::StopEffects()
{
    EffectsPlaying = false;
    // Both effects are stopped whatever the spawn setting is now, since it may have changed after
    // they were started.
    for (const Ref<OrvexEngine::ParticleSystem>& effect : {SettingEffect, BaseEffect})
    {
        if (Alive(effect) && effect->get_gameObject()->get_active() && effect->get_isPlaying())
        {
            effect->Stop(true);
            // Stop only ends the emission; Clear removes the particles still alive, so none
            // reappear when a pooled pickup is used again. The true includes child systems in both
            // calls.
            effect->Clear(true);
        }
    }
}

// Wipes what the last use left behind. FaceCamera and FrameIndex are not touched, so the animation
// goes on from the frame it had reached.
void PooledPickup::Reset()
{
    Kind = kNoKind;
    Value = 0;
    Attracted = false;
    SpinSpeed = 0.0f;
    // CachedTransform is set in Awake; before that the position is left alone.
    if (Alive(CachedTransform))
        CachedTransform->set_position(Vector3());
    IsCollected = false;
    IsFlying = false;
    StopEffects();
}
} // namespace Game
