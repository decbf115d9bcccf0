#pragma once

// PrefabLoader: reusable instances of prefabs. It hands out a pooled
// instance of a prefab (the one returned last first) or makes a new one,
// takes instances back, loads prefabs by resource name and prepares pooled
// instances ahead of use. Each loader is known by its object's name in the
// PrefabLoaderRegistry, a plain singleton, which passes its loaders' events
// on.

#include "platform/brisol/Delegate.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game
{
using brisol::Ref;

class PrefabInstanceHandler : public brisol::DelegateType<void, Ref<OrvexEngine::GameObject>>
{
    BRISOL_CLASS(PrefabInstanceHandler, brisol::MulticastDelegate)
};

class PrefabLoader : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PrefabLoader, OrvexEngine::MonoBehaviour)

public:
    using GameObject = OrvexEngine::GameObject;

    void ctor() {}
    // Registers with the registry once, at start-up.
    void Start();

    Ref<GameObject> Spawn(Ref<GameObject> prefab);
    Ref<GameObject> SpawnByName(Ref<brisol::String> name);
    void Despawn(Ref<GameObject> instance);
    void Preload(Ref<brisol::String> name, int32_t count);
    void Prewarm(Ref<GameObject> prefab, int32_t count);
    void CreatePooled(Ref<GameObject> prefab);
    int32_t CountLive(Ref<GameObject> prefab);
    void ForgetPrefab(Ref<GameObject> prefab);
    void DestroyPooled();
    // The pooled instances of a prefab, the one spawned next last.
    int32_t CountPooled(Ref<GameObject> prefab);

    void add_InstanceCreated(Ref<PrefabInstanceHandler> handler);
    void remove_InstanceCreated(Ref<PrefabInstanceHandler> handler);
    void add_InstanceDespawned(Ref<PrefabInstanceHandler> handler);
    void remove_InstanceDespawned(Ref<PrefabInstanceHandler> handler);

    Ref<PrefabInstanceHandler> InstanceCreated;
    Ref<PrefabInstanceHandler> InstanceDespawned;

private:
    struct Pool
    {
        Ref<GameObject> prefab;
        std::vector<Ref<GameObject>> instances;
    };
    struct Live
    {
        Ref<GameObject> instance;
        Ref<GameObject> prefab;
    };

    Pool& PoolOf(const Ref<GameObject>& prefab);
    Pool* FindPool(const Ref<GameObject>& prefab);
    bool IsPooled(const Ref<GameObject>& instance);
    Ref<GameObject> Instantiate(const Ref<GameObject>& prefab);
    Ref<OrvexEngine::Object>* FindName(const std::string& name);
    static void Raise(const Ref<PrefabInstanceHandler>& handlers, const Ref<GameObject>& instance);

    // In first-use order, so DestroyPooled walks them as they came.
    std::vector<Pool> m_Pools;
    std::unordered_map<int32_t, Live> m_Live;
    std::vector<std::pair<std::string, Ref<OrvexEngine::Object>>> m_PrefabsByName;
    bool m_Registered = false;
};

class PrefabLoaderRegistry : public brisol::Object
{
    BRISOL_CLASS(PrefabLoaderRegistry, brisol::Object)

public:
    static Ref<PrefabLoaderRegistry> get_Instance();

    void ctor() {}
    void Register(Ref<PrefabLoader> loader);
    void Unregister(Ref<PrefabLoader> loader);
    void UnregisterName(Ref<brisol::String> name);
    Ref<PrefabLoader> Find(Ref<brisol::String> name);
    void DestroyAllPooled();
    void OnLoaderInstanceCreated(Ref<OrvexEngine::GameObject> instance);
    void OnLoaderInstanceDespawned(Ref<OrvexEngine::GameObject> instance);

    Ref<PrefabInstanceHandler> InstanceCreated;
    Ref<PrefabInstanceHandler> InstanceDespawned;

private:
    void Unhook(const Ref<PrefabLoader>& loader);

    std::vector<std::pair<std::string, Ref<PrefabLoader>>> m_Loaders;
};
} // namespace Game
