/*
 * Runs the legacy collider against a flat floor and checks bounces, kills, collision messages, and
 * handlers that destroy or start emitters in the middle of a frame. FloorRaycast answers the scene
 * queries, and a CollisionRecorder on the floor and on each bouncing emitter writes the messages
 * it gets to CollisionLog. Particles are placed by hand where their motion has already taken them,
 * mostly just below the floor; Frame then lets the collider trace that motion back, cast a ray
 * along it and correct or remove the particle.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Particles/Legacy/LegacyParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The physics scene as a floor at y = 0 owned by one collider. Counts the rays.
class FloorRaycast : public IRaycast
{
public:
    FloorRaycast() { SetIRaycast(this); }
    ~FloorRaycast() override { SetIRaycast(nullptr); }

    int BatchIntersect(const dynamic_array<ParticleRay>&, dynamic_array<ParticleRayHit>&, uint32_t, bool, int,
                       QueryTriggerInteraction, bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction,
                 RaycastHit& hit) override
    {
        // Counted before any test, so rays that miss count too.
        ++rays;
        lastMask = layerMask;
        // Only a ray that starts on or above the floor and heads down can hit. Written as a
        // negated condition, it turns NaN away as well, since comparisons with NaN are false.
        if (!(ray.origin.y >= 0.0f && ray.direction.y < 0.0f))
            return false;
        // The direction has unit length, so this is a distance in world units: from y = 0.2 with a
        // direction y of -0.8 it is 0.25.
        const float distance = ray.origin.y / -ray.direction.y;
        if (distance > maxDistance)
            return false;
        hit = RaycastHit{};
        hit.point = ray.GetPoint(distance);
        // GetPoint may round to slightly off the floor; the exact 0 keeps the expected rest height
        // free of that error.
        hit.point.y = 0.0f;
        hit.normal = Vector3f(0, 1, 0);
        hit.distance = distance;
        // Messages find the floor's game object through this collider, as GetHitOwner answers null
        // here.
        hit.collider = floor;
        return true;
    }
    void RaycastAll(const Ray&, float, uint32_t, QueryTriggerInteraction, dynamic_array<RaycastHit>&) override
    {
    }
    GameObject* GetHitOwner(const RaycastHit&) override { return nullptr; }

    Collider* floor = nullptr;
    int rays = 0;
    uint32_t lastMask = 0;
};

// Static because the message handler has no access to the fixture. It lives for the whole process,
// so SetUp empties it.
std::vector<std::string>& CollisionLog()
{
    static std::vector<std::string> log;
    return log;
}

// Records "receiver <- other" for every "OnParticleCollision"; one on a game
// object named "destroys-itself", "destroys-next" or "starts-late" acts on it.
class CollisionRecorder : public Component
{
    ORVEX_DECLARE_CLASS(CollisionRecorder, Component, 247, false)
public:
    CollisionRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // The registered data type, GameObject, is what entitles Record to cast the message's
        // object to one.
        RegisterMessageHandler(kClassID, kOnParticleCollision, &Record, ClassID::GameObject);
    }
    // Targets for the handlers below; a test sets them before the frame in which the handler runs.
    static inline GameObject* s_Next = nullptr;
    static inline ParticleEmitter* s_Late = nullptr;

private:
    static void Record(Object* receiver, int, MessageData& data)
    {
        GameObject& own = static_cast<Component*>(receiver)->GetGameObject();
        const auto* other = static_cast<const GameObject*>(data.GetObject());
        // The entry is written before any branch acts, because the first one destroys the very
        // object whose name is being logged. Nothing after the branches touches it.
        CollisionLog().push_back(std::string(own.GetName()) + " <- " + other->GetName());
        const std::string name = own.GetName();
        if (name == "destroys-itself")
            DestroyObjectWithChecks(&own);
        else if (name == "destroys-next")
            DestroyObjectWithChecks(s_Next);
        else if (name == "starts-late")
            s_Late->SetEmit(true);
    }
};

class LegacyParticleColliderTest : public LegacyParticleTest
{
protected:
    void RegisterExtraClasses() override
    {
        LegacyParticleTest::RegisterExtraClasses();
        RegisterEngineClassOf<CollisionRecorder>();
        RegisterEngineClassOf<SphereCollider>();
    }
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        CollisionLog().clear();
        GameObject& floorObject = MakeObject("floor", Listener::kNone);
        floorObject.AddComponentInternal(&Produce<CollisionRecorder>());
        // Its shape plays no part, as FloorRaycast does the geometry; it only ties a hit to the
        // floor object.
        SphereCollider& collider = Produce<SphereCollider>();
        floorObject.AddComponentInternal(&collider);
        raycast.floor = &collider;
    }

    // An emitter at height `height` whose collider bounces its particles; the
    // test places the particles itself.
    TestEmitter& MakeBouncing(const char* name, float height)
    {
        TestEmitter& emitter = MakeEmitter(name, 0.0f, 10.0f);
        emitter.useWorldSpace = true;
        emitter.GetGameObject().GetTransform().SetPosition(Vector3f(0, height, 0));
        emitter.GetGameObject().AddComponentInternal(&Produce<CollisionRecorder>());
        // The field refers to the collider made last, so a test adjusts it right after this call,
        // before making another emitter.
        collider = &Produce<LegacyParticleCollider>();
        collider->bounceFactor = 1.0f;
        collider->sendCollisionMessage = true;
        // An arbitrary mask that a test can recognise when it arrives at the raycast.
        collider->collidesWith = 0x5;
        emitter.GetGameObject().AddComponentInternal(collider);
        // Switching emission on puts the emitter on the list that the frame walks; at a rate of 0
        // it adds no particles of its own.
        emitter.SetEmit(true);
        return emitter;
    }

    // The returned reference points into the emitter's array, so do not hold it across another
    // add, which may move the storage.
    static Particle& AddParticle(ParticleEmitter& emitter, Vector3f position, Vector3f velocity,
                                 float size = 0.2f)
    {
        Particle p{};
        p.position = position;
        p.velocity = velocity;
        p.size = size;
        p.energy = p.startEnergy = 10.0f;
        emitter.GetParticles().push_back(p);
        return emitter.GetParticles().back();
    }

    // As a member it is installed before SetUp and removed after TearDown.
    FloorRaycast raycast;
    LegacyParticleCollider* collider = nullptr;
};

TEST_F(LegacyParticleColliderTest, ABounceOfOneKeepsTheSpeedRestsOffTheSurfaceAndTellsBothSides)
{
    TestEmitter& emitter = MakeBouncing("emitter", 1.0f);
    collider->collisionEnergyLoss = 2.5f;
    // Moved to y = -0.2 this frame: its motion crossed the floor.
    AddParticle(emitter, Vector3f(0, -0.2f, 0), Vector3f(3, -4, 0), 0.2f);
    // Going back 0.1 s from (0, -0.2) at (3, -4) gives (-0.3, 0.2). The path crosses y = 0 half
    // way, at x = -0.15, and that is where the particle is put.
    Frame(0.1f);
    ASSERT_EQ(emitter.GetParticleCount(), 1u);
    const Particle& p = emitter.GetParticles()[0];
    EXPECT_EQ(p.velocity, Vector3f(3, 4, 0));
    // The particle rests 0.102 above the floor, a little over half its size, so that its next
    // motion starts clear of the surface.
    EXPECT_NEAR(p.position.y, 0.51f * 0.2f, 1e-7f);
    EXPECT_NEAR(p.position.x, -0.15f, 1e-6f);
    // The loss is taken once from the initial 10; no animator is attached that would age the
    // particle too.
    EXPECT_EQ(p.energy, 7.5f);
    EXPECT_EQ(raycast.lastMask, 0x5u);
    // The emitter's side hears of the collision first, then the collider's.
    EXPECT_EQ(CollisionLog(), (std::vector<std::string>{"emitter <- floor", "floor <- emitter"}));
    // Bounds follow the corrected position, not the one below the floor.
    EXPECT_EQ(emitter.GetState().boundsMax.y, p.position.y);
}

TEST_F(LegacyParticleColliderTest, ACollisionKillsByEnergyOrSpeedOnlyWhenAskedTo)
{
    // Incoming speed is 5, so a factor of 0.5 leaves 2.5. The first row shows that a speed of 0 is
    // not below a limit of 0, the last that an energy of exactly 0 kills.
    const struct
    {
        float bounceFactor;
        float minKillVelocity;
        float energyLoss;
        bool survives;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, true}, // stopped dead, yet no speed limit
        {0.5f, 2.4f, 0.0f, true}, // 2.5 a second after the bounce
        {0.5f, 2.6f, 0.0f, false},
        {1.0f, 0.0f, 10.0f, false}, // the collision takes all its energy
    };
    for (const auto& c : cases)
    {
        TestEmitter& emitter = MakeBouncing("emitter", 1.0f);
        collider->bounceFactor = c.bounceFactor;
        collider->minKillVelocity = c.minKillVelocity;
        collider->collisionEnergyLoss = c.energyLoss;
        collider->sendCollisionMessage = false;
        AddParticle(emitter, Vector3f(0, -0.2f, 0), Vector3f(3, -4, 0));
        AddParticle(emitter, Vector3f(5, 5, 5), Vector3f(0, 1, 0)); // never near the floor
        Frame(0.1f);
        EXPECT_EQ(emitter.GetParticleCount(), c.survives ? 2u : 1u)
            << c.bounceFactor << " " << c.minKillVelocity;
        // The far particle took the dead one's slot and was examined in it.
        EXPECT_EQ(emitter.GetParticles()[c.survives ? 1 : 0].position, Vector3f(5, 5, 5));
        // Earlier emitters stay in the scene, so each is taken out of the frame before the next
        // case runs.
        emitter.SetEmit(false);
        emitter.GetGameObject().Deactivate(kNormalDeactivate);
    }
    EXPECT_TRUE(CollisionLog().empty());
}

TEST_F(LegacyParticleColliderTest, AStillParticleCastsNoRayAndWithoutSceneQueriesNothingChanges)
{
    TestEmitter& emitter = MakeBouncing("emitter", 1.0f);
    AddParticle(emitter, Vector3f(0, -0.2f, 0), Vector3f());
    Frame(0.1f);
    // Without velocity there is no path to trace, even for a particle below the floor.
    EXPECT_EQ(raycast.rays, 0);

    AddParticle(emitter, Vector3f(0, -0.2f, 0), Vector3f(0, -4, 0));
    SetIRaycast(nullptr);
    Frame(0.1f);
    SetIRaycast(&raycast);
    // Index 1, because the still particle survived and keeps slot 0.
    EXPECT_EQ(emitter.GetParticles()[1].velocity, Vector3f(0, -4, 0));
    EXPECT_EQ(emitter.GetParticles()[1].position, Vector3f(0, -0.2f, 0));
    EXPECT_TRUE(CollisionLog().empty());
}

TEST_F(LegacyParticleColliderTest, ALocalSpaceEmitterCastsInTheWorldAndKeepsItsParticlesLocal)
{
    TestEmitter& emitter = MakeBouncing("emitter", 5.0f);
    emitter.useWorldSpace = false;
    // Half a turn about x: local +y points down, so local y 5.2 is world -0.2.
    emitter.GetGameObject().GetTransform().SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f));
    AddParticle(emitter, Vector3f(0, 5.2f, 0), Vector3f(0, 4, 0), 0.2f);
    Frame(0.1f);
    ASSERT_EQ(emitter.GetParticleCount(), 1u);
    const Particle& p = emitter.GetParticles()[0];
    // Local 4 is world -4, bounces to world 4 and is stored as local -4. The rest height of 0.102
    // in the world is 5 - 0.102 = 4.898 locally. The tolerance covers the rounding of the half
    // turn.
    EXPECT_NEAR(p.velocity.y, -4.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, 5.0f - 0.51f * 0.2f, 1e-5f);
}

// "OnParticleCollision" handlers run inside the frame's walk of the emitters
// and inside one emitter's walk of its particles.
TEST_F(LegacyParticleColliderTest, HandlersThatDestroyOrStartEmittersLeaveTheFrameWalkingOnlyLiveListedOnes)
{
    // Two particles, yet the log holds one message: destroying the emitter ends the walk of its
    // particles and also drops the floor's message.
    TestEmitter& destroysItself = MakeBouncing("destroys-itself", 1.0f);
    AddParticle(destroysItself, Vector3f(0, -0.2f, 0), Vector3f(0, -4, 0));
    AddParticle(destroysItself, Vector3f(1, -0.2f, 0), Vector3f(0, -4, 0));
    TestEmitter& destroysNext = MakeBouncing("destroys-next", 1.0f);
    AddParticle(destroysNext, Vector3f(0, -0.2f, 0), Vector3f(0, -4, 0));
    // Created after the emitter whose handler destroys it, hence later in the walk and not yet
    // updated when it goes.
    TestEmitter& next = MakeBouncing("next", 1.0f);
    AddParticle(next, Vector3f(0, -0.2f, 0), Vector3f(0, -4, 0));
    CollisionRecorder::s_Next = &next.GetGameObject();
    TestEmitter& startsLate = MakeBouncing("starts-late", 1.0f);
    AddParticle(startsLate, Vector3f(0, -0.2f, 0), Vector3f(0, -4, 0));
    // Not emitting yet, so it is on no list until the handler calls SetEmit.
    TestEmitter& late = MakeEmitter("late", 40.0f, 2.0f);
    CollisionRecorder::s_Late = &late;

    Frame(0.1f);
    // The first stops at its first message; the destroyed one is skipped;
    // the one started during the walk waits for the next frame.
    EXPECT_EQ(CollisionLog(), (std::vector<std::string>{"destroys-itself <- floor", "destroys-next <- floor",
                                                        "floor <- destroys-next", "starts-late <- floor",
                                                        "floor <- starts-late"}));
    EXPECT_TRUE(late.IsListed());
    EXPECT_EQ(late.GetParticleCount(), 0u);
    Frame(0.1f);
    // The first frame that reaches it emits 40 * 0.1 = 4 particles.
    EXPECT_EQ(late.GetParticleCount(), 4u);
}
} // namespace
