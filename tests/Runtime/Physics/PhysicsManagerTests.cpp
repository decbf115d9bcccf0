/*
 * Checks the physics manager's settings, their way into the kit scene, and how they are read from
 * stored data. Small record types with the manager's type string are written and read back into a
 * fresh PhysicsManager, which exercises clamping, refused values, short matrices and renamed
 * fields. Other tests cover the layer matrix and the pair filter that uses it, the ordering of
 * nested bodies, and the state of the scene after an unload.
 */
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/SimulationFilter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

namespace
{
using PhysicsManagerTest = PhysicsTest;

TEST_F(PhysicsManagerTest, AFreshManagerHoldsTheDefaultsAndPushesThemIntoTheScene)
{
    PhysicsManager& manager = *GetPhysicsManager();
    EXPECT_EQ(manager.GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(manager.GetBounceThreshold(), 2.0f);
    EXPECT_EQ(manager.GetSleepThreshold(), 0.005f);
    EXPECT_EQ(manager.GetDefaultContactOffset(), 0.01f);
    EXPECT_EQ(manager.GetSolverIterationCount(), 6);
    EXPECT_TRUE(manager.GetQueriesHitTriggers());
    EXPECT_FALSE(manager.GetEnableAdaptiveForce());
    // Each of the 32 layers has one mask with a bit per other layer; a set bit means the two
    // collide, so all ones is the default.
    for (int32_t a = 0; a < 32; ++a)
        EXPECT_EQ(manager.GetLayerCollisionMask(a), 0xFFFFFFFFu);

    ASSERT_NE(GetPhysicsScene(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->GetGravity().y, -9.81f);
    EXPECT_EQ(GetPhysicsScene()->GetBounceThresholdVelocity(), 2.0f);
    // Without a default material the kit's first material gets the kit's
    // own friction.
    ASSERT_NE(GetDefaultKitMaterial(), nullptr);
    EXPECT_EQ(GetDefaultKitMaterial()->GetStaticFriction(), 0.6f);
    EXPECT_EQ(GetDefaultKitMaterial()->GetRestitution(), 0.0f);
}

TEST_F(PhysicsManagerTest, LayersOutsideTheMatrixAreReportedAndCountAsColliding)
{
    LogCapture log;
    // False means "not ignored", so a layer out of range collides. Each bad call logs one message,
    // whichever of the two arguments is wrong.
    EXPECT_FALSE(m_Manager->GetIgnoreCollision(3, 32));
    EXPECT_FALSE(m_Manager->GetIgnoreCollision(-1, 0));
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "layer numbers must be between 0 and 31");

    m_Manager->IgnoreCollision(3, 8, true);
    EXPECT_TRUE(m_Manager->GetIgnoreCollision(3, 8));
    // The matrix is symmetric: ignoring 3 against 8 also has to clear the bit for 8 against 3.
    EXPECT_TRUE(m_Manager->GetIgnoreCollision(8, 3));
    EXPECT_FALSE(m_Manager->GetIgnoreCollision(3, 9));
}

// A stored game object may claim a layer above 31; its shapes carry it into
// the pair filter, which runs for every candidate pair inside the step.
TEST_F(PhysicsManagerTest, ThePairFilterLetsAShapeOfALayerOutsideTheMatrixCollideSilently)
{
    // Layers 0 and 8 ignore each other, so an outside layer wrongly treated as 0 would be
    // suppressed against layer 8 and fail the test.
    m_Manager->IgnoreCollision(0, 8, true);
    physicskit::FilterData outside;
    outside.word0 = 40;
    physicskit::FilterData ignoring;
    ignoring.word0 = 8;
    LogCapture log;
    uint32_t pairFlags = 0;
    EXPECT_EQ(PhysicsSimulationFilterShader(0, outside, 0, ignoring, pairFlags), physicskit::kFilterDefault);
    EXPECT_NE(pairFlags, 0u);
    // GetIgnoreCollision logs for such a layer, but the filter must not: it would repeat the
    // message for each candidate pair in each step.
    EXPECT_TRUE(log.TakeMessages().empty());

    physicskit::FilterData ground;
    // The ground shape keeps the default layer word 0, so this pair really is ignored. It proves
    // that the matrix is consulted and that the earlier result was not a blanket pass.
    EXPECT_EQ(PhysicsSimulationFilterShader(0, ground, 0, ignoring, pairFlags), physicskit::kFilterSuppress);
}

// Stored records the manager reads back through the setters' rules.
struct StoredManagerRecord
{
    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    PPtr<PhysicMaterial> m_DefaultMaterial;
    float m_BounceThreshold = 2.0f;
    float m_SleepThreshold = 0.005f;
    float m_DefaultContactOffset = 0.01f;
    int32_t m_SolverIterationCount = 6;
    bool m_QueriesHitTriggers = true;
    bool m_EnableAdaptiveForce = false;
    std::vector<uint32_t> m_LayerCollisionMatrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);

    // The type string matches the manager's, so the stored record can be read into a
    // PhysicsManager. Member names matter too, since TRANSFER stores each field under its name.
    static const char* GetTypeString() { return "PhysicsManager"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TRANSFER(m_Gravity);
        TRANSFER(m_DefaultMaterial);
        TRANSFER(m_BounceThreshold);
        TRANSFER(m_SleepThreshold);
        TRANSFER(m_DefaultContactOffset);
        TRANSFER(m_SolverIterationCount);
        TRANSFER(m_QueriesHitTriggers);
        TRANSFER(m_EnableAdaptiveForce);
        // The two bools take one byte each, so the stream is padded before the matrix that
        // follows.
        transfer.Align();
        TRANSFER(m_LayerCollisionMatrix);
    }
};

TEST_F(PhysicsManagerTest, StoredSolverCountsAreClampedAndABadContactOffsetIsRefused)
{
    const struct
    {
        // Counts are held within 1 to 100: 0 and -3 become 1, 500 becomes 100, and 12 passes
        // unchanged.
        int32_t stored, read;
    } cases[] = {{0, 1}, {500, 100}, {-3, 1}, {12, 12}};
    for (const auto& c : cases)
    {
        StoredManagerRecord stored;
        stored.m_SolverIterationCount = c.stored;
        PhysicsManager& manager = Produce<PhysicsManager>();
        SafeReadOlderRecord(stored, manager);
        EXPECT_EQ(manager.GetSolverIterationCount(), c.read) << c.stored;
    }

    LogCapture log;
    StoredManagerRecord stored;
    stored.m_DefaultContactOffset = 0.0f;
    PhysicsManager& manager = Produce<PhysicsManager>();
    SafeReadOlderRecord(stored, manager);
    // Unlike the solver count, a bad offset is not clamped. The stored 0.0 is dropped with a
    // message and the fresh manager's 0.01 stays.
    EXPECT_EQ(manager.GetDefaultContactOffset(), 0.01f);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"The default contact offset must be greater than zero"});
}

TEST_F(PhysicsManagerTest, AShortStoredMatrixLeavesTheMissingLayersColliding)
{
    StoredManagerRecord stored;
    // Only two of 32 rows are stored. The first, 0xFFFFFFFE, has bit 0 cleared, so layer 0 ignores
    // itself.
    stored.m_LayerCollisionMatrix = {0xFFFFFFFEu, 0xFFFFFFFFu};
    PhysicsManager& manager = Produce<PhysicsManager>();
    SafeReadOlderRecord(stored, manager);
    EXPECT_TRUE(manager.GetIgnoreCollision(0, 0));
    EXPECT_FALSE(manager.GetIgnoreCollision(31, 31));
    // Writing to rows 20 and 31, which the record did not hold, shows that the matrix was filled
    // up to full size after the read.
    manager.IgnoreCollision(20, 31, true);
    EXPECT_TRUE(manager.GetIgnoreCollision(31, 20));
    EXPECT_FALSE(manager.GetIgnoreCollision(30, 20));
}

// The first layout: the query flag had another name, the bounce threshold a
// misspelt one.
struct VersionOneManagerRecord
{
    // The misspelling must stay, because old data is matched by this name. Both values differ from
    // the defaults 2.0 and true, so the test passes only if they are really read.
    float m_BounceTreshold = 3.0f;
    bool m_RaycastsHitTriggers = false;

    static const char* GetTypeString() { return "PhysicsManager"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_BounceTreshold);
        TRANSFER(m_RaycastsHitTriggers);
    }
};

TEST_F(PhysicsManagerTest, AVersionOneRecordKeepsItsQueryFlagAndBounceThreshold)
{
    VersionOneManagerRecord stored;
    PhysicsManager& manager = Produce<PhysicsManager>();
    SafeReadOlderRecord(stored, manager);
    EXPECT_FALSE(manager.GetQueriesHitTriggers());
    EXPECT_EQ(manager.GetBounceThreshold(), 3.0f);
}

TEST_F(PhysicsManagerTest, TheStoredFormRoundTrips)
{
    m_Manager->SetGravity(Vector3f(1.0f, 2.0f, 3.0f));
    m_Manager->SetSolverIterationCount(9);
    m_Manager->IgnoreCollision(4, 5, true);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(*m_Manager, bytes);
    PhysicsManager& copy = Produce<PhysicsManager>();
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetGravity(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.GetSolverIterationCount(), 9);
    // Set as (4, 5) and asked as (5, 4), so both the stored matrix and its symmetry have to
    // survive the copy.
    EXPECT_TRUE(copy.GetIgnoreCollision(5, 4));
}

TEST_F(PhysicsManagerTest, ABodyNestedTooDeepIsOrderedAtTheLastDepth)
{
    LogCapture log;
    IntrusiveListNode<Rigidbody> node(nullptr);
    m_Manager->AddToRigidbodyOrder(70, node);
    // Depths run from 0 to 63, so 70 is put into the last list with a warning instead of indexing
    // past the end.
    EXPECT_EQ(m_Manager->GetRigidbodyOrder(63).First(), &node);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"});
    // A node belongs to one depth at a time: adding it at depth 2 takes it out of list 63, so
    // callers need not remove it first.
    m_Manager->AddToRigidbodyOrder(2, node);
    EXPECT_TRUE(m_Manager->GetRigidbodyOrder(63).IsEmpty());
    EXPECT_EQ(m_Manager->GetRigidbodyOrder(2).First(), &node);
}
} // namespace

namespace
{
TEST_F(PhysicsManagerTest, AnUnloadThatLeavesNoActorRebuildsTheSceneWithWorkingMaterials)
{
    PhysicMaterial& material = Produce<PhysicMaterial>();
    material.Reset();
    material.bounciness = 0.5f;
    // bounciness is written straight to the field, and awaking the material carries it over to the
    // kit material.
    material.AwakeFromLoad(kDidLoadFromDisk);
    // The callback is invoked by hand with no actor in the scene. Afterwards the scene must again
    // have the manager's gravity and event callback, and the material must still have a usable kit
    // material with its restitution of 0.5.
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Invoke();
    physicskit::Scene* after = GetPhysicsScene();
    ASSERT_NE(after, nullptr);
    ASSERT_NE(material.GetKitMaterial(), nullptr);
    EXPECT_FLOAT_EQ(material.GetKitMaterial()->GetRestitution(), 0.5f);
    EXPECT_EQ(after->GetSimulationEventCallback(), &m_Manager->GetEvents());
    EXPECT_EQ(after->GetGravity().y, -9.81f);
}
} // namespace
