#pragma once

// PooledPickup: a collectible of the track (three coin kinds and eight
// special kinds), taken from the pickup pool by kind and given back when its
// piece goes. While live it spins, cycles its flip-book frames and plays its
// effects, is pulled by the runner's magnet and, every fixed step, pays its
// reward once the runner reaches it; a collected gem first flies into the
// HUD's gem counter. Collection (PooledPickupCollection.cpp) and the gem
// flight, coin sparkle and delayed charge (PooledPickupFlight.cpp) live
// beside this file.

#include "game/common/PickupNames.h"
#include "game/data/GameLogger.h"
#include "game/gameplay/PooledObject.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Event.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class PickupCollectedHandler : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(PickupCollectedHandler, brisol::MulticastDelegate)
};

class PooledPickup : public PooledObject
{
    BRISOL_CLASS(PooledPickup, PooledObject)

public:
    using RendererList = brisol::List<Ref<OrvexEngine::Renderer>>;
    using Vector3 = OrvexEngine::Vector3;

    static constexpr const char* kPickupPoolName = Game::kPickupPoolName;
    static constexpr int32_t kNoKind = -1;
    static constexpr int32_t kGemKind = 5;
    static constexpr int32_t kCoinBagKind = 6;

    static bool IsCoinKind(int32_t kind) { return kind >= 0 && kind <= 2; }
    // A pickup of that kind from the pickup pool, reset and enabled; null
    // with a warning when the kind, the pool or its prefab is missing.
    static Ref<PooledPickup> Spawn(int32_t kind);
    static void DespawnAll();
    static void set_SpawnSetting(bool value);
    static bool get_SpawnSetting();
    static void AddCollectedListener(Ref<PickupCollectedHandler> handler);
    static void RemoveCollectedListener(Ref<PickupCollectedHandler> handler);
    // Started on the runner, so it outlives the pickup's object.
    static Ref<brisol::IEnumerator> DelayedCharge(Ref<PooledPickup> pickup, float delay);

    void ctor();
    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    void OnBecameVisible();
    void OnBecameInvisible();
    void Update();
    void FixedUpdate();
    // The pool's spawn notification; the despawn notification ends a gem's
    // flight under way.
    void OnSpawned() { Reset(); }
    void OnDespawned();

    bool IsCoin() const { return IsCoinKind(Kind); }
    void SetVisible(bool show);
    void SetModelLocalPosition(Vector3 position);
    void SetActiveState(bool active);
    void Despawn();
    void Vanish();
    void SetLayer(int32_t layer);
    void PlayEffects();
    void StopEffects();
    void Reset();
    void Spin();
    void OnFlightComplete();
    void FinishCoinCharge();
    void PlayCoinSparkle();

    int32_t Kind = kNoKind;
    int32_t Value = 0;
    bool Attracted = false;
    bool FaceCamera = false;
    bool EffectsPlaying = false;
    float SpinSpeed = 0.0f;
    Ref<OrvexEngine::Transform> Model;
    Ref<OrvexEngine::Transform> ScaledPart;
    Ref<RendererList> ChildRenderers;
    Ref<OrvexEngine::Transform> CachedTransform;
    Ref<OrvexEngine::ParticleSystem> BaseEffect;
    Ref<OrvexEngine::ParticleSystem> SettingEffect;
    Ref<OrvexEngine::Renderer> MainRenderer;
    Ref<RendererList> FrameRenderers;
    int32_t FrameIndex = 0;
    bool IsCollected = false;
    bool IsFlying = false;

    static inline brisol::StaticEvent<PickupCollectedHandler> PickupCollected;

private:
    static Ref<ScriptLibs::SpawnPool> ResolvePool();
    static const GameLogger& Log();
    void Collect(float squaredDistance);
    void PayReward();
    void PayCoins();
    void PayGem();
    void PayCoinBag();
    void StartGemFlight();
    void CutFlightShort();
    void ReturnUnderPool();
    void StopEffectsNear(float squaredDistance);
    Ref<brisol::IEnumerator> FrameCycle();
    Ref<brisol::IEnumerator> DeactivateLater();
};
} // namespace Game
