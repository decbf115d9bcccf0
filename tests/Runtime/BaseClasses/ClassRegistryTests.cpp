/*
 * Checks the table of registered classes: derivation answers, lookups by id and name, factories,
 * collection of derived classes, and the callbacks given at registration. Derivation is tested
 * twice, with hand-picked pairs and by comparing every pair of the table with a walk along the
 * records' base pointers. The callback tests share one order list, which they clear before
 * registering, and tell the callbacks apart by the number each one appends.
 */
#include "ObjectTestSupport.h"

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

using ::testing::ElementsAre;

namespace
{
using ClassRegistry = ObjectTablesTest;

// Adds a parameter to the table fixture: the derived id, the base id and the expected answer, in
// that order.
class ClassDerivation : public ObjectTablesTest,
                        public ::testing::WithParamInterface<std::tuple<int32_t, int32_t, bool>>
{
};

TEST_P(ClassDerivation, AnswersFromTheTable)
{
    const auto [derived, base, expected] = GetParam();
    EXPECT_EQ(IsClassDerivedFrom(derived, base), expected);
}

// The pairs cover direct and indirect bases, the reversed direction, siblings, a class from
// another branch, and ids that are unregistered or out of range. The last two kinds must give
// false even when both ids are equal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ClassDerivation,
    ::testing::Values(std::make_tuple(ClassID::NamedObject, ClassID::EditorExtension, true),
                      std::make_tuple(ClassID::NamedObject, ClassID::Object, true),
                      std::make_tuple(ClassID::EditorExtension, ClassID::NamedObject, false),
                      std::make_tuple(ClassID::GlobalGameManager, ClassID::GameManager, true),
                      std::make_tuple(ClassID::LevelGameManager, ClassID::GlobalGameManager, false),
                      std::make_tuple(ClassID::GameManager, ClassID::EditorExtension, false),
                      std::make_tuple(TestGlobalManager::kClassID, ClassID::GlobalGameManager, true),
                      std::make_tuple(TestGlobalManager::kClassID, ClassID::Object, true),
                      std::make_tuple(TestLevelManager::kClassID, ClassID::GlobalGameManager, false),
                      std::make_tuple(TestTrackedObject::kClassID, ClassID::EditorExtension, true),
                      // A class without record: its whole row is empty, its own bit too.
                      std::make_tuple(7, 7, false), std::make_tuple(7, ClassID::Object, false),
                      std::make_tuple(ClassID::Object, 7, false),
                      // Outside the table.
                      std::make_tuple(kNoClassID, ClassID::Object, false),
                      std::make_tuple(ClassID::Object, kNoClassID, false),
                      std::make_tuple(kClassIDTableWidth, ClassID::Object, false),
                      std::make_tuple(5000, 5000, false)));

// Every pair of the table against a walk of the records' base chain.
TEST_F(ClassRegistry, TableMatchesTheBaseChainOfEveryRegisteredPair)
{
    int registered = 0;
    for (int32_t derived = 0; derived < kClassIDTableWidth; ++derived)
    {
        // Null for an id without a class. The walk below then makes no step, so the expected
        // answer is false for each base, the id itself included.
        const ClassRTTI* record = ClassIDToRTTI(derived);
        EXPECT_EQ(IsClassRegistered(derived), record != nullptr) << derived;
        registered += record != nullptr;
        for (int32_t base = 0; base < kClassIDTableWidth; ++base)
        {
            bool inChain = false;
            // The walk starts at the record itself, so a registered class counts as derived from
            // itself.
            for (const ClassRTTI* r = record; r != nullptr; r = r->base)
                inChain |= r->classID == base;
            ASSERT_EQ(IsClassDerivedFrom(derived, base), inChain) << derived << " from " << base;
        }
    }
    // The classes of the object base and the tests' own, at least; other
    // modules add theirs to the same list.
    EXPECT_GE(registered, 9);
}

TEST_F(ClassRegistry, LooksClassesUpByIdAndExactName)
{
    // Name, id and base id. Object has no base, which GetBaseClassID reports as 0, the same answer
    // it gives for the unregistered id 7 below.
    const std::vector<std::tuple<const char*, int32_t, int32_t>> classes = {
        {"Object", ClassID::Object, 0},
        {"EditorExtension", ClassID::EditorExtension, ClassID::Object},
        {"NamedObject", ClassID::NamedObject, ClassID::EditorExtension},
        {"GameManager", ClassID::GameManager, ClassID::Object},
        {"GlobalGameManager", ClassID::GlobalGameManager, ClassID::GameManager},
        {"LevelGameManager", ClassID::LevelGameManager, ClassID::GameManager},
        {"TestLevelManager", TestLevelManager::kClassID, ClassID::LevelGameManager},
    };
    for (const auto& [name, classID, baseID] : classes)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ClassNameToClassID(name), classID);
        EXPECT_EQ(ClassNameToClassID(EngineString(name)), classID);
        EXPECT_STREQ(ClassIDToName(classID), name);
        EXPECT_EQ(GetBaseClassID(classID), baseID);
    }
    // Near misses in case and a trailing space: the lookup must compare the whole name exactly.
    for (const char* unknown : {"gameManager", "GAMEMANAGER", "GameManager ", "", "NoSuchClass"})
        EXPECT_EQ(ClassNameToClassID(unknown), kNoClassID) << unknown;
    // The explicit length of 12 keeps the embedded null: 6 characters, the null, then 5 more. A
    // comparison that stopped at the null would take this for "Object".
    EXPECT_EQ(ClassNameToClassID(EngineString("Object\0Extra", 12)), kNoClassID);
    EXPECT_STREQ(ClassIDToName(7), "");
    EXPECT_EQ(ClassIDToRTTI(7), nullptr);
    EXPECT_EQ(GetBaseClassID(7), 0);
}

TEST_F(ClassRegistry, RecordsCarryFactoriesOnlyForConcreteClasses)
{
    // Object has no factory at all, while the abstract classes below have one that returns null.
    // Code that creates by id has to handle both cases.
    EXPECT_EQ(ClassIDToRTTI(ClassID::Object)->factory, nullptr);
    for (int32_t abstractID :
         {ClassID::NamedObject, ClassID::GameManager, ClassID::GlobalGameManager, ClassID::LevelGameManager})
    {
        const ClassRTTI* record = ClassIDToRTTI(abstractID);
        EXPECT_TRUE(record->isAbstract) << abstractID;
        EXPECT_EQ(record->factory(kMemBaseObject, kCreateObjectDefault), nullptr) << abstractID;
    }
    EXPECT_FALSE(ClassIDToRTTI(ClassID::EditorExtension)->isAbstract);
}

TEST_F(ClassRegistry, CollectsDerivedClassesInIdOrder)
{
    // Exactly the registered classes that derive from the base (concrete ones
    // only when asked), in ascending id order; other modules' classes count too.
    const auto expectedFor = [](int32_t base, bool onlyConcrete)
    {
        std::vector<int32_t> expected;
        for (int32_t classID = 0; classID < kClassIDTableWidth; ++classID)
        {
            const ClassRTTI* record = ClassIDToRTTI(classID);
            // The base itself passes this test when it is registered, and it is dropped only if
            // concrete classes are asked for and it is abstract.
            if (record != nullptr && IsClassDerivedFrom(classID, base) &&
                !(onlyConcrete && record->isAbstract))
                expected.push_back(classID);
        }
        return expected;
    };
    dynamic_array<int32_t> all;
    CollectDerivedClassIDs(ClassID::GameManager, all, false);
    EXPECT_EQ(std::vector<int32_t>(all.begin(), all.end()), expectedFor(ClassID::GameManager, false));
    // The expected list above is built with IsClassDerivedFrom, so a fault there could empty both
    // sides alike. Naming known classes rules that out; order does not matter here, since the
    // comparison above already checked it.
    EXPECT_THAT(std::vector<int32_t>(all.begin(), all.end()),
                ::testing::IsSupersetOf(std::vector<int32_t>{
                    ClassID::LevelGameManager, ClassID::GlobalGameManager, ClassID::GameManager,
                    TestGlobalManager::kClassID, TestLevelManager::kClassID}));

    dynamic_array<int32_t> concrete;
    CollectDerivedClassIDs(ClassID::Object, concrete, true);
    EXPECT_EQ(std::vector<int32_t>(concrete.begin(), concrete.end()), expectedFor(ClassID::Object, true));
    EXPECT_THAT(std::vector<int32_t>(concrete.begin(), concrete.end()),
                ::testing::IsSupersetOf(
                    std::vector<int32_t>{ClassID::EditorExtension, TestGlobalManager::kClassID,
                                         TestLevelManager::kClassID, TestTrackedObject::kClassID}));
    EXPECT_THAT(std::vector<int32_t>(concrete.begin(), concrete.end()),
                ::testing::Not(::testing::Contains(ClassID::GameManager)));
}

// One list for all instances of RecordCallback. It outlives a single test, so each test that uses
// it clears it first.
std::vector<int>& CallbackOrder()
{
    static std::vector<int> order;
    return order;
}

// The callbacks take no arguments, so the tag is a template parameter: each number yields a
// function of its own that can tell the list which one ran.
template <int kTag>
void RecordCallback()
{
    CallbackOrder().push_back(kTag);
}

TEST_F(ClassRegistry, SecondRegistrationOfAnIdIsReportedAndWins)
{
    LogCapture log;
    CallbackOrder().clear();
    // The last three arguments are the init, post-init and cleanup callbacks. Both registrations
    // use id 250 with different tags, so the list shows which entry survived.
    RegisterEngineClass(250, nullptr, &RecordCallback<1>, nullptr, nullptr);
    RegisterEngineClass(250, nullptr, &RecordCallback<2>, nullptr, nullptr);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("ClassID: 250 is already registered. ClassID's have to be unique"));
    RunClassInitCallbacks();
    EXPECT_THAT(CallbackOrder(), ElementsAre(2));
}

TEST_F(ClassRegistry, CallbacksRunInAscendingIdOrderPerKind)
{
    CallbackOrder().clear();
    // Tags mark the kind: the id for init, its negative for post-init, the id plus 1000 for
    // cleanup. The ids are registered as 260, 240, 250, so ascending order cannot come from
    // registration order, and the null callbacks must be skipped.
    RegisterEngineClass(260, nullptr, &RecordCallback<260>, &RecordCallback<-260>, &RecordCallback<1260>);
    RegisterEngineClass(240, nullptr, &RecordCallback<240>, nullptr, &RecordCallback<1240>);
    RegisterEngineClass(250, nullptr, nullptr, &RecordCallback<-250>, nullptr);
    RunClassInitCallbacks();
    RunClassPostInitCallbacks();
    RunClassCleanupCallbacks();
    EXPECT_THAT(CallbackOrder(), ElementsAre(240, 260, -250, -260, 1240, 1260));
    // The cleanup run dropped the entries: nothing runs again.
    RunClassInitCallbacks();
    EXPECT_EQ(CallbackOrder().size(), 6u);
}

// A plain TEST without the fixture, so no table is set up for it. Each lookup has to give its
// not-found answer instead of reading a missing table.
TEST(ClassRegistryBeforeStartUp, DerivationTestsAreFalseBeforeTheTableExists)
{
    EXPECT_FALSE(IsClassDerivedFrom(ClassID::Object, ClassID::Object));
    EXPECT_EQ(ClassIDToRTTI(ClassID::Object), nullptr);
    EXPECT_EQ(ClassNameToClassID("Object"), kNoClassID);
}
} // namespace
