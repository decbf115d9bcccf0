/*
 * Points HOME at a temporary folder, then creates the file system, so each test starts with its
 * own. Teardown runs the other way: TearDown releases the readers, the destructor destroys the
 * file system, and the members then restore HOME and remove the folder.
 */
#pragma once
// A fresh process-wide file system over a temporary folder, with helpers that
// write fixture archives there and open readers on them.

#include "ArchiveFixtureBuilder.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "tests/support/TemporaryHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

class ArchiveFileTest : public ::testing::Test
{
protected:
    ArchiveFileTest() : m_Home("HOME", m_Folder.Path().c_str()) { CreateFileSystem(); }
    ~ArchiveFileTest() override { DestroyFileSystem(); }

    std::string PathOf(const std::string& name) const { return m_Folder / name; }

    std::string WriteFile(const std::string& name, const archive_fixture::Bytes& bytes) const
    {
        // The stream closes on return, so a reader can open the path at once; an existing file is
        // replaced.
        const std::string path = PathOf(name);
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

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

    // Released at the end of the test.
    ArchiveStorageReader* NewReader()
    {
        ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
        m_Readers.push_back(reader);
        return reader;
    }

    void TearDown() override
    {
        // Uses the label the readers were created with, and runs while the file system still
        // exists.
        for (ArchiveStorageReader* reader : m_Readers)
            reader->Release(kMemFile);
    }

    // Must stay declared before m_Home, whose initialiser uses its path; members are built in
    // declaration order.
    TemporaryFolder m_Folder;

private:
    ScopedEnvironmentVariable m_Home;
    std::vector<ArchiveStorageReader*> m_Readers;
};
