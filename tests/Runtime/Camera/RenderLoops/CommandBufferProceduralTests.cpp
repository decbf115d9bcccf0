/*
 * Replays one command buffer of procedural draws twice on a recording device and compares the
 * null-geometry calls and the log. Set-up switches instancing and compute shaders off in the
 * global capabilities, so the first run shows what is refused; the test then switches both on and
 * runs the same buffer again. The capabilities are shared state, so they are saved before the
 * change and put back before the base fixture is torn down.
 */
#include "Runtime/Logging/LogAssert.h"
#include "tests/Runtime/Camera/RenderLoops/CommandBufferFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
class CommandBufferProcedural : public CommandBufferFixture
{
protected:
    void SetUp() override
    {
        CommandBufferFixture::SetUp();
        RenderTexture::SetActive(MakeTarget(), 0, -1, 0);
        // A message that is logged once would stay silent if an earlier test had raised it. The
        // log is emptied as well, so that the test reads only what its own runs say.
        ClearLoggedOnceMessages();
        m_Log.Take();
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasInstancing = false;
        GetGraphicsCaps().hasComputeShaders = false;
    }
    void TearDown() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        CommandBufferFixture::TearDown();
    }

    std::vector<std::string> NullGeometryDraws() const
    {
        std::vector<std::string> draws;
        // Finding the text at position 0 is a prefix test, so DrawNullGeometryIndirect calls are
        // kept too, in call order.
        for (const std::string& call : m_Device.calls)
            if (call.rfind("DrawNullGeometry", 0) == 0)
                draws.push_back(call);
        return draws;
    }

    // A record of the kind drawing every pass (-1) or one of the material's.
    template <class Record>
    static Record DrawRecord(int32_t id, Material* material, int32_t pass, int32_t topology)
    {
        Record record{};
        record.id = id;
        // Steps of 5 hit entries 0, 5, 10 and 15, the diagonal, which makes the matrix an
        // identity.
        for (int i = 0; i < 16; i += 5)
            record.matrix[i] = 1.0f;
        record.material = material->GetInstanceID();
        record.pass = pass;
        record.topology = topology;
        return record;
    }
    static DrawProceduralRecord Procedural(Material* material, int32_t pass, int32_t count, int32_t instances)
    {
        auto record = DrawRecord<DrawProceduralRecord>(kRenderCommandDrawProcedural, material, pass,
                                                       kPrimitiveTriangles);
        record.vertexCount = count;
        record.instanceCount = instances;
        return record;
    }
    static DrawProceduralIndirectRecord Indirect(Material* material, int32_t pass, int32_t buffer,
                                                 int32_t offset)
    {
        auto record = DrawRecord<DrawProceduralIndirectRecord>(kRenderCommandDrawProceduralIndirect, material,
                                                               pass, kPrimitivePoints);
        record.argumentBuffer = buffer;
        record.argumentOffset = offset;
        return record;
    }

    GraphicsCaps m_SavedCaps;
};

TEST_F(CommandBufferProcedural, ProceduralRecordsDrawEachPassWithoutVertexDataOrSayWhyNot)
{
    Material* material = MakeMaterial(2);
    CommandStreamWriter writer;
    // Pass -1 draws both passes of the material, hence two equal calls. Four instances need
    // instancing and an argument buffer needs compute shaders, so the first run refuses the other
    // two records with one message each.
    writer.Add(Procedural(material, -1, 3, 1));
    writer.Add(Procedural(material, 1, 3, 4));
    writer.Add(Indirect(material, 0, 9, 32));
    RenderingCommandBuffer* buffer = Buffer(writer);

    Run(*buffer);
    EXPECT_THAT(NullGeometryDraws(), ElementsAre("DrawNullGeometry(0, 3, 1)", "DrawNullGeometry(0, 3, 1)"));
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre("Can't do instanced Graphics.DrawProcedural",
                                                  "Can't do indirect Graphics.DrawProcedural"));

    // A device that can: the instances and the argument buffer reach it.
    GetGraphicsCaps().hasInstancing = true;
    GetGraphicsCaps().hasComputeShaders = true;
    // Without this the first run's two draws would be counted again.
    m_Device.calls.clear();
    Run(*buffer);
    EXPECT_THAT(NullGeometryDraws(),
                ElementsAre("DrawNullGeometry(0, 3, 1)", "DrawNullGeometry(0, 3, 1)",
                            "DrawNullGeometry(0, 3, 4)", "DrawNullGeometryIndirect(5, 9, 32)"));
    EXPECT_TRUE(m_Log.TakeMessages().empty());
}
} // namespace
