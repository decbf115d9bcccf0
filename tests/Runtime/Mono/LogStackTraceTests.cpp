#include "BridgeTestClasses.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include "platform/brisol/RuntimeThread.h"

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The script library's stack-trace helpers, in an assembly only these tests load.
class StackTraceUtility : public brisol::Object
{
    BRISOL_CLASS(StackTraceUtility, brisol::Object)
public:
    static brisol::Ref<brisol::String> ExtractStackTrace()
    {
        return brisol::NewStringFromUTF8("Game.Player:Update()");
    }
    static void SetProjectFolder(brisol::Ref<brisol::String> folder)
    {
        ++s_ProjectFolderCalls;
        s_ProjectFolder = brisol::StringToUTF8(folder.Get());
    }
    static brisol::Ref<brisol::String> PostprocessStacktrace(brisol::Ref<brisol::String> text, bool)
    {
        return brisol::NewStringFromUTF8(("stripped:" + brisol::StringToUTF8(text.Get())).c_str());
    }

    static inline std::atomic<int> s_ProjectFolderCalls{0};
    static inline std::string s_ProjectFolder;
};

BRISOL_REGISTER(StackTraceUtility, "BridgeStackTraces", "OrvexEngine")
void StackTraceUtility::Bind(brisol::ClassBuilder<StackTraceUtility>& c)
{
    c.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    c.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    c.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
}

class LogStackTraceTest : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        Awake({"OrvexEngine.dll", "BridgeStackTraces.dll"});
        ResetScriptStackTraceProjectFolder();
        StackTraceUtility::s_ProjectFolderCalls = 0;
        StackTraceUtility::s_ProjectFolder.clear();
    }

    struct Traces
    {
        std::string stripped = "untouched";
        std::string full = "untouched";
    };
    static Traces Preprocess(int32_t mode)
    {
        Traces traces;
        std::string file = "Engine.cpp";
        int32_t line = 12;
        PreprocessLogStackTrace("message", &traces.stripped, &traces.full, 0, &file, &line, mode, 0);
        return traces;
    }
};

TEST_F(LogStackTraceTest, MessagesGetTheScriptStackAsTheirModeAsks)
{
    struct Case
    {
        int32_t mode;
        const char* full;
        const char* stripped;
    };
    const Case cases[] = {
        {kLogModeError, "Game.Player:Update()\n[Engine.cpp line 12]",
         "stripped:Game.Player:Update()\n[Engine.cpp line 12]"},
        {int32_t(kLogModeError) | kLogModeFlagFromScript, "Game.Player:Update()",
         "stripped:Game.Player:Update()"},
        {int32_t(kLogModeError) | kLogModeFlagNoStackTrace, "untouched", "untouched"},
    };
    for (const Case& entry : cases)
    {
        const Traces traces = Preprocess(entry.mode);
        EXPECT_EQ(traces.full, entry.full) << entry.mode;
        EXPECT_EQ(traces.stripped, entry.stripped) << entry.mode;
    }
}

TEST_F(LogStackTraceTest, AThreadThatIsNotAttachedGetsNoScriptStack)
{
    Traces traces;
    std::thread worker([&] { traces = Preprocess(kLogModeError); });
    worker.join();
    EXPECT_EQ(traces.full, "untouched");
    EXPECT_EQ(traces.stripped, "untouched");
}

TEST_F(LogStackTraceTest, TheProjectFolderIsSetOnceAtTheFirstPostprocessing)
{
    EXPECT_EQ(StackTraceUtility::s_ProjectFolderCalls, 0);
    std::string result;
    PostprocessScriptStackTrace("A:B()", result);
    EXPECT_EQ(result, "stripped:A:B()");
    Preprocess(kLogModeError);
    PostprocessScriptStackTrace("C:D()", result);
    EXPECT_EQ(StackTraceUtility::s_ProjectFolderCalls, 1);
    EXPECT_EQ(StackTraceUtility::s_ProjectFolder, "BRISOLTOBEIMPLEMENTED");
}

TEST_F(LogStackTraceTest, ThreadsPostprocessingTogetherSetTheProjectFolderOnce)
{
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index)
    {
        threads.emplace_back(
            [&start]
            {
                brisol::AttachCurrentThread();
                std::string result;
                start.arrive_and_wait();
                PostprocessScriptStackTrace("A:B()", result);
                brisol::DetachCurrentThread();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(StackTraceUtility::s_ProjectFolderCalls, 1);
}

} // namespace
