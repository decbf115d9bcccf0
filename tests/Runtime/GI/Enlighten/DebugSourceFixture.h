#pragma once

// A GI debug source over one in-memory system of seven clusters, with
// counters and atlas slots the test sets, on the texture test device.

#include "Runtime/GI/Enlighten/GIDebugSource.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/platform/gikit/KitFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace debugsource
{
using namespace gitest;

inline Hash128 HashOf(const Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

// The kit objects of a description, owned by the data they are put in.
inline std::unique_ptr<RadiosityData> LoadedData(const SystemDescription& description)
{
    auto data = std::make_unique<RadiosityData>();
    ByteStream iws(InputWorkspaceChunk(description).Write());
    ByteStream rsc(SystemCoreChunk(description).Write());
    ByteStream caw(MaterialDataChunk(description).Write());
    data->inputWorkspace = gikit::ReadInputWorkspace(iws, gikit::kAllSections);
    data->radSystemCore = gikit::ReadRadSystemCore(rsc, 4);
    data->materialData = gikit::ReadClusterAlbedoWorkspaceMaterialData(caw, 1);
    return data;
}

// A system of seven clusters on a 4 x 2 output (the last texel reuses a
// cluster), mapped at an offset into its atlas.
inline SystemDescription SevenClusters()
{
    SystemDescription system = RowSystem(MakeId(0x71), 7);
    system.width = 4;
    system.height = 2;
    system.texelClusters.push_back(6);
    return system;
}

class DebugTextureTest : public TextureTest, public IGIDebugSource
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        EnlightenSystemInformation system;
        system.atlasOffsetX = 2;
        system.atlasOffsetY = 1;
        system.inputSystemHash = kSystem;
        mapping.m_Systems.push_back(system);
        data = LoadedData(SevenClusters());
    }

    const EnlightenSceneMapping& GetSceneMapping() const override { return mapping; }
    const RadiosityData* FindSystemData(const Hash128& hash) const override
    {
        ++questions;
        return hash == kSystem ? data.get() : nullptr;
    }
    Texture2D* GetAtlasTexture(const Hash128&, int slot) const override { return atlasSlots[slot]; }
    int32_t GetAlbedoIssueCount() const override
    {
        ++questions;
        return albedoIssues;
    }
    int32_t GetTextureUpdateCount() const override
    {
        ++questions;
        return textureUpdates;
    }
    std::vector<uint32_t> CaptureInputLightingColours(const Hash128&) override { return inputLighting; }

    RadiosityData& Data() { return *data; }
    std::vector<ColorRGBA32> Texels(Texture2D& texture)
    {
        std::vector<ColorRGBA32> texels(size_t(texture.GetDataWidth()) * texture.GetDataHeight());
        EXPECT_TRUE(
            texture.GetPixels(0, 0, texture.GetDataWidth(), texture.GetDataHeight(), 0, 0, texels.data()));
        return texels;
    }

    const Hash128 kSystem = HashOf(MakeId(0x71));
    EnlightenSceneMapping mapping;
    std::unique_ptr<RadiosityData> data;
    Texture2D* atlasSlots[3] = {nullptr, nullptr, nullptr};
    int32_t albedoIssues = 0;
    int32_t textureUpdates = 0;
    std::vector<uint32_t> inputLighting;
    // Every question about a system's data or its counters.
    mutable int questions = 0;
};
} // namespace debugsource
