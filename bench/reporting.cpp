// Crash capture on the engine log: 1,000 log lines, every tenth an
// exception entry, logged through the engine's log on a stepped player.
// ours: the CrashHub component registered as the engine's log callback, so
// every line reaches its script handler and each exception is appended to
// its crash file (headers and entry, opened, written and closed per entry,
// under its lock). baseline: the same lines through the engine's log with a
// plain C++ observer that tests the type and appends the same entries
// (headers built in C++, the same date) with one fwrite each to one file.
// Console output goes nowhere on both sides. Measure alternated runs and
// read the medians:
//   bench_reporting --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/sdkclients/crash/CrashHubComponent.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/sdk/crash/CrashHubOrvex.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/SystemInfo.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;

constexpr int kLines = 1000;
constexpr int kExceptionEvery = 10;

// One home for the process, found before the engine asks for a folder.
const TemporaryFolder& Home()
{
    static TemporaryFolder home;
    static const ScopedEnvironmentVariable variable("ORVEX_HOME", home.Path().c_str());
    return home;
}

int SilentConsole(int, const char*, va_list)
{
    return 0;
}

class LogScene : public FrameFixture
{
public:
    LogScene()
    {
        Home();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        SetUp();
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        SetConsoleCallback(&SilentConsole);
        std::string text;
        for (int line = 0; line < kLines; ++line)
            lines.push_back(
                brisol::NewStringFromUTF8(("line " + std::to_string(line) + " of the run").c_str()));
    }
    ~LogScene() override
    {
        SetConsoleCallback(nullptr);
        OrvexEngine::Application::RegisterLogCallback(nullptr);
        brisol::ResetClassStatics();
        TearDown();
        std::filesystem::remove_all(Home().Path() + "/Documents");
    }
    void TestBody() override {}

    void LogLines()
    {
        for (int line = 0; line < kLines; ++line)
        {
            if (line % kExceptionEvery == kExceptionEvery - 1)
                ReportLogMessage(lines[line]->ToUTF8().c_str(), 0, "", 0,
                                 LogModeForScriptLogType(kLogTypeException));
            else
                OrvexEngine::Debug::Log(Ref<brisol::Object>(lines[line]));
        }
    }

    std::vector<Ref<brisol::String>> lines;
};

void LogLineOurs(benchmark::State& state)
{
    LogScene scene;
    Ref<OrvexEngine::GameObject> object =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("CrashHub"));
    object->SetActive(false);
    Ref<Game::CrashHubComponent> hub = object->AddComponent<Game::CrashHubComponent>();
    hub->logExceptions = true;
    object->SetActive(true);
    for (auto _ : state)
        scene.LogLines();
}

// The plain handler's file and the parts of its headers that never change.
struct PlainCapture
{
    std::FILE* file = nullptr;
    std::string fixedHeaders;
};
PlainCapture s_Plain;

std::string HeapText(char* text)
{
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
}

void PlainHandler(const std::string& message, const std::string& stackTrace, LogType type, bool)
{
    if (type != kLogTypeAssert && type != kLogTypeException)
        return;
    std::string date = brisol::DateTime::get_UtcNow().ToString();
    for (char& c : date)
        c = c == '/' ? '-' : c;
    std::string entry = s_Plain.fixedHeaders + "Date: " + date + "\n\n" + message + "\n";
    for (size_t start = 0; start < stackTrace.size();)
    {
        const size_t end = std::min(stackTrace.find('\n', start), stackTrace.size());
        if (end > start)
            entry += "  at " + stackTrace.substr(start, end - start) + "\n";
        start = end + 1;
    }
    entry += "\n";
    std::fwrite(entry.data(), 1, entry.size(), s_Plain.file);
}

void LogLineBaseline(benchmark::State& state)
{
    LogScene scene;
    std::string system = brisol::StringToUTF8(OrvexEngine::SystemInfo::get_operatingSystem().Get());
    if (const size_t at = system.find("iPhone OS "); at != std::string::npos)
        system.erase(at, 10);
    s_Plain.fixedHeaders =
        "Package: " + HeapText(CrashHubCopyBundleIdentifier()) +
        "\nVersion: " + HeapText(CrashHubCopyAppVersion()) + "\nOS: " + system +
        "\nModel: " + brisol::StringToUTF8(OrvexEngine::SystemInfo::get_deviceModel().Get()) + "\n";
    const std::string folder = Home().Path() + "/baseline";
    std::filesystem::create_directories(folder);
    s_Plain.file = std::fopen((folder + "/crash.log").c_str(), "ab");
    GetGlobalCallbacks().logMessage.Register(&PlainHandler);
    for (auto _ : state)
        scene.LogLines();
    GetGlobalCallbacks().logMessage.Unregister(&PlainHandler);
    std::fclose(s_Plain.file);
    std::filesystem::remove_all(folder);
}

BENCHMARK(LogLineOurs)->Name("LogLine/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LogLineBaseline)->Name("LogLine/baseline")->Unit(benchmark::kMillisecond);
} // namespace
