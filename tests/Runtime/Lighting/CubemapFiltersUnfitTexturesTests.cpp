#include "Runtime/Lighting/CubemapBlend.h"
#include "Runtime/Lighting/CubemapConvolution.h"
#include "tests/Runtime/Lighting/CubemapFilterFixture.h"

#include <gtest/gtest.h>

// The blur handed textures that cannot hold what it would draw: levels they
// lack, a scratch cube of another size, odd sizes, empty level ranges.
namespace
{
TEST_F(CubemapFiltersTest, TheBlurDrawsOnlyIntoLevelsItsTexturesHave)
{
    MakeAllShaders();
    struct Case
    {
        const char* name;
        int sourceSize;
        bool sourceMips;
        int otherSize;
        bool otherMips;
        int firstMip;
        int lastMip;
        bool remap;
        int result; // none is complete
        size_t faces;
    };
    const Case cases[] = {
        {"source without mips", 8, false, 8, true, 1, 3, false, 0, 0},
        {"source without mips, remapped", 8, false, 8, true, 1, 3, true, 0, 0},
        {"scratch without mips", 8, true, 8, false, 1, 3, true, 0, 0},
        {"scratch smaller", 8, true, 4, true, 1, 3, false, -1, 0},
        {"scratch larger", 8, true, 16, true, 1, 3, false, -1, 0},
        {"1 x 1", 1, true, 1, true, 1, 7, true, 0, 0},
        // Only the copy of level 2 the first blur would have read.
        {"first after last", 8, true, 8, true, 3, 2, false, 0, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RenderTexture& source = MakeCube(test.sourceSize, test.sourceMips);
        RenderTexture& other = MakeCube(test.otherSize, test.otherMips);
        m_Device.faces.clear();

        EXPECT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x3f, test.firstMip, test.lastMip, test.remap),
                  test.result);

        EXPECT_EQ(m_Device.faces.size(), test.faces);
        for (const FaceDraw& face : m_Device.faces)
        {
            const RenderTexture& target = face.target == source.GetColorSurface() ? source : other;
            EXPECT_LT(face.mip, target.GetMipmapCount()) << "drawn into a level the texture lacks";
        }
        EXPECT_NE(source.GetSettings().m_FilterMode, 2) << "not complete: no trilinear filtering";
    }
}
} // namespace
