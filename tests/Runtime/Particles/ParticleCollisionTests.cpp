/*
 * Runs particles against a plane or an imitation physics floor and checks the bounce, the ray
 * budget and the collision messages. FloorRaycast answers the batched ray queries made during a
 * frame; the hits become "OnParticleCollision" messages, which CollisionRecorder writes to one
 * shared log that the tests count. The recorder also acts on its object's name, so a test chooses
 * a handler's side effect by naming the system. The log is cleared before each test, and a
 * FloorRaycast must be alive before the frames that query it.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Modules/IRaycast.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 30.0f;

// The physics scene as a floor at y = 0 that belongs to one body: every ray
// that crosses it hits. Records how many rays each query asked about.
class FloorRaycast : public IRaycast
{
public:
    // Registers itself as the global raycast interface for as long as it lives. The destructor
    // sets null rather than an earlier interface, so just one may exist at a time; a local in the
    // test body is gone before the fixture is torn down.
    FloorRaycast() { SetIRaycast(this); }
    ~FloorRaycast() override { SetIRaycast(nullptr); }

    int BatchIntersect(const dynamic_array<ParticleRay>& rays, dynamic_array<ParticleRayHit>& hits, uint32_t,
                       bool, int, QueryTriggerInteraction, bool) override
    {
        // Empty queries are recorded too, as 0, which a test counting real queries has to skip.
        rayCounts.push_back(int(rays.size()));
        int found = 0;
        for (const ParticleRay& ray : rays)
        {
            // A hit needs a start on or above the floor and an end below it, so bounced, rising
            // rays miss. Written as a negation, the test also skips coordinates that are not
            // numbers.
            if (!(ray.start.y >= 0.0f && ray.end.y < 0.0f))
                continue;
            // The divisor is above zero because of the test before it. A ray from 0.05 down to
            // -0.05 gives t = 0.05 / 0.1 = 0.5.
            const float t = ray.start.y / (ray.start.y - ray.end.y);
            hits.push_back(ParticleRayHit{ray.rayIndex, ray.start + (ray.end - ray.start) * t,
                                          Vector3f(0, 1, 0), bodyInstanceID, bodyInstanceID});
            ++found;
        }
        return found;
    }
    bool Raycast(const Ray&, float, uint32_t, QueryTriggerInteraction, RaycastHit&) override { return false; }
    void RaycastAll(const Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override
    {
    }
    GameObject* GetHitOwner(const RaycastHit&) override { return nullptr; }

    // The tests that expect messages set this to the instance ID of the body's Transform, not of
    // its game object.
    int32_t bodyInstanceID = 0;
    std::vector<int> rayCounts;
};

// A function-local static is built at first use and shared by all recorders, so a test that loops
// over cases has to clear it between them.
std::vector<std::string>& CollisionLog()
{
    static std::vector<std::string> log;
    return log;
}

// Records "receiver <- other" for every "OnParticleCollision"; one named
// "self-deactivating" deactivates its game object when it hears one.
class CollisionRecorder : public Component
{
    ORVEX_DECLARE_CLASS(CollisionRecorder, Component, 245, false)
public:
    CollisionRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // The handler is registered for messages carrying a GameObject, which is what makes the
        // cast of the data in Record valid.
        RegisterMessageHandler(kClassID, kOnParticleCollision, &Record, ClassID::GameObject);
    }

private:
    static void Record(Object* receiver, int, MessageData& data)
    {
        GameObject& own = static_cast<Component*>(receiver)->GetGameObject();
        const GameObject* other = static_cast<const GameObject*>(data.GetObject());
        // The entry is written before any action below, since either object may be destroyed there
        // and its name could no longer be read.
        CollisionLog().push_back(std::string(own.GetName()) + " <- " + other->GetName());
        // A copy of the name, and the system looked up beside it, are taken before the chain that
        // may destroy their owner. At most one branch runs.
        const std::string name = own.GetName();
        ParticleSystem* system = own.QueryComponent<ParticleSystem>();
        if (name == "self-deactivating")
            own.Deactivate(kNormalDeactivate);
        else if (name == "destroys-itself")
            DestroyObjectWithChecks(&own);
        else if (name == "destroys-the-other")
            DestroyObjectWithChecks(const_cast<GameObject*>(other));
        else if (name == "destroys-its-renderer")
            DestroyObjectWithChecks(own.QueryComponentByExactClassID(ClassID::ParticleSystemRenderer));
        else if (name == "stops" && system != nullptr)
            system->Stop();
        else if (name == "clears" && system != nullptr)
            system->Clear();
        else if (name == "plays" && system != nullptr)
            system->Play();
    }
};

class ParticleCollisionTest : public ParticleSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        ParticleSceneTest::RegisterExtraClasses();
        RegisterEngineClassOf<CollisionRecorder>();
    }
    void SetUp() override
    {
        ParticleSceneTest::SetUp();
        // The log is static and outlives the fixture, so entries of an earlier test would
        // otherwise be counted here.
        CollisionLog().clear();
    }

    // A world-colliding system above the floor whose particles fall through it.
    ParticleSystem& MakeFallingSystem(const char* name, int quality = CollisionModule::kHigh)
    {
        ParticleSystem& system = MakeSystem(name);
        // At speed 3 a particle covers 3 / 30 = 0.1 in one frame, twice this height, so it crosses
        // the floor in its first frame.
        system.GetGameObject().GetTransform().SetPosition(Vector3f(0, 0.05f, 0));
        // The recorder sits on the system's own object to log the system's half of each message
        // pair.
        system.GetGameObject().AddComponentInternal(&Produce<CollisionRecorder>());
        system.GetShapeModule().SetEnabled(false);
        InitialModule& initial = system.GetInitialModule();
        initial.startSpeed.scalar = 3.0f;
        initial.startSpeed.Rebuild();
        // Emitted along the transform's z, turned to fall straight down.
        system.GetGameObject().GetTransform().SetRotation(
            AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.5707964f));
        system.GetSettings().moveWithTransform = false;
        CollisionModule& collision = system.GetCollisionModule();
        collision.SetEnabled(true);
        collision.type = CollisionModule::kWorld;
        collision.quality = quality;
        collision.collisionMessages = true;
        return system;
    }

    GameObject& MakeBody(const char* name)
    {
        GameObject& body = MakeObject(name, Listener::kNone);
        // Without a recorder the body's half of the pair would leave no entry.
        body.AddComponentInternal(&Produce<CollisionRecorder>());
        return body;
    }

    static int Count(const std::string& entry)
    {
        return int(std::count(CollisionLog().begin(), CollisionLog().end(), entry));
    }
};

TEST_F(ParticleCollisionTest, APlaneMirrorsTheVelocityAndKeepsItsLength)
{
    ParticleSystem& system = MakeSystem("fx");
    Transform& floor = MakeObject("floor", Listener::kNone).GetTransform();
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.planes[0] = &floor;
    // The module is driven by hand here instead of through a frame, so the planes must be prepared
    // before Update.
    collision.PreparePlanes(system.GetState());

    ParticleBuffer& particles = system.GetParticles();
    particles.Resize(1);
    // Size 1 means radius 0.5, so at height 0.2 the particle already overlaps the plane. It has to
    // come out at 0.5 with y velocity turned from -2 to 2 and the other two components unchanged.
    particles.position[0] = Vector3f(0.0f, 0.2f, 0.0f);
    particles.velocity[0] = Vector3f(1.0f, -2.0f, 0.5f);
    particles.animatedVelocity[0] = Vector3f(0, 0, 0);
    particles.size[0] = 1.0f;
    // Nothing was emitted, so the channels are filled by hand. A lifetime of 10 leaves room for an
    // energy loss to show.
    particles.lifetimePercent[0] = 10.0f;
    particles.invStartLifetime[0] = 1.0f;
    collision.Update(system, particles, 0, kFrame);

    ASSERT_EQ(particles.Count(), 1u);
    EXPECT_NEAR(particles.velocity[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(particles.velocity[0].y, 2.0f, 1e-6f);
    EXPECT_NEAR(particles.velocity[0].z, 0.5f, 1e-6f);
    EXPECT_NEAR(Magnitude(particles.velocity[0]), Magnitude(Vector3f(1.0f, -2.0f, 0.5f)), 1e-6f);
    EXPECT_GE(particles.position[0].y, 0.5f - 1e-5f) << "moved out to its radius in front of the plane";
    EXPECT_EQ(particles.lifetimePercent[0], 10.0f) << "no energy loss by default";
}

TEST_F(ParticleCollisionTest, MediumQualitySystemsShareTheFramesRayBudget)
{
    FloorRaycast world;
    ParticleSystem* systems[3] = {&MakeFallingSystem("a", CollisionModule::kMedium),
                                  &MakeFallingSystem("b", CollisionModule::kMedium),
                                  &MakeFallingSystem("c", CollisionModule::kMedium)};
    const int counts[3] = {50, 10, 80};
    for (int i = 0; i < 3; ++i)
    {
        // Ten seconds at speed 3 cover 30 units, far less than the height of 100 set below, so the
        // particles live on and do not hit.
        systems[i]->GetInitialModule().startLifetime.scalar = 10.0f;
        systems[i]->GetInitialModule().startLifetime.Rebuild();
        systems[i]->GetGameObject().GetTransform().SetPosition(
            Vector3f(0, 100.0f, 0)); // nothing reaches the floor
        systems[i]->Emit(counts[i]);
    }
    // The budget is a shared setting reached by reference and has to be set before it is
    // distributed.
    SteppedRaycastBudget() = 100;
    GetParticleSystemManagerPtr()->DistributeRaycastBudget();
    EXPECT_EQ(systems[0]->m_RaycastBudget, 50);
    EXPECT_EQ(systems[1]->m_RaycastBudget, 10);
    // The first two get all they ask for, 50 + 10, and the third gets the remaining 40 of 100
    // although it has 80 particles.
    EXPECT_EQ(systems[2]->m_RaycastBudget, 40);

    world.rayCounts.clear();
    Frame(kFrame);
    std::vector<int> rays = world.rayCounts;
    // Sorted because the order in which the systems query is not part of the check.
    std::sort(rays.begin(), rays.end());
    EXPECT_EQ(rays, (std::vector<int>{10, 40, 50})) << "one batched query per system, within its budget";
}

TEST_F(ParticleCollisionTest, LowQualityQueriesTheWorldEveryFifthFrame)
{
    FloorRaycast world;
    ParticleSystem& system = MakeFallingSystem("a", CollisionModule::kLow);
    system.GetInitialModule().startLifetime.scalar = 100.0f;
    system.GetInitialModule().startLifetime.Rebuild();
    system.GetGameObject().GetTransform().SetPosition(Vector3f(0, 100.0f, 0));
    system.Emit(20);
    // 20 particles lie well within 100 rays, so the budget cannot be what limits the queries.
    SteppedRaycastBudget() = 100;
    world.rayCounts.clear();
    Frames(15, kFrame);
    int queries = 0;
    for (int count : world.rayCounts)
        queries += count > 0 ? 1 : 0;
    // 15 frames / 5 = 3 queries that carry rays.
    EXPECT_EQ(queries, 3);
}

TEST_F(ParticleCollisionTest, AWorldHitSendsOnePairPerBodyPerFrame)
{
    FloorRaycast world;
    GameObject& floor = MakeBody("floor");
    world.bodyInstanceID = floor.GetTransform().GetInstanceID();
    ParticleSystem& system = MakeFallingSystem("fx");
    system.Emit(12);
    Frame(kFrame);
    EXPECT_EQ(Count("fx <- floor"), 1) << "twelve hits on one body make one message";
    EXPECT_EQ(Count("floor <- fx"), 1) << "the body hears of it too";
    // The total also rules out entries under any other pair of names.
    EXPECT_EQ(CollisionLog().size(), 2u);
    ASSERT_GT(system.GetParticleCount(), 0u);
    EXPECT_GT(system.GetParticles().velocity[0].y, 0.0f) << "the particles bounced";
}

TEST_F(ParticleCollisionTest, AHandlerThatDeactivatesItsSystemDoesNotCostOthersTheirMessages)
{
    FloorRaycast world;
    GameObject& floor = MakeBody("floor");
    world.bodyInstanceID = floor.GetTransform().GetInstanceID();
    ParticleSystem& first = MakeFallingSystem("self-deactivating");
    ParticleSystem& second = MakeFallingSystem("second");
    ParticleSystem& third = MakeFallingSystem("third");
    for (ParticleSystem* system : {&first, &second, &third})
        system->Emit(4);
    // The leaver has to be at index 0 with others behind it. When it deactivates, another system
    // is moved into slot 0, and a loop that simply went on to index 1 would pass over that one.
    ASSERT_EQ(first.m_ManagerIndex, 0);
    Frame(kFrame);
    EXPECT_EQ(Count("self-deactivating <- floor"), 1);
    EXPECT_EQ(Count("second <- floor"), 1);
    EXPECT_EQ(Count("third <- floor"), 1) << "the system moved into the leaver's place is still served";
    // Deactivating took the system off the manager's list, which -1 marks.
    EXPECT_EQ(first.m_ManagerIndex, -1);
    (void)second;
    (void)third;
}
TEST_F(ParticleCollisionTest, AHandlerMayDestroyOrRestartWhatTheMessageIsAbout)
{
    struct Case
    {
        const char* name;
        int bodyHears; // whether the body still gets its half of the pair
        bool systemLives;
    };
    // The system hears first and the body second. If the first handler destroys either side, the
    // second half is dropped; losing the renderer, stopping, clearing or playing leaves both
    // objects alive, so the body still hears.
    const Case cases[] = {
        {"destroys-itself", 0, false},       {"destroys-the-other", 0, true}, {"destroys-its-renderer", 1, true},
        {"stops", 1, true},                  {"clears", 1, true},             {"plays", 1, true},
    };
    FloorRaycast world;
    for (const Case& c : cases)
    {
        CollisionLog().clear();
        GameObject& floor = MakeBody("floor");
        world.bodyInstanceID = floor.GetTransform().GetInstanceID();
        // IDs are kept because the references may dangle once a handler has run. From then on both
        // objects are looked up by ID.
        const int32_t floorID = floor.GetInstanceID();
        ParticleSystem& system = MakeFallingSystem(c.name);
        std::string error;
        // Gives the "destroys-its-renderer" case something to destroy.
        AddComponent(system.GetGameObject(), ClassID::ParticleSystemRenderer, &error);
        const int32_t systemID = system.GetInstanceID();
        system.Emit(12);
        Frame(kFrame);
        // Counted before the three further frames, which could add entries of their own. The names
        // come from the case, since the system may be gone.
        EXPECT_EQ(Count(std::string(c.name) + " <- floor"), 1) << c.name;
        EXPECT_EQ(Count(std::string("floor <- ") + c.name), c.bodyHears) << c.name;
        EXPECT_EQ(FindLiveObject(systemID) != nullptr, c.systemLives) << c.name;
        // The frames after it run on whatever the handler left.
        Frames(3, kFrame);
        // A destroyed system must have left the manager's list, or later frames would update a
        // dead object.
        for (ParticleSystem* listed : GetParticleSystemManagerPtr()->GetSystems())
            EXPECT_NE(FindLiveObject(listed->GetInstanceID()), nullptr) << c.name;
        // Removes whatever the case left, so that the next one starts with its own system and
        // floor. A lookup that finds nothing yields null, and the cast passes null through.
        if (ParticleSystem* left = dynamic_cast<ParticleSystem*>(FindLiveObject(systemID)))
            DestroyObjectWithChecks(&left->GetGameObject());
        if (Object* body = FindLiveObject(floorID))
            DestroyObjectWithChecks(body);
    }
}
} // namespace
