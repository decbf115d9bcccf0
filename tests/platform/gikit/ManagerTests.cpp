/*
 * Drives the update manager through whole frames and checks what its callers rely on: which
 * threads touch host memory, how often a system is solved, when commands take effect and which
 * systems are refused. Host owns the manager and feeds it systems under one grey environment.
 * Update starts the work and Flush waits for it before results are read, except where the worker
 * was stopped or is held at a gate on purpose.
 */
#include "KitFixture.h"

#include <gtest/gtest.h>

using namespace gitest;

namespace
{
const gikit::GeoGuid kEnvironment = GuidOf(MakeId(0, 8));

// Holds every Execute at its start until opened, and tells when one waits.
class GatedThreadGroup final : public gikit::IThreadGroup
{
public:
    void Release() override { delete this; }
    void Start() override {}
    void Stop() override {}
    int GetNumThreads() override { return 1; }
    // Blocks the manager's worker, so the calling thread can look at an update that is certainly
    // unfinished. Opening lasts: later Executes pass straight through. With one thread there is
    // one record, whose units run right here after the lock is dropped.
    void Execute(const gikit::TaskRecord* records, const char*) override
    {
        std::unique_lock lock(m_Mutex);
        m_Waiting = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return m_Open; });
        m_Waiting = false;
        lock.unlock();
        while (gikit::ExecuteTaskUnit(records[0].processor, 0))
        {
        }
    }
    void WaitUntilHeld()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_Waiting; });
    }
    void Open()
    {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Waiting = false;
    bool m_Open = false;
};

struct Host
{
    explicit Host(gikit::IThreadGroup* group)
    {
        gikit::UpdateManagerProperties properties;
        properties.threadGroup = group;
        manager = gikit::NewObject<PixelManager>("PixelManager", properties, threads);
    }
    // A test may release the manager early and clear the pointer. The threads member still exists
    // here, because members go after this body.
    ~Host()
    {
        if (manager)
            manager->Release();
    }
    PixelSystem* Add(const ReadSystem& objects)
    {
        auto* system = static_cast<PixelSystem*>(manager->AllocateSystem(objects.Desc()));
        EXPECT_TRUE(system && manager->AddSystem(system));
        // The binding goes by identifier, so it can be made before the environment itself is set.
        manager->SetSystemEnvironment(system->GetId(), kEnvironment);
        std::vector<float> cube = UniformCube(2, 0.5f, 0.5f, 0.5f);
        manager->SetEnvironment(kEnvironment, 2, cube.data());
        manager->CommitEnvironment();
        return system;
    }

    HostThreads threads;
    PixelManager* manager = nullptr;
};
} // namespace

TEST(KitUpdateManager, SolvesOnThePoolThreadsAndWritesHostMemoryOnlyOnTheCallingThread)
{
    std::atomic<int> groupReleases{0};
    auto* group = new PoolThreadGroup(3, &groupReleases);
    ReadSystem first(RowSystem(MakeId(1), 4)), second(RowSystem(MakeId(2), 4)),
        third(RowSystem(MakeId(3), 4));
    {
        Host host(group);
        PixelSystem* systems[3] = {host.Add(first), host.Add(second), host.Add(third)};
        for (int frame = 0; frame < 3; ++frame)
        {
            host.manager->Update();
            host.manager->Flush();
        }
        EXPECT_EQ(group->starts, 1);
        EXPECT_GT(group->executes, 0);
        {
            std::lock_guard lock(group->poolMutex);
            // Each pool thread notes its id before its first round, and Execute waits for all
            // three.
            EXPECT_EQ(group->poolIds.size(), 3u);
        }
        for (PixelSystem* system : systems)
        {
            // The last texel of the row no longer holds the fill value.
            EXPECT_NE(system->Texel(3, 0), 0xEEEEEEEEu);
            // Solved once: later updates find nothing changed.
            EXPECT_EQ(system->updates, 1);
            EXPECT_EQ(system->afterUpdates, 1);
        }
        // Released early so the texture releases can be counted while host.threads lives. It has
        // to come before the lock below, because the releases take the same mutex.
        host.manager->Release();
        host.manager = nullptr;
        std::lock_guard lock(host.threads.mutex);
        EXPECT_EQ(host.threads.ids, std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(host.threads.releases, 3);
    }
    EXPECT_EQ(groupReleases, 1);
}

TEST(KitUpdateManager, AllowsOneUpdateInFlight)
{
    auto* group = new GatedThreadGroup;
    ReadSystem objects(RowSystem(MakeId(1), 2));
    Host host(group);
    PixelSystem* system = host.Add(objects);

    host.manager->Update();
    group->WaitUntilHeld();
    EXPECT_TRUE(host.manager->IsUpdateBusy());
    // The first update is still held in Execute, so this one starts no second solve: the count
    // ends at 1, not 2.
    host.manager->Update();
    EXPECT_EQ(host.manager->GetCompletedSolveCount(), 0u);
    EXPECT_EQ(system->updates, 0);

    // The gate has to open before Flush, which waits for the held work.
    group->Open();
    host.manager->Flush();
    EXPECT_FALSE(host.manager->IsUpdateBusy());
    EXPECT_EQ(host.manager->GetCompletedSolveCount(), 1u);
    EXPECT_EQ(system->updates, 1);
}

TEST(KitUpdateManager, CommandsRunAtOnceOnceTheWorkerStopped)
{
    ReadSystem objects(RowSystem(MakeId(1), 2));
    Host host(new PoolThreadGroup(1));
    host.manager->Stop();
    EXPECT_FALSE(host.manager->IsThreadRunning());
    PixelSystem* system = host.Add(objects);
    // No Flush follows: with the worker stopped, the solve is finished when Update returns.
    host.manager->Update();
    EXPECT_EQ(host.manager->GetCompletedSolveCount(), 1u);
    EXPECT_EQ(system->updates, 1);
    gikit::Rgb decoded = gikit::DecodeRgbm(system->Texel(0, 0));
    EXPECT_NEAR(decoded.g, 0.5f, 5.0f / 255.0f);
}

TEST(KitUpdateManager, ARemovedSystemIsDestroyedOnTheCallingThreadOnceTheWorkerLetGo)
{
    ReadSystem objects(RowSystem(MakeId(1), 2));
    Host host(new PoolThreadGroup(2));
    PixelSystem* system = host.Add(objects);
    EXPECT_FALSE(host.manager->AddSystem(system)) << "the same identifier twice";
    host.manager->Update();
    // Issued while the update may still be running; system must not be used after this.
    host.manager->RemoveSystem(system->GetId());
    host.manager->Flush();
    {
        std::lock_guard lock(host.threads.mutex);
        // One release although AddSystem was called twice: the refused call left the system alone.
        EXPECT_EQ(host.threads.releases, 1);
        EXPECT_EQ(host.threads.ids, std::set<std::thread::id>{std::this_thread::get_id()});
    }
    // The identifier is free again.
    PixelSystem* again = host.Add(objects);
    host.manager->Update();
    host.manager->Flush();
    EXPECT_EQ(again->updates, 1);
}

TEST(KitUpdateManager, RefusesSystemsWhoseObjectsDoNotBelongTogether)
{
    SystemDescription wrongCluster = RowSystem(MakeId(1), 2);
    // The clusters are 0 and 1, so index 2 lies one past the end.
    wrongCluster.texelClusters[1] = 2;
    SystemDescription shortMap = RowSystem(MakeId(2), 2);
    // Leaves a map of one entry for an output two texels wide.
    shortMap.texelClusters.pop_back();
    SystemDescription noClusters = RowSystem(MakeId(3), 0);
    noClusters.width = 1;
    noClusters.texelClusters = {kNoCluster};
    Host host(nullptr);
    for (const SystemDescription& description : {wrongCluster, shortMap, noClusters})
    {
        ReadSystem objects(description);
        EXPECT_EQ(host.manager->AllocateSystem(objects.Desc()), nullptr);
    }
    ReadSystem valid(RowSystem(MakeId(4), 2));
    // A core alone is not enough: the workspace is null.
    EXPECT_EQ(host.manager->AllocateSystem({nullptr, valid.core, nullptr}), nullptr);
}
