/*
 * Gives pickup tests a whole small run to work in, built by hand instead of loaded from a scene.
 * SetUp registers the script classes, lets the base fixture start the player, and then builds the
 * runner, audio, pool and screens. One frame passes before the sound clips are handed out and the
 * log is emptied, so a test starts from a settled run. Tests then place a pickup with SpawnAt,
 * measured from TargetPoint, let it step, and read the results from the recording runner, the HUD
 * double and PlayedIds.
 */
#pragma once

// A run as the pickups meet it, on the stepped player: the pickup pool with
// one prefab per kind 0 to 10 (each a model child, kind 5 with a particle
// effect), the recording runner with its effects and pickup target, a
// controller of a chosen device tier, the state registry, the audio with a
// clip of its own per sound id, and the recording UI manager whose run HUD
// holds real HUD counters.

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/PooledPickup.h"
#include "game/objects/PlayerEffects.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/AudioClip.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/objects/PickupDoubles.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "toolkit/ToolkitClasses.h"
#include "tween/TweenLibrary.h"

#include <map>
#include <string>
#include <vector>

class PickupFrameTest : public GameFrameTest
{
protected:
    using Vector3 = OrvexEngine::Vector3;
    // Lets the fixture and the tests derived from it write Ref<T> without the namespace.
    template <typename T>
    using Ref = brisol::Ref<T>;

    void SetUp() override
    {
        // Classes are registered before the base set-up and internal calls after it.
        // PieceAnimationTest keeps the same split for physics, and an addition here should follow
        // it.
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        ScriptLibs::RegisterPoolClasses();
        PickupDoubles::RegisterPickupDoubles();
        RegisterAudioClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterParticleClasses();
        RegisterAnimationClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        RegisterCameraInternalCalls();
        RegisterMeshInternalCalls();
        RegisterParticlesInternalCalls();
        RegisterAnimationInternalCalls();
        m_World = Make("World");
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        m_Controller = m_World->AddComponent<PickupDoubles::TierController>();
        m_Controller->tier = 4;
        // Slot 0 has to exist, because PlayerEffectsTest changes the character by overwriting this
        // entry, not by adding one.
        m_Registry->Characters->Add(brisol::New<Game::CharacterDefinition>(0));
        Ref<OrvexEngine::GameObject> runnerObject = Make("Runner");
        m_Runner = runnerObject->AddComponent<PickupDoubles::RewardRunner>();
        m_Effects = runnerObject->AddComponent<Game::PlayerEffects>();
        m_Runner->pickupTarget = Make("PickupTarget");
        // As a child of the runner, the target moves along with it.
        m_Runner->pickupTarget->get_transform()->set_parent(runnerObject->get_transform());
        m_Runner->IsWaitingToStart = true;
        m_Effects->PowerUpEffect = Make("PowerUpEffect")->AddComponent<OrvexEngine::ParticleSystem>();
        m_Effects->ScoreBonusEffectA = Make("ScoreBonus")->AddComponent<OrvexEngine::ParticleSystem>();
        m_Audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        // Its frame update follows the runner's boost, which this runner lacks.
        m_Audio->set_enabled(false);
        MakePool();
        MakeScreens();
        // The pool and the screens are in place before this frame, so every object built above has
        // gone through one step when a test begins.
        Frame(0.02);
        // Each id gets a clip object of its own, pushed in id order. PlayedIds turns a played clip
        // back into its id by identity and index, so a shared clip or another order would make it
        // report wrong ids.
        for (int32_t id = 0; id < Game::kSoundIdCount; ++id)
        {
            m_Clips.push_back(brisol::New<OrvexEngine::AudioClip>());
            m_Audio->SetClip(id, m_Clips.back());
        }
        // Drops what the set-up logged. A test that expects exactly one warning would otherwise
        // count these messages too.
        m_Log.Take();
    }

    // Takes the pool's name from the pickup class's own constant, so fixture and pickup code
    // cannot drift apart. The kinds run from 0 to 10 inclusive, which makes -1 and 11 the nearest
    // kinds without a prefab.
    void MakePool()
    {
        m_Pool = (*ScriptLibs::PoolManager::Pools)->Create(Text(Game::PooledPickup::kPickupPoolName));
        for (int32_t kind = 0; kind <= 10; ++kind)
        {
            Ref<OrvexEngine::GameObject> prefab = Make(("Pickup" + std::to_string(kind)).c_str());
            Ref<Game::PooledPickup> pickup = prefab->AddComponent<Game::PooledPickup>();
            Ref<OrvexEngine::GameObject> model = Make("Model");
            model->get_transform()->set_parent(prefab->get_transform());
            pickup->Model = model->get_transform();
            // Only the gem gets a BaseEffect here; the other kinds leave that field as the
            // component made it.
            if (kind == Game::PooledPickup::kGemKind)
            {
                Ref<OrvexEngine::GameObject> sparkle = Make("Sparkle");
                sparkle->get_transform()->set_parent(prefab->get_transform());
                pickup->BaseEffect = sparkle->AddComponent<OrvexEngine::ParticleSystem>();
            }
            Ref<ScriptLibs::PrefabPool> prefabPool = brisol::New<ScriptLibs::PrefabPool>(prefab->get_transform());
            // With nothing preloaded, copies come into being when a test spawns them. The count is
            // set before the pool is given the prefab.
            prefabPool->preloadCount = 0;
            m_Pool->CreatePrefabPool(prefabPool);
            // The prefab is itself an object in the scene, so it is switched off once registered
            // and only its spawned copies take part in the run.
            prefab->SetActive(false);
        }
    }

    // Links the doubles the way pickup code walks them: from the UI manager to the run HUD, and
    // from there to the HUD camera, the particles and the counters.
    void MakeScreens()
    {
        m_Screens = Make("UI")->AddComponent<PickupDoubles::RecordingUIManager>();
        m_Hud = Make("RunHud")->AddComponent<PickupDoubles::RecordingRunHud>();
        m_Screens->runHud = m_Hud;
        m_Screens->worldCamera = Make("WorldCamera")->AddComponent<OrvexEngine::Camera>();
        m_Hud->hudCamera = Make("HudCamera")->AddComponent<OrvexEngine::Camera>();
        // The game camera's rig, known from its wake-up; it follows nothing here.
        Ref<OrvexEngine::GameObject> gameCamera = Make("GameCamera");
        gameCamera->AddComponent<OrvexEngine::Camera>();
        gameCamera->AddComponent<Game::CameraRig>()->set_enabled(false);
        m_Hud->coinParticles = Make("CoinSparkle")->AddComponent<OrvexEngine::ParticleSystem>();
        m_Hud->counters = MakeCounters();
        m_Hud->counters->GemFlightTarget = Make("GemTarget")->get_transform();
        // Lies away from the origin, so a gem flying to the counter has a definite place to reach.
        m_Hud->counters->GemFlightTarget->set_position(Vector3(2.0f, 3.0f, 1.0f));
    }

    // Fills by hand the labels, markers and panel that HudCounters refers to, as no scene supplies
    // them. They all hang under one holder object.
    Ref<Game::HudCounters> MakeCounters()
    {
        Ref<OrvexEngine::GameObject> holder = Make("Counters");
        Ref<Game::HudCounters> counters = holder->AddComponent<Game::HudCounters>();
        counters->ScoreLabel = Under(holder, "Score")->AddComponent<Toolkit::UITextLabel>();
        counters->CoinLabel = Under(holder, "Coins")->AddComponent<Toolkit::UITextLabel>();
        counters->GemLabel = Under(holder, "Gems")->AddComponent<Toolkit::UITextLabel>();
        counters->ScoreMarker = Under(holder, "ScoreMarker")->get_transform();
        counters->CoinMarker = Under(holder, "CoinMarker")->get_transform();
        counters->CoinTail = Under(holder, "CoinTail")->get_transform();
        counters->GemPanel = Under(holder, "GemPanel")->get_transform();
        counters->GemPanel->set_localPosition(Vector3(-164.0f, 40.0f, -1.0f));
        return counters;
    }

    // Makes a named object and hangs it under the parent. PieceAnimationTest uses it too, for the
    // model below a prop.
    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // A pickup of the kind at a squared distance from the runner's target.
    Ref<Game::PooledPickup> SpawnAt(int32_t kind, float squaredDistance)
    {
        // The kind must have a prefab, so 0 to 10, because Spawn returns null for others.
        Ref<Game::PooledPickup> pickup = Game::PooledPickup::Spawn(kind);
        EXPECT_FALSE(pickup.IsNull()) << kind;
        // The root turns the squared distance into a length along z: 400 becomes 20 units. Tests
        // can thus state their distances in the squared form in which the limits are checked.
        pickup->get_transform()->set_position(TargetPoint() + Vector3(0.0f, 0.0f, std::sqrt(squaredDistance)));
        pickup->SetActiveState(true);
        return pickup;
    }

    // Lies half a unit above the pickup target, and distances are measured to here. Without that
    // height, a coin meant to be at 1.24 squared would be at 1.24 + 0.25 = 1.49 from the raised
    // point, beyond the limit the fixed-speed test checks.
    Vector3 TargetPoint() { return m_Runner->pickupTarget->get_transform()->get_position() + Vector3(0, 0.5f, 0); }

    // The sound ids played since the audio's last frame.
    std::vector<int32_t> PlayedIds()
    {
        // Ids come out in playing order, and a sound played twice is listed twice. A clip that
        // SetUp did not hand out adds nothing.
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < m_Audio->playedThisFrame->get_Count(); ++i)
        {
            for (size_t id = 0; id < m_Clips.size(); ++id)
            {
                if (m_Clips[id].Get() == m_Audio->playedThisFrame->get_Item(i).Get())
                    ids.push_back(static_cast<int32_t>(id));
            }
        }
        return ids;
    }

    Ref<OrvexEngine::GameObject> m_World;
    Ref<Game::StateRegistry> m_Registry;
    Ref<PickupDoubles::TierController> m_Controller;
    Ref<PickupDoubles::RewardRunner> m_Runner;
    Ref<Game::PlayerEffects> m_Effects;
    Ref<Game::GameAudio> m_Audio;
    Ref<ScriptLibs::SpawnPool> m_Pool;
    Ref<PickupDoubles::RecordingUIManager> m_Screens;
    // The same object as m_Screens->runHud, kept here so tests can read its records directly.
    Ref<PickupDoubles::RecordingRunHud> m_Hud;
    // Slot n holds the clip of sound id n.
    std::vector<Ref<OrvexEngine::AudioClip>> m_Clips;
};
