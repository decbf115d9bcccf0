#pragma once
// What the file tests share: one temporary home and bundle for the whole
// program (the shell keeps its folders for the process), a file system per
// test, and a recorder of console prints and log messages.

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

// The temporary home ($ORVEX_HOME) and the bundle root ("--bundle").
const std::string& TestHome();
const std::string& TestBundle();

inline bool IsFolderOnDisk(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

inline bool ExistsOnDisk(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

inline void WriteFileOnDisk(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Records console prints and log messages while it lives; nothing reaches
// standard output.
class OutputRecorder
{
public:
    OutputRecorder()
    {
        Prints().clear();
        Messages().clear();
        SetConsoleCallback(&RecordPrint);
        GetGlobalCallbacks().logMessage.Register(&RecordMessage);
    }
    ~OutputRecorder()
    {
        GetGlobalCallbacks().logMessage.Unregister(&RecordMessage);
        SetConsoleCallback(nullptr);
    }
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    // Console prints that are not log messages.
    static std::vector<std::string>& Prints()
    {
        static std::vector<std::string> prints;
        return prints;
    }
    static std::vector<std::pair<std::string, LogType>>& Messages()
    {
        static std::vector<std::pair<std::string, LogType>> messages;
        return messages;
    }

private:
    static int RecordPrint(int channel, const char* format, va_list args)
    {
        if (channel == kConsoleChannelPrint)
        {
            char text[4096];
            std::vsnprintf(text, sizeof(text), format, args);
            Prints().push_back(text);
        }
        return 0;
    }
    static void RecordMessage(const std::string& message, const std::string&, LogType type, bool)
    {
        Messages().emplace_back(message, type);
    }
};

// A fresh file system whose current directory is a fresh temporary folder.
class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        GetFileSystem()->SetCurrentDirectory(m_Folder.Path());
    }
    void TearDown() override { DestroyFileSystem(); }

    std::string InFolder(const std::string& name) const { return m_Folder / name; }

    TemporaryFolder m_Folder;
};
