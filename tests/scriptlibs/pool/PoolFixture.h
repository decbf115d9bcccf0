#pragma once

// A stepped player with the pool classes registered, prefabs whose root and
// children count the pool messages they receive, and log helpers.

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/pool/PoolManager.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace PoolTests
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using ScriptLibs::PoolManager;
using ScriptLibs::PrefabPool;
using ScriptLibs::SpawnPool;

// Counts the spawn and despawn messages its object receives.
class PoolMessageCounter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PoolMessageCounter, OrvexEngine::MonoBehaviour)

public:
    void OnSpawned() { ++spawned; }
    void OnDespawned() { ++despawned; }

    int32_t spawned = 0;
    int32_t despawned = 0;
};

class PoolFixture : public FrameFixture
{
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptLibs::RegisterPoolClasses();
        brisol::RegisterClasses<PoolMessageCounter>();
        FrameFixture::SetUp();
        Frame(kFrame);
    }

    void TearDown() override
    {
        // Every test starts with an empty registry.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    static std::string Name(const Ref<OrvexEngine::Object>& object)
    {
        return brisol::StringToUTF8(object->get_name().Get());
    }
    static bool Exists(const Ref<OrvexEngine::Object>& object)
    {
        return OrvexEngine::Object::op_Implicit(object);
    }

    // A prefab (a scene object used as the original) with a counter on its
    // root and on each of its children.
    Ref<Transform> NewPrefab(const char* name = "Cube", int children = 0)
    {
        Ref<GameObject> root = brisol::New<GameObject>(Text(name));
        root->AddComponent<PoolMessageCounter>();
        for (int index = 0; index < children; ++index)
        {
            Ref<GameObject> child = brisol::New<GameObject>(Text("Part"));
            child->AddComponent<PoolMessageCounter>();
            child->get_transform()->set_parent(root->get_transform());
        }
        return root->get_transform();
    }

    Ref<SpawnPool> NewPool(const char* objectName, Vector3 position = Vector3::zero)
    {
        Ref<GameObject> object = brisol::New<GameObject>(Text(objectName));
        object->get_transform()->set_position(position);
        return object->AddComponent<SpawnPool>();
    }

    // A prefab pool of the prefab registered with the pool, after `configure`.
    template <typename Configure>
    Ref<PrefabPool> Register(const Ref<SpawnPool>& pool, const Ref<Transform>& prefab, Configure configure)
    {
        Ref<PrefabPool> prefabPool = brisol::New<PrefabPool>(prefab);
        configure(*prefabPool);
        pool->CreatePrefabPool(prefabPool);
        return prefabPool;
    }

    static PoolMessageCounter& Counter(const Ref<Transform>& instance)
    {
        return *instance->GetComponent<PoolMessageCounter>();
    }

    // Frames until `seconds` of game time have passed.
    void Run(double seconds)
    {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame)
            Frame(kFrame);
    }

    static std::vector<std::string> Of(const std::vector<LogCapture::Entry>& entries, LogType type)
    {
        std::vector<std::string> found;
        for (const LogCapture::Entry& entry : entries)
        {
            if (entry.type == type)
                found.push_back(entry.message);
        }
        return found;
    }

    static int32_t PoolComponentCount()
    {
        return static_cast<int32_t>(OrvexEngine::Object::FindObjectsOfType<SpawnPool>()->GetLength());
    }

    LogCapture m_Log;
};

} // namespace PoolTests
