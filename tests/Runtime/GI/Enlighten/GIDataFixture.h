/*
 * Gives each test its own home folder, file system and GI directory, and turns descriptions into
 * files there. The constructor redirects the two home variables before it creates the file system,
 * and the destructor takes the file system down while the folder still exists. Put, Remove and
 * NameOf all build paths with GetGIFileName, so a test reads a file under the same name it was
 * written with.
 */
#pragma once

// A fresh file system over a temporary folder holding a scene's GI directory,
// with the writers of tests/support/GIChunkWriter.h putting each data file
// where the engine looks for it.

#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/GIChunkWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

// Copies the id's bytes in their order, without reading them as numbers, so the id must hold at
// least as many bytes as the hash.
inline Hash128 HashOf(const gitest::Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

class GIDataTest : public ::testing::Test
{
protected:
    GIDataTest() : m_Home("HOME", m_Folder.Path().c_str()), m_OrvexHome("ORVEX_HOME", m_Folder.Path().c_str())
    {
        CreateFileSystem();
        directory = m_Folder / "GI/Town";
    }
    ~GIDataTest() override { DestroyFileSystem(); }

    // Writes the file of the kind (extension as GetGIFileName takes it).
    void Put(const gitest::Id& id, const std::string& extension, const gitest::Bytes& bytes)
    {
        std::string path = directory + "/" + GetGIFileName(HashOf(id), extension);
        // The file name starts with a subfolder made of the hash's first two digits, which may not
        // exist yet.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        gitest::WriteFile(path, bytes);
    }
    void Remove(const gitest::Id& id, const std::string& extension)
    {
        std::filesystem::remove(directory + "/" + GetGIFileName(HashOf(id), extension));
    }

    // Every file of a system as the description gives it.
    void PutSystem(const gitest::SystemDescription& system)
    {
        using namespace gitest;
        Put(system.id, "iws.neo", InputWorkspaceChunk(system).Write());
        Put(system.id, "vis", VisibilityFile(Bytes(20, 0x5A)));
        Put(system.id, "rsc.neo", SystemCoreChunk(system).Write());
        // This grid and the next hold one value per output texel, width * height in all.
        Put(system.id, "rgb",
            DirectionalityFile(system.width, system.height,
                               std::vector<uint32_t>(size_t(system.width * system.height), 0x80FF8040)));
        Put(system.id, "ecm",
            FloatGridFile(system.width, system.height,
                          std::vector<float>(size_t(system.width * system.height), 1.0f)));
        Put(system.id, "caw", MaterialDataChunk(system).Write());
    }
    void PutProbeSet(const gitest::ProbeSetDescription& probeSet)
    {
        Put(probeSet.id, "rpc.neo", gitest::ProbeSetCoreChunk(probeSet).Write());
        Put(probeSet.id, "pos", gitest::ProbePositionsFile(probeSet.positions));
    }

    // The path relative to the GI directory, in the form OpenGIFile takes.
    std::string NameOf(const gitest::Id& id, const std::string& extension) const
    {
        return GetGIFileName(HashOf(id), extension);
    }

    // Has to be declared before the two scoped variables: members are initialised in declaration
    // order, and both take this folder's path.
    TemporaryFolder m_Folder;
    std::string directory;
    LogCapture log;

private:
    ScopedEnvironmentVariable m_Home;
    ScopedEnvironmentVariable m_OrvexHome;
};
