/*
 * Collects the ids reachable from a start object and compares them with the references the test
 * has set up. The start object itself belongs to the result. Strong references are followed,
 * including those in a list, while weak references and ids without a live object are not. Cycles
 * and very long chains have to end normally, and collecting must not alter the references it
 * reads.
 */
#include "Runtime/BaseClasses/CollectReferencedObjects.h"
#include "tests/Runtime/BaseClasses/ReferenceTestClasses.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
class CollectReferencedObjectsTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<ReferenceHolder>(); }

    std::set<int32_t> CollectFrom(Object& object)
    {
        std::set<int32_t> ids;
        CollectReferencedObjects(object, ids);
        return ids;
    }
};

TEST_F(CollectReferencedObjectsTest, ObjectsReferringToEachOtherAreCollectedOnceFromEither)
{
    ReferenceHolder* a = Make<ReferenceHolder>();
    ReferenceHolder* b = Make<ReferenceHolder>();
    a->strong = b;
    // Closes a cycle: a collector that did not remember visited objects would go round for ever.
    b->strong = a;
    EXPECT_THAT(CollectFrom(*a), UnorderedElementsAre(a->GetInstanceID(), b->GetInstanceID()));
    EXPECT_THAT(CollectFrom(*b), UnorderedElementsAre(a->GetInstanceID(), b->GetInstanceID()));
}

TEST_F(CollectReferencedObjectsTest, FollowsOnlyStrongReferencesAndLiveObjects)
{
    ReferenceHolder* start = Make<ReferenceHolder>();
    ReferenceHolder* weaklyHeld = Make<ReferenceHolder>();
    ReferenceHolder* inList = Make<ReferenceHolder>();
    ReferenceHolder* behindWeak = Make<ReferenceHolder>();
    start->weak = weaklyHeld;
    // Reachable through the weak reference alone, so neither the weakly held object nor the one
    // behind it may appear.
    weaklyHeld->strong = behindWeak;
    // The list's flag reaches its elements; an id of nothing is left out.
    start->strongList.push_back(PPtr<Object>(inList));
    start->strongList.push_back(PPtr<Object>(-4242));
    EXPECT_THAT(CollectFrom(*start), UnorderedElementsAre(start->GetInstanceID(), inList->GetInstanceID()));
}

TEST_F(CollectReferencedObjectsTest, ObjectWithOnlyWeakReferencesCollectsItself)
{
    ReferenceHolder* start = Make<ReferenceHolder>();
    ReferenceHolder* other = Make<ReferenceHolder>();
    start->weak = other;
    EXPECT_THAT(CollectFrom(*start), ElementsAre(start->GetInstanceID()));
}

TEST_F(CollectReferencedObjectsTest, LongChainIsCollectedWithoutDeepRecursion)
{
    // One nested call per link would need 100000 stack frames.
    constexpr int kLength = 100000;
    std::vector<ReferenceHolder*> chain;
    chain.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        chain.push_back(Make<ReferenceHolder>());
    // Stops one short of the end, so the last object refers to nothing and ends the chain.
    for (int i = 0; i + 1 < kLength; ++i)
        chain[i]->strong = chain[i + 1];
    const std::set<int32_t> ids = CollectFrom(*chain.front());
    EXPECT_EQ(ids.size(), static_cast<size_t>(kLength));
    EXPECT_EQ(ids.count(chain.back()->GetInstanceID()), 1u);
}

TEST_F(CollectReferencedObjectsTest, CollectorNeverRewritesReferences)
{
    ReferenceHolder* start = Make<ReferenceHolder>();
    // No object has this id. A pass that wrote resolved references back would replace it, for
    // instance with null.
    start->strong = PPtr<Object>(-4242);
    CollectFrom(*start);
    EXPECT_EQ(start->strong.GetInstanceID(), -4242);
}
} // namespace
