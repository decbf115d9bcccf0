/*
 * Places one system at a time in an 8 x 8 atlas and checks that its output texture hands out a
 * write pointer only if the whole rectangle fits. The fixture is itself the atlas host, so the
 * update manager reads the mapping and fills the atlas map that the test inspects. Each case runs
 * a full update and then empties the map.
 */
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIAtlases.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/platform/gikit/KitFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace gitest;

namespace
{
constexpr int kAtlasSize = 8;

Hash128 HashOf(const Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

// One 8 x 8 atlas; each case places one system in it.
class AtlasOverhangTest : public TextureTest, public IAtlasHost
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        EnlightenSystemAtlasInformation atlas;
        atlas.atlasSize = kAtlasSize;
        atlas.atlasHash = HashOf(MakeId(0xA7));
        mapping.m_SystemAtlases.push_back(atlas);
    }
    void TearDown() override
    {
        // Covers a case that stopped early at a failed assertion; normally the map is already
        // empty here.
        ReleaseAllAtlasEntries(atlases);
        TextureTest::TearDown();
    }

    const EnlightenSceneMapping& GetSceneMapping() override { return mapping; }
    GIAtlasMap& GetAtlases() override { return atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128&) override { return nullptr; }

    EnlightenSceneMapping mapping;
    GIAtlasMap atlases;
};
} // namespace

// The kit writes a system's whole output through the pointer its texture
// hands out, a row of the output's width per atlas row: a rectangle that
// overhangs the atlas would write into the next row or past the texture.
TEST_F(AtlasOverhangTest, OnlyARectangleInsideTheAtlasGetsPixels)
{
    struct Case
    {
        const char* name;
        int width, height, x, y;
        bool fits;
    };
    // A rectangle fits when x + width and y + height are at most 8: 5 + 3 and 6 + 2 just do. At
    // (6, 7) a width of 3 would end at texel 65 of 64, past the texture.
    const Case cases[] = {
        {"touching the far corner", 3, 2, 5, 6, true},
        {"over the right edge", 3, 1, 6, 0, false},
        {"over the right edge on the last row", 3, 1, 6, 7, false},
        {"over the bottom edge", 2, 2, 0, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SystemDescription description = RowSystem(MakeId(0x11), c.width);
        description.height = c.height;
        // RowSystem describes a single row, so it is repeated for the extra height. The copy is
        // needed because a vector must not insert a range of its own elements.
        std::vector<uint32_t> row = description.texelClusters;
        for (int y = 1; y < c.height; ++y)
            description.texelClusters.insert(description.texelClusters.end(), row.begin(), row.end());
        // Leaves this case's system as the only one in the mapping.
        mapping.m_Systems.clear();
        EnlightenSystemInformation system;
        system.atlasOffsetX = c.x;
        system.atlasOffsetY = c.y;
        system.inputSystemHash = HashOf(description.id);
        system.radiositySystemHash = HashOf(description.id);
        mapping.m_Systems.push_back(system);

        ReadSystem objects(description);
        auto* manager = GIUpdateManager::Create({}, *this);
        auto* added = static_cast<AtlasedSystem*>(manager->AllocateSystem(objects.Desc()));
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(manager->AddSystem(added));
        gikit::IGpuTexture* texture = added->GetOutputTexture(gikit::kIrradianceOutput);
        // The texture object exists even for a rectangle that does not fit; only its write pointer
        // is null.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetUpdater()->GetWritePointer() != nullptr, c.fits);
        // The solve also runs without pixels, so a null pointer must be tolerated by the update.
        manager->Update();
        manager->Flush();
        manager->Release();
        EXPECT_EQ(atlases.begin()->second->useCount.load(), 0) << "its use is given back either way";
        // Must come after the manager has given its use back, since an entry in use is not
        // released.
        ReleaseAllAtlasEntries(atlases);
    }
}
