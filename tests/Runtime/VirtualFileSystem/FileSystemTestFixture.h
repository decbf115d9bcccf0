#pragma once
// A fresh process-wide file system per test, over a temporary folder that also
// serves as HOME and ORVEX_HOME, so nothing outside it is touched.

#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/TemporaryHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

class FileSystemTest : public ::testing::Test
{
protected:
    FileSystemTest()
        : m_Home("HOME", m_Folder.Path().c_str()), m_OrvexHome("ORVEX_HOME", m_Folder.Path().c_str())
    {
        CreateFileSystem();
    }
    ~FileSystemTest() override { DestroyFileSystem(); }

    std::string PathOf(const std::string& name) const { return m_Folder / name; }

    static void WriteText(const std::string& path, const std::string& text)
    {
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream << text;
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    TemporaryFolder m_Folder;

private:
    ScopedEnvironmentVariable m_Home;
    ScopedEnvironmentVariable m_OrvexHome;
};
