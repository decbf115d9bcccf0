/*
 * Checks how the script manager maps native class ids to script classes and back, how it finds
 * classes across an ordered list of assemblies, and what failed lookups log. The manager's awake
 * builds the records that the lookups read, so each test picks its assembly list and awakes the
 * manager before asking; a changed list takes effect with the next awake. Where messages are
 * judged, the log capture is opened right before the step in question, so that earlier steps do
 * not add to it.
 */
#include "BridgeTestClasses.h"

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Mono/ScriptingAPI.h"

namespace
{

using MonoManagerTest = BridgeTest;

TEST_F(MonoManagerTest, TakesItsManagerSlotAndClassID)
{
    EXPECT_EQ(GetMonoManager(), m_Manager);
    // The literal pins the number itself; comparing with ClassID::MonoManager would not notice a
    // renumbering.
    EXPECT_EQ(m_Manager->GetClassID(), 116);
    EXPECT_EQ(GetBaseClassID(ClassID::MonoManager), ClassID::GlobalGameManager);
    EXPECT_STREQ(m_Manager->GetName(), "MonoManager");
}

TEST_F(MonoManagerTest, FixedPairsMapScriptClassesWithoutNativeClass)
{
    Awake({"OrvexEngine.dll"});
    struct Case
    {
        const brisol::Class* klass;
        int32_t classID;
    };
    // The first three classes belong to the core library, the two collision classes to the engine
    // assembly. Only the latter depend on the assembly list, as the test without the engine
    // assembly shows.
    const Case cases[] = {
        {brisol::ClassOf<int32_t>(), 100000},
        {brisol::ClassOf<bool>(), 100001},
        {brisol::ClassOf<float>(), 100002},
        {BridgeScripts::Collision::StaticClass(), 100004},
        {BridgeScripts::Collision2D::StaticClass(), 100007},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(m_Manager->ClassIDForScriptingClass(entry.klass), entry.classID)
            << entry.klass->GetFullName();
}

TEST_F(MonoManagerTest, TheClassListHoldsOnlyClassesThatMatchedTheirOwnID)
{
    Awake({"OrvexEngine.dll"});
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(BridgeScripts::EngineObject::StaticClass()),
              ClassID::Object);
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(BridgeScripts::NamedEngineObject::StaticClass()),
              ClassID::NamedObject);
    // -1 is the answer for a class without an id, and null gets the same answer instead of being
    // an error.
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(brisol::ClassOf<double>()), -1);
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(nullptr), -1);

    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(205), BridgeScripts::NamedEngineObject::StaticClass());
    // Neither manager has a script class of its own, so both ids give the class of their base,
    // Object. The way back is not symmetric: that class answers with ClassID::Object, not with the
    // id of a manager.
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(ClassID::TagManager),
              BridgeScripts::EngineObject::StaticClass());
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(ClassID::MonoManager),
              BridgeScripts::EngineObject::StaticClass());
    // Past the highest registered class id.
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(4000), nullptr);
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(-1), nullptr);
}

TEST_F(MonoManagerTest, WithoutTheEngineAssemblyNothingIsMirroredAndTheMissingTypeIsLogged)
{
    Awake({});
    // Opened after the awake, so the list below holds only what the explicit rebuild logs.
    BridgeLogCapture log;
    m_Manager->RebuildClassIDToScriptingClass();
    // Comparing the whole list shows that the missing base type is reported once, without a line
    // for each class that depends on it.
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"Unable to find type [OrvexEngine.dll]OrvexEngine.Object"});
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(ClassID::NamedObject), nullptr);
    EXPECT_EQ(m_Manager->GetScriptingClassForClassID(ClassID::Object), nullptr);
    // The core library's pairs do not need the engine assembly.
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(brisol::ClassOf<int32_t>()), 100000);
    EXPECT_EQ(m_Manager->ClassIDForScriptingClass(BridgeScripts::Collision::StaticClass()), -1);
}

TEST_F(MonoManagerTest, ClassesAreFoundInTheCoreLibraryFirstThenInAssemblyOrder)
{
    Awake({"OrvexEngine.dll", "BilmPlugins.dll", "Bilm.dll"});
    // Both listed script assemblies have a Game.Shared, and the assembly named in the call does
    // not decide: the list order does. With BilmPlugins.dll ahead, asking for Bilm.dll still gives
    // SharedInFirst; after the swap below the answer is SharedInSecond.
    EXPECT_EQ(FindScriptingClassByName("Bilm.dll", "Game", "Shared"),
              BridgeScripts::SharedInFirst::StaticClass());
    // Int32 is found although a script assembly was named, because the core library is searched
    // ahead of the list.
    EXPECT_EQ(FindScriptingClassByName("Bilm.dll", "System", "Int32"), brisol::ClassOf<int32_t>());

    m_Manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll", "BilmPlugins.dll"});
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(FindScriptingClassByName("", "Game", "Shared"), BridgeScripts::SharedInSecond::StaticClass());
}

TEST_F(MonoManagerTest, AssemblyImagesAreNamedWithoutTheExtension)
{
    Awake({"OrvexEngine.dll", "", "Missing.dll", "Bilm.dll"});
    EXPECT_STREQ(ScriptingImageGetName(m_Manager->GetAssemblyImage(0)), "OrvexEngine");
    // Entries that give no image keep their place as null, so Bilm stays at index 3 instead of
    // moving up to 1.
    EXPECT_EQ(m_Manager->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(m_Manager->GetAssemblyImage(2), nullptr);
    EXPECT_STREQ(ScriptingImageGetName(m_Manager->GetAssemblyImage(3)), "Bilm");
    EXPECT_EQ(m_Manager->GetAssemblyIndexOfImage(m_Manager->GetAssemblyImage(3)), 3);
    // The core library has an image but is not an entry of the list, hence -1.
    EXPECT_EQ(m_Manager->GetAssemblyIndexOfImage(ScriptingGetCoreLibraryImage()), -1);
    // Slots 1 and 2 hold null, yet a null image must not match them: the answer is -1, not 1.
    EXPECT_EQ(m_Manager->GetAssemblyIndexOfImage(nullptr), -1);
    EXPECT_STREQ(ScriptingImageGetName(ScriptingAssemblyOpen("mscorlib.dll")), "mscorlib");
}

TEST_F(MonoManagerTest, RequiredLookupsLogOnceAndOptionalOnesStaySilent)
{
    Awake({"OrvexEngine.dll"});
    BridgeLogCapture log;
    // Optional and required lookups both return null on a miss; they differ only in the error
    // logged.
    EXPECT_EQ(GetScriptingClassOptional("OrvexEngine.dll", "OrvexEngine", "Nowhere"), nullptr);
    EXPECT_EQ(GetScriptingMethodOptional("OrvexEngine.dll", "OrvexEngine", "Object", "Nothing"), nullptr);
    EXPECT_TRUE(log.entries().empty());

    EXPECT_EQ(GetScriptingClassRequired("OrvexEngine.dll", "OrvexEngine", "Nowhere"), nullptr);
    EXPECT_EQ(GetScriptingMethodRequired("OrvexEngine.dll", "OrvexEngine", "Object", "Nothing"), nullptr);
    // One line for each failed call. The second names the method and its class, since Object
    // itself was found.
    ASSERT_EQ(log.messages(),
              (std::vector<std::string>{"Unable to find type [OrvexEngine.dll]OrvexEngine.Nowhere",
                                        "Unable to find method Nothing in "
                                        "[OrvexEngine.dll]OrvexEngine.Object"}));
    EXPECT_EQ(log.entries()[0].type, kLogTypeError);

    EXPECT_EQ(GetScriptingClassRequired("OrvexEngine.dll", "OrvexEngine", "Object"),
              BridgeScripts::EngineObject::StaticClass());
    EXPECT_NE(GetScriptingMethodRequired("mscorlib.dll", "System", "Exception", "get_Message"), nullptr);
    // Still the two errors from before: lookups that succeed log nothing.
    EXPECT_EQ(log.entries().size(), 2u);
}

// The callbacks are plain functions without a context argument, so they count in file-level
// variables, which the test resets before use.
int s_SetupRuns = 0;
int s_ReleaseRuns = 0;
void CountSetup()
{
    ++s_SetupRuns;
}
void CountRelease()
{
    ++s_ReleaseRuns;
}

TEST_F(MonoManagerTest, ModuleSetupRunsAtEveryAwakeAndReleaseOnlyWhenCleared)
{
    s_SetupRuns = 0;
    s_ReleaseRuns = 0;
    // Registered ahead of the awake, since it is the awake that runs the setup.
    RegisterScriptingModuleCallbacks(&CountSetup, &CountRelease);
    Awake({"OrvexEngine.dll"});
    EXPECT_EQ(s_SetupRuns, 1);
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(s_SetupRuns, 2);
    EXPECT_EQ(s_ReleaseRuns, 0) << "an awake rebuilds the records, it never releases them";

    // Clearing runs the release and then forgets the pair, which also keeps these counters from
    // being called by the awakes of later tests.
    ClearScriptingModuleCallbacks();
    EXPECT_EQ(s_ReleaseRuns, 1);
    ClearScriptingModuleCallbacks();
    EXPECT_EQ(s_ReleaseRuns, 1) << "a cleared list releases nothing twice";
}

TEST_F(MonoManagerTest, AnEngineAssemblyWithoutTheExceptionCatcherAwakesSilently)
{
    // Opened before the awake this time, because the awake's own messages are judged. The two
    // counts are compared with each other, not with a number: they are 0 and 0 if the table
    // already exists, 1 and 1 if it is built now. A report from the awake's own lookup would make
    // them differ.
    BridgeLogCapture log;
    Awake({"OrvexEngine.dll"});
    // The core-classes table requires the method and reports it whenever the
    // table is built during the awake, as it does a missing Application
    // method: the awake's own lookup adds nothing.
    EXPECT_EQ(log.Count("Unable to find method RegisterUECatcher in "
                        "[OrvexEngine.dll]OrvexEngine.UnhandledExceptionHandler"),
              log.Count("Unable to find method CallLogCallback in [OrvexEngine.dll]OrvexEngine.Application"));
}

} // namespace
