/*
 * Tests the record of engine classes and methods that native code looks up by name: what a build
 * fills in, what it logs for names it cannot find, and who sees the record while a build is
 * running. A small image of bound classes plays part of the engine assembly, so some lookups
 * succeed and others fail on purpose. Most tests drop the record and the setup callbacks first, so
 * the next GetCoreScriptingClasses call builds from nothing. The log callback is the way into the
 * middle of a build: the message about a missing type arrives while later entries are still empty.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

// A few classes of the engine assembly the core record names, in an image of
// their own so other tests of this program do not see them.
namespace CoreClassesTest
{

class Coroutine : public brisol::Object
{
    BRISOL_CLASS(Coroutine, brisol::Object)
};

class Camera : public brisol::Object
{
    BRISOL_CLASS(Camera, brisol::Object)
public:
    // Empty because the tests look the method up by name but do not call it.
    static void FireOnPreCull(brisol::Ref<brisol::Object>) {}
};

class WaitForSeconds : public brisol::Object
{
    BRISOL_CLASS(WaitForSeconds, brisol::Object)
};

// Everything of the stack-trace helpers but SetProjectFolder.
class StackTraceUtility : public brisol::Object
{
    BRISOL_CLASS(StackTraceUtility, brisol::Object)
public:
    static brisol::Ref<brisol::String> ExtractStackTrace() { return nullptr; }
    static brisol::Ref<brisol::String> PostprocessStacktrace(brisol::Ref<brisol::String> text, bool)
    {
        return text;
    }
};

// The image name is the one SetUp lists as CoreClassesFixture.dll, and the namespace is the one in
// the messages the tests expect, so both strings have to stay in step with them.
BRISOL_REGISTER(Coroutine, "CoreClassesFixture", "OrvexEngine")
void Coroutine::Bind(brisol::ClassBuilder<Coroutine>&) {}

BRISOL_REGISTER(WaitForSeconds, "CoreClassesFixture", "OrvexEngine")
void WaitForSeconds::Bind(brisol::ClassBuilder<WaitForSeconds>&) {}

BRISOL_REGISTER(Camera, "CoreClassesFixture", "OrvexEngine")
void Camera::Bind(brisol::ClassBuilder<Camera>& c)
{
    c.Method<&Camera::FireOnPreCull>("FireOnPreCull");
}

BRISOL_REGISTER(StackTraceUtility, "CoreClassesFixture", "OrvexEngine")
void StackTraceUtility::Bind(brisol::ClassBuilder<StackTraceUtility>& c)
{
    c.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    c.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
}

} // namespace CoreClassesTest

namespace
{

class CoreScriptingClassesTest : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // Drops the record and the callbacks an earlier test may have left before the assemblies
        // load, so a builder registered back then cannot run during this load.
        ReleaseCoreScriptingClasses();
        ClearScriptingModuleCallbacks();
        // The record asks for its types in OrvexEngine.dll, yet Coroutine and Camera, registered
        // in the second image, are still found.
        m_Manager->SetAssemblyNames({"OrvexEngine.dll", "CoreClassesFixture.dll"});
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        // The record points at classes of the loaded images, so it goes before the base fixture
        // takes its own state down.
        ReleaseCoreScriptingClasses();
        BridgeTest::TearDown();
    }

    // The record a first access builds from nothing.
    static const CoreScriptingClasses* BuildFresh()
    {
        // Both calls are needed: without a record the next access has to build one, and with the
        // callbacks cleared it registers its builder again, so later callback runs rebuild exactly
        // once.
        ReleaseCoreScriptingClasses();
        ClearScriptingModuleCallbacks();
        // The reader is a temporary that ends with this statement, so the pointer is good only
        // until the next rebuild or release.
        return &*GetCoreScriptingClasses();
    }
};

// Counts the messages that contain the text anywhere, so a bare name catches a complaint about a
// type as well as one about a method. That makes a count of 0 a strong check. A message with the
// text in it twice still counts once.
size_t CountMentioning(const BridgeLogCapture& log, const std::string& text)
{
    const std::vector<std::string> messages = log.messages();
    return static_cast<size_t>(std::count_if(messages.begin(), messages.end(),
                                             [&](const std::string& message)
                                             { return message.find(text) != std::string::npos; }));
}

TEST_F(CoreScriptingClassesTest, EntriesFoundInTheEngineAssemblyAreFilled)
{
    BridgeLogCapture log;
    const CoreScriptingClasses* record = BuildFresh();
    // Comparing class pointers rather than names shows that the entry is this very class, and not
    // the Coroutine that CoroutineTests.cpp puts in the Bilm image.
    EXPECT_EQ(record->coroutine, CoreClassesTest::Coroutine::StaticClass());
    EXPECT_EQ(record->camera, CoreClassesTest::Camera::StaticClass());
    EXPECT_EQ(record->object, BridgeScripts::EngineObject::StaticClass());
    EXPECT_EQ(record->orvexException, BridgeScripts::OrvexException::StaticClass());
    ASSERT_NE(record->cameraFireOnPreCull, nullptr);
    EXPECT_STREQ(ScriptingMethodGetName(record->cameraFireOnPreCull), "FireOnPreCull");
    ASSERT_NE(record->postprocessStacktrace, nullptr);
    // StackTraceUtility is found but binds no SetProjectFolder, so that one method entry is null
    // while its neighbour postprocessStacktrace is filled.
    EXPECT_EQ(record->setProjectFolder, nullptr);
    EXPECT_EQ(record->networkMessageInfo, nullptr);
}

TEST_F(CoreScriptingClassesTest, MissingRequiredEntriesAreLoggedOnceAndOptionalOnesNever)
{
    // The capture has to exist before the build, since the messages come while the entries are
    // being looked up.
    BridgeLogCapture log;
    BuildFresh();
    EXPECT_EQ(
        log.Count("Unable to find method SetProjectFolder in [OrvexEngine.dll]OrvexEngine.StackTraceUtility"),
        1u);
    EXPECT_EQ(log.Count("Unable to find type [OrvexEngine.dll]OrvexEngine.NetworkMessageInfo"), 1u);
    EXPECT_EQ(
        log.Count("Unable to find type [OrvexEngine.dll]OrvexEngine.SocialPlatforms.GameCenter.GcScoreData"),
        1u);
    EXPECT_EQ(log.Count("Unable to find method SetUser in "
                        "[OrvexEngine.dll]OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform"),
              1u);
    const char* const optional[] = {"OnDemandResourcesRequest",
                                    "WWW",
                                    "AndroidJNIHelper",
                                    "Vector3",
                                    "CommandBuffer",
                                    "OnAfterDeserialize",
                                    "OnBeforeSerialize"};
    for (const char* name : optional)
        EXPECT_EQ(CountMentioning(log, name), 0u) << name;
    // The other direction: a lookup that succeeds must not log anything.
    EXPECT_EQ(CountMentioning(log, "OrvexEngine.Coroutine"), 0u);
    EXPECT_EQ(CountMentioning(log, "FireOnPreCull"), 0u);
}

TEST_F(CoreScriptingClassesTest, TheFirstAccessBuildsOnceAndEachAwakeRebuilds)
{
    BridgeLogCapture log;
    const CoreScriptingClasses* first = BuildFresh();
    const CoreScriptingClasses* second = &*GetCoreScriptingClasses();
    EXPECT_EQ(first, second);
    const std::string missing = "Unable to find type [OrvexEngine.dll]OrvexEngine.NetworkMessageInfo";
    EXPECT_EQ(log.Count(missing), 1u);

    // The awake runs the module setup functions: the builder was registered
    // once, so one rebuild and one more message.
    FillCommonScriptingClasses(*m_Manager);
    // One message from the first build plus one from the rebuild makes 2; a builder registered a
    // second time by the repeated access would make it 3.
    EXPECT_EQ(log.Count(missing), 2u);
    EXPECT_EQ(GetCoreScriptingClasses()->coroutine, CoreClassesTest::Coroutine::StaticClass());
    EXPECT_EQ(GetCommonScriptingClasses().engineImage,
              ScriptingClassGetImage(BridgeScripts::EngineObject::StaticClass()));
}

TEST_F(CoreScriptingClassesTest, ARebuildFreesTheReplacedRecordOnceNoReaderHoldsIt)
{
    // Makes sure there is a record and a registered builder, so the next callback run has
    // something to replace.
    GetCoreScriptingClasses();
    RunScriptingModuleSetupCallbacks();
    EXPECT_EQ(GetRetiredCoreScriptingClassesCount(), 0) << "no reader: the replaced record is freed at once";

    {
        // Holds the first record through two rebuilds. The first rebuild retires it (count 1); the
        // second retires the record in between as well (count 2), although no reader kept that
        // one. An older reader thus holds back later records too.
        CoreScriptingClassesReader held = GetCoreScriptingClasses();
        RunScriptingModuleSetupCallbacks();
        EXPECT_EQ(GetRetiredCoreScriptingClassesCount(), 1);
        // The held record stays readable after the rebuild.
        EXPECT_EQ(held->coroutine, CoreClassesTest::Coroutine::StaticClass());
        EXPECT_NE(&*held, &*GetCoreScriptingClasses());
        RunScriptingModuleSetupCallbacks();
        EXPECT_EQ(GetRetiredCoreScriptingClassesCount(), 2);
        EXPECT_EQ(held->camera, CoreClassesTest::Camera::StaticClass());
    }
    // With the reader gone, this rebuild frees the two waiting records and the one it replaces, so
    // the count falls from 2 to 0.
    RunScriptingModuleSetupCallbacks();
    EXPECT_EQ(GetRetiredCoreScriptingClassesCount(), 0);
}

const CoreScriptingClasses* s_SeenDuringBuild = nullptr;
ScriptingClassPtr s_CoroutineSeenDuringBuild = nullptr;
// Starts as a value that is neither null nor a class, so the later check for null can pass only if
// the callback has stored an empty entry here. It is compared but not dereferenced.
ScriptingClassPtr s_WaitForSecondsSeenDuringBuild = reinterpret_cast<ScriptingClassPtr>(1);

// Runs on the building thread, inside the failed lookup, so it calls GetCoreScriptingClasses again
// before the outer call has returned. Waiting for the build to finish would hang here.
void ReadWhileBuilding(const std::string& message, const std::string&, LogType, bool)
{
    if (message != "Unable to find type [OrvexEngine.dll]OrvexEngine.NetworkMessageInfo")
        return;
    CoreScriptingClassesReader reader = GetCoreScriptingClasses();
    s_SeenDuringBuild = &*reader;
    s_CoroutineSeenDuringBuild = reader->coroutine;
    s_WaitForSecondsSeenDuringBuild = reader->waitForSeconds;
}

TEST_F(CoreScriptingClassesTest, AReaderDuringTheBuildGetsThePartlyFilledRecord)
{
    ReleaseCoreScriptingClasses();
    ClearScriptingModuleCallbacks();
    s_SeenDuringBuild = nullptr;
    GetGlobalCallbacks().logMessage.Register(&ReadWhileBuilding);
    const CoreScriptingClasses* built = &*GetCoreScriptingClasses();
    // The callback list is global, so the hook comes out right after the build; left in, it would
    // also run during later tests.
    GetGlobalCallbacks().logMessage.Unregister(&ReadWhileBuilding);

    EXPECT_EQ(s_SeenDuringBuild, built) << "no second build was started";
    // Coroutine comes before NetworkMessageInfo in the record; WaitForSeconds after it.
    EXPECT_EQ(s_CoroutineSeenDuringBuild, CoreClassesTest::Coroutine::StaticClass());
    EXPECT_EQ(s_WaitForSecondsSeenDuringBuild, nullptr);
    EXPECT_EQ(built->waitForSeconds, CoreClassesTest::WaitForSeconds::StaticClass());
}

// Another thread reading the record while this one is in the middle of a build.
// During a rebuild it must not wait for the build, so it is joined at once;
// during the first build it waits for it, so it is joined afterwards.
std::thread s_OtherReader;
bool s_JoinOtherReaderAtOnce = false;
ScriptingClassPtr s_WaitForSecondsSeenByOtherThread = nullptr;

void StartOtherReaderWhileBuilding(const std::string& message, const std::string&, LogType, bool)
{
    // The joinable check keeps the hook from starting a second thread while one is still to be
    // joined: assigning to a joinable std::thread ends the program.
    if (message != "Unable to find type [OrvexEngine.dll]OrvexEngine.NetworkMessageInfo" ||
        s_OtherReader.joinable())
        return;
    s_OtherReader =
        std::thread([] { s_WaitForSecondsSeenByOtherThread = GetCoreScriptingClasses()->waitForSeconds; });
    // Joining here during a first build would deadlock: the reader waits for the build, and the
    // build waits for this callback to return.
    if (s_JoinOtherReaderAtOnce)
        s_OtherReader.join();
}

TEST_F(CoreScriptingClassesTest, OtherThreadsNeverSeeAPartlyFilledRecord)
{
    struct Case
    {
        const char* name;
        bool fromNothing; // the first build, rather than an awake's rebuild
    };
    const Case cases[] = {{"rebuild", false}, {"first build", true}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        if (test.fromNothing)
        {
            ReleaseCoreScriptingClasses();
            ClearScriptingModuleCallbacks();
        }
        else
        {
            // A finished record must exist before the rebuild starts, because that is what the
            // other thread is to be given in the meantime.
            GetCoreScriptingClasses();
        }
        // Reset so the second case cannot pass on the value the first one left.
        s_WaitForSecondsSeenByOtherThread = nullptr;
        s_JoinOtherReaderAtOnce = !test.fromNothing;
        GetGlobalCallbacks().logMessage.Register(&StartOtherReaderWhileBuilding);
        if (test.fromNothing)
            GetCoreScriptingClasses();
        else
            RunScriptingModuleSetupCallbacks();
        GetGlobalCallbacks().logMessage.Unregister(&StartOtherReaderWhileBuilding);
        // Joins the reader of the first build; in the rebuild case the callback has already done
        // so. The join also makes the thread's write to the static visible to the check below.
        if (s_OtherReader.joinable())
            s_OtherReader.join();
        // The same answer comes from the old record in the rebuild and from the completed one in
        // the first build. Null would mean a partly filled record, as the entry comes after the
        // message that started the thread.
        EXPECT_EQ(s_WaitForSecondsSeenByOtherThread, CoreClassesTest::WaitForSeconds::StaticClass());
    }
}

} // namespace
