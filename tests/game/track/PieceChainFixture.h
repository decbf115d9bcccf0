#pragma once

// The track fixture with the pools the pieces are spawned from: a track
// pool holding the piece container, a model pool with one small prefab per
// variant name of the built table (straight, or turning its exit by the
// definition's turn, a fork's branch exit turning the other way), and a
// pickup pool with one prefab per pickup kind.

#include "game/gameplay/PooledPickup.h"
#include "game/track/PieceLayout.h"
#include "scriptapi/Object.h"
#include "scriptlibs/pool/PoolManager.h"
#include "game/gameplay/RunTuning.h"
#include "game/services/StateRegistry.h"
#include "tests/game/track/TrackFixture.h"
#include "tests/support/TemporaryHome.h"

#include <memory>

#include <string>

class PieceChainTest : public TrackTest
{
protected:
    using Ref = brisol::Ref<OrvexEngine::Transform>;
    static constexpr float kPieceLength = 10.0f;

    void SetUp() override
    {
        TrackTest::SetUp();
        ScriptLibs::RegisterPoolClasses();
        m_Track = NewPool("Track");
        m_Models = NewPool(Game::PooledObject::kModelPoolName);
        m_Pickups = NewPool(Game::PooledPickup::kPickupPoolName);
        brisol::Ref<OrvexEngine::GameObject> container = Prefab(Game::TrackPiece::kContainerPrefabName);
        container->AddComponent<Game::TrackPiece>();
        Register(m_Track, container);
        for (int32_t kind = 0; kind <= 10; ++kind)
        {
            brisol::Ref<OrvexEngine::GameObject> pickup = Prefab(("Pickup" + std::to_string(kind)).c_str());
            const brisol::Ref<OrvexEngine::GameObject> model = Child(pickup, "Model", {});
            pickup->AddComponent<Game::PooledPickup>()->Model = model->get_transform();
            Register(m_Pickups, pickup);
        }
    }

    // The scene's run tuning, defaults until the test changes them.
    Game::RunTuning& Tuning()
    {
        if (m_Tuning.IsNull())
            m_Tuning = Make("Tuning")->AddComponent<Game::RunTuning>();
        return *m_Tuning;
    }

    // A state registry whose player record starts empty: it reads its save
    // files under a temporary home.
    Game::StateRegistry& Registry()
    {
        if (m_Registry.IsNull())
        {
            m_Home = std::make_unique<TemporaryFolder>();
            m_HomeVariable = std::make_unique<ScopedEnvironmentVariable>("HOME", m_Home->Path().c_str());
            m_Registry = Make("Registry")->AddComponent<Game::StateRegistry>();
        }
        return *m_Registry;
    }

    // The table of the environment, with a model prefab for each variant.
    Game::TrackGenerator& BuildWithModels(int32_t environment)
    {
        Game::TrackGenerator& generator = Build(environment);
        generator.Definitions->ForEach(
            [&](int32_t, const brisol::Ref<Game::PieceDefinition>& definition)
            {
                for (const brisol::Ref<brisol::String>& name : definition->Variants->get_Keys())
                {
                    // Named as the piece loads the variant's model: as
                    // recorded, else from the default folder.
                    const brisol::Ref<brisol::String> recorded = Game::TrackPiece::TryGetModelName(name);
                    const std::string model = recorded.IsNull()
                                                  ? Game::PieceModelNames::kDefaultPrefix + name->ToUTF8()
                                                  : recorded->ToUTF8();
                    if (!m_Models->get_Prefabs()->ContainsKey(Text(model.c_str())))
                        RegisterModel(model, ModelPrefab(model, *definition));
                }
            });
        return generator;
    }

    brisol::Ref<OrvexEngine::GameObject> ModelPrefab(const std::string& name, const Game::PieceDefinition& d)
    {
        brisol::Ref<OrvexEngine::GameObject> model = Prefab(name.c_str());
        const float turn = d.TurnLeft || d.Fork ? -90.0f : d.TurnRight ? 90.0f : 0.0f;
        Exit(Child(model, "Waypoints", {}), turn);
        if (d.Fork)
            Exit(Child(model, "BranchWaypoints", {}), 90.0f);
        brisol::Ref<Game::PieceLayout> layout = model->AddComponent<Game::PieceLayout>();
        layout->Bake(model);
        layout->PathLength = kPieceLength;
        return model;
    }

    // wp_a at the entry, wp_b at the exit, turned by the yaw.
    void Exit(const brisol::Ref<OrvexEngine::GameObject>& holder, float yaw)
    {
        Child(holder, "wp_a", {0, 0, 0});
        const float side = yaw < 0 ? -1.0f : yaw > 0 ? 1.0f : 0.0f;
        brisol::Ref<OrvexEngine::GameObject> end = Child(
            holder, "wp_b", {side * kPieceLength * 0.5f, 0, yaw == 0 ? kPieceLength : kPieceLength * 0.5f});
        end->get_transform()->set_eulerAngles({0, yaw, 0});
    }

    brisol::Ref<ScriptLibs::SpawnPool> NewPool(const char* name)
    {
        brisol::Ref<ScriptLibs::SpawnPool> pool = (*ScriptLibs::PoolManager::Pools)->Create(Text(name));
        EXPECT_FALSE(pool.IsNull()) << name;
        return pool;
    }

    brisol::Ref<OrvexEngine::GameObject> Prefab(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(Text(name));
    }

    brisol::Ref<OrvexEngine::GameObject> Child(const brisol::Ref<OrvexEngine::GameObject>& parent,
                                               const char* name, OrvexEngine::Vector3 position)
    {
        brisol::Ref<OrvexEngine::GameObject> child = brisol::New<OrvexEngine::GameObject>(Text(name));
        child->get_transform()->set_parent(parent->get_transform());
        child->get_transform()->set_localPosition(position);
        return child;
    }

    void Register(const brisol::Ref<ScriptLibs::SpawnPool>& pool,
                  const brisol::Ref<OrvexEngine::GameObject>& prefab)
    {
        brisol::Ref<ScriptLibs::PrefabPool> prefabPool =
            brisol::New<ScriptLibs::PrefabPool>(prefab->get_transform());
        prefabPool->preloadCount = 0;
        pool->CreatePrefabPool(prefabPool);
        prefab->SetActive(false);
    }

    // A model in the model pool under the name a piece loads it by.
    void RegisterModel(const std::string& name, const brisol::Ref<OrvexEngine::GameObject>& model)
    {
        Register(m_Models, model);
        Game::PooledObject::ModelPools()->set_Item(Text(name), m_Models->GetPrefabPool(model->get_transform()));
    }

    // The first id of the table whose definition passes the test.
    template <typename Test>
    int32_t FindId(Test test)
    {
        int32_t found = -1;
        m_Generator->Definitions->ForEach(
            [&](int32_t id, const brisol::Ref<Game::PieceDefinition>& definition)
            {
                if (found < 0 && test(*definition))
                    found = id;
            });
        return found;
    }

    static bool Exists(const brisol::Ref<Game::TrackPiece>& piece)
    {
        return OrvexEngine::Object::op_Implicit(piece);
    }

    brisol::Ref<Game::RunTuning> m_Tuning;
    std::unique_ptr<TemporaryFolder> m_Home;
    std::unique_ptr<ScopedEnvironmentVariable> m_HomeVariable;
    brisol::Ref<Game::StateRegistry> m_Registry;
    brisol::Ref<ScriptLibs::SpawnPool> m_Track;
    brisol::Ref<ScriptLibs::SpawnPool> m_Models;
    brisol::Ref<ScriptLibs::SpawnPool> m_Pickups;
};
