/*
 * Builds a complete physics kit for each test and records what it reports. KitTest creates
 * foundation, physics, material and scene in that order and takes them down from the other end,
 * while its allocator, error and event members serve as the kit's callbacks. Helpers add box
 * actors whose filter word carries a layer and report flags; LayerShader reads that word to decide
 * which pairs meet and which are reported. Step then runs the scene, and tests look at the
 * recorded events and errors.
 */
#pragma once

#include "platform/physicskit/KitPhysics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace physicskit::testing
{
class MallocAllocator final : public AllocatorCallback
{
public:
    void* Allocate(size_t size, const char*, const char*, int) override
    {
        // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up to
        // the next 16: 20 becomes 32, and 32 stays 32.
        return std::aligned_alloc(16, (size + 15) & ~size_t(15));
    }
    void Deallocate(void* pointer) override { std::free(pointer); }
};

class RecordingErrors final : public ErrorCallback
{
public:
    void ReportError(ErrorCode code, const char* message, const char*, int) override
    {
        // The code comes first in the string, so tests that look for a text must search within it
        // rather than compare the whole.
        messages.push_back(std::to_string(code) + " " + message);
    }
    std::vector<std::string> messages;
};

// Runs each task on a thread of its own, as a pool with workers would.
class ThreadDispatcher final : public CpuDispatcher
{
public:
    // Destroying a std::thread that is still joinable ends the program, so the last task is waited
    // for here.
    ~ThreadDispatcher() override { Join(); }
    void SubmitTask(BaseTask& task) override
    {
        // Waiting for the previous task keeps to one task at a time, and it is needed because
        // assigning over a joinable thread also ends the program. A task must not submit from its
        // own thread, as it would then wait for itself. The task is held by reference and has to
        // live until its Release has run.
        Join();
        m_Thread = std::thread([&task] {
            task.Run();
            task.Release();
        });
    }
    uint32_t GetWorkerCount() const override { return 1; }
    void Join()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    std::thread m_Thread;
};

// The events of the steps fetched so far.
class RecordingEvents final : public SimulationEventCallback
{
public:
    void OnTrigger(const TriggerPair* pairs, uint32_t count) override { triggers.insert(triggers.end(), pairs, pairs + count); }
    void OnContact(const ContactPairHeader& header, const ContactPair* pairs, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            contacts.push_back(pairs[i]);
            // The header is repeated for each of its pairs, so headers[i] always belongs to
            // contacts[i].
            headers.push_back(header);
        }
    }
    void OnWake(RigidActor**, uint32_t) override {}
    // Counts actors, not calls.
    void OnSleep(RigidActor**, uint32_t count) override { slept += count; }

    std::vector<TriggerPair> triggers;
    std::vector<ContactPair> contacts;
    std::vector<ContactPairHeader> headers;
    uint32_t slept = 0;
};

// Word 0: layer in the low byte, requested report flags above it; layers 7
// and 8 never meet.
inline uint32_t LayerShader(uint32_t attributes0, const FilterData& data0, uint32_t attributes1,
                            const FilterData& data1, uint32_t& pairFlags)
{
    uint32_t layer0 = data0.word0 & 0xFF, layer1 = data1.word0 & 0xFF;
    if ((layer0 == 7 && layer1 == 8) || (layer0 == 8 && layer1 == 7))
        return kFilterSuppress;
    // Either shape's request is enough, since the words are combined. Words 0x0100 and 0x0007 give
    // report flags 0x0001. A suppressed pair returns earlier and leaves pairFlags untouched.
    pairFlags = ((data0.word0 | data1.word0) >> 8) & 0xFFFF;
    // A pair with a trigger reports entering and leaving even if nobody asked, and gets no contact
    // solving, so bodies pass through it.
    if (((attributes0 | attributes1) & kFilterObjectTrigger) != 0)
        pairFlags |= kPairNotifyTouchFound | kPairNotifyTouchLost;
    else
        pairFlags |= kPairSolveContact | kPairDetectDiscreteContact;
    return kFilterDefault;
}

inline Pose At(float x, float y, float z)
{
    Pose pose;
    pose.p = Vec3{x, y, z};
    return pose;
}

class KitTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeKit(nullptr); }
    void TearDown() override { ReleaseKit(); }

    // A null dispatcher is the default used by SetUp; a dispatcher passed in must outlive the
    // matching ReleaseKit. The callbacks are members of the fixture, so they outlast the kit as
    // long as ReleaseKit runs in TearDown or earlier.
    void MakeKit(CpuDispatcher* dispatcher)
    {
        foundation = CreateFoundation(kKitVersion, allocator, errors);
        ASSERT_NE(foundation, nullptr);
        physics = CreatePhysics(kKitVersion, *foundation, ToleranceScale{});
        ASSERT_NE(physics, nullptr);
        material = physics->CreateMaterial(0.6f, 0.6f, 0.0f);
        SceneDesc desc;
        desc.gravity = Vec3{0, -9.81f, 0};
        desc.filterShader = LayerShader;
        desc.dispatcher = dispatcher;
        desc.eventCallback = &events;
        scene = physics->CreateScene(desc);
    }

    void ReleaseKit()
    {
        // Releases what the helpers put in actors, before the scene and physics go. A test that
        // releases an actor itself must take it out of the list first.
        for (RigidActor* actor : actors)
            actor->Release();
        actors.clear();
        scene->Release();
        physics->Release();
        foundation->Release();
    }

    Shape* AddShape(RigidActor& actor, const GeometryHolder& geometry, uint32_t layer, uint32_t reports = 0,
                    bool trigger = false)
    {
        uint32_t flags = trigger ? (kShapeSceneQuery | kShapeTrigger) : (kShapeSimulation | kShapeSceneQuery);
        Shape* shape = actor.CreateShape(geometry, *material, flags);
        FilterData data;
        // The layer has to stay below 256 or it would spill into the report flags. Layer 8 with
        // reports 1 gives 0x0108. The same word goes to simulation and queries, so query filters
        // can read the layer too.
        data.word0 = layer | (reports << 8);
        shape->SetSimulationFilterData(data);
        shape->SetQueryFilterData(data);
        return shape;
    }

    RigidStatic* StaticBox(const Pose& pose, Vec3 half, uint32_t layer = 0, uint32_t reports = 0,
                           bool trigger = false)
    {
        RigidStatic* actor = physics->CreateRigidStatic(pose);
        AddShape(*actor, BoxGeometry{half}, layer, reports, trigger);
        scene->AddActor(*actor);
        actors.push_back(actor);
        return actor;
    }

    RigidDynamic* DynamicBox(const Pose& pose, Vec3 half, uint32_t layer = 0, uint32_t reports = 0,
                             bool kinematic = false)
    {
        RigidDynamic* actor = physics->CreateRigidDynamic(pose);
        AddShape(*actor, BoxGeometry{half}, layer, reports);
        // Kinematic state and mass are settled before the body joins the scene, so its first step
        // already sees them.
        actor->SetRigidBodyFlag(kBodyKinematic, kinematic);
        actor->SetMassAndUpdateInertia(1.0f);
        scene->AddActor(*actor);
        actors.push_back(actor);
        return actor;
    }

    void Step(int count = 1, float dt = 0.02f)
    {
        for (int i = 0; i < count; ++i)
        {
            scene->Simulate(dt);
            // The fetch waits for the step to finish, so its events are recorded when this
            // returns. A failed ASSERT leaves only this function, not the calling test.
            ASSERT_TRUE(scene->FetchResults(true));
        }
    }

    MallocAllocator allocator;
    RecordingErrors errors;
    RecordingEvents events;
    Foundation* foundation = nullptr;
    Physics* physics = nullptr;
    Material* material = nullptr;
    Scene* scene = nullptr;
    std::vector<RigidActor*> actors;
};
} // namespace physicskit::testing
