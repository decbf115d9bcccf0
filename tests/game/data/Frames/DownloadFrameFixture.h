#pragma once

// The download caches and the player account on a stepped player: local time
// is UTC and read from a clock the test sets, the bundle's Info file names
// the application's version, the state registry holds a new player and the
// caches' files are gone.

#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/ServerNames.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>

class DownloadFrameTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        // 2026-06-01 12:00 UTC.
        s_Seconds = 1780315200.0;
        brisol::SetWallClockSource(+[]() { return s_Seconds; });
        UseBundleVersion("1.4.2");
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        RemoveFiles();
        m_Object = Make("Progress");
        registry = m_Object->AddComponent<Game::StateRegistry>();
        m_Log.Take();
    }

    void TearDown() override
    {
        RemoveFiles();
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
        brisol::SetWallClockSource(nullptr);
        GameFrameTest::TearDown();
    }

    // A new bundle folder: its Info file is read once per bundle path.
    void UseBundleVersion(const std::string& version)
    {
        m_Bundles.emplace_back();
        m_BundlePath = m_Bundles.back().Path();
        std::ofstream(m_BundlePath + "/Info.txt") << "CFBundleVersion = " << version << "\n";
        const char* arguments[] = {"test", "--bundle", m_BundlePath.c_str()};
        foundation::SetProcessArguments(3, arguments);
    }

    static void Advance(double seconds) { s_Seconds += seconds; }
    static brisol::DateTime Now() { return brisol::DateTime::get_Now(); }

    static std::string InData(const std::string& name)
    {
        return brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()) + "/" + name;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    brisol::Ref<Game::StateRegistry> registry;

private:
    static void RemoveFiles()
    {
        for (const char* name : {Game::kOfferFileName, Game::kChallengeFileName, Game::kAccountIndexFileName})
            std::filesystem::remove(InData(name));
    }

    static inline double s_Seconds = 0;
    std::list<TemporaryFolder> m_Bundles;
    std::string m_BundlePath;
    brisol::Ref<OrvexEngine::GameObject> m_Object;
};
