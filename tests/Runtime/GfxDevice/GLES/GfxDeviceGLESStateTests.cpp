/*
 * Checks how the GLES device filters, caches and counts state on its way to GL, at API levels 1
 * and 2. Tests take three views of one action: the device's own counters and current records, the
 * GL calls seen by a TracingGL, and the state GL itself reports. They cover draws and their range
 * checks, per-frame geometry, blend, depth, raster and stencil records, render targets, texture
 * units and vertex array objects. Records come from the device's Create calls and take effect when
 * set, so most tests create, set and then query.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using GLESDeviceState = GLESDeviceOnMesa;

// Standard alpha blending for the colour channels, with a write mask of 15 unless the test passes
// another.
GfxBlendState AlphaBlend(uint8_t mask = 15)
{
    return GfxBlendState{
        mask, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0};
}

bool CullingEnabled(GLApi& api)
{
    return api.gl.IsEnabled(GL_CULL_FACE) != GL_FALSE;
}

TEST_P(GLESDeviceState, DrawBuffersCountsEveryRangeAsABatchAndTheCallOnce)
{
    const float positions[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // The same two triangles three times over: 18 indices of 2 bytes, 36 bytes in all. The limits
    // tested further down follow from that size.
    const uint16_t indices[18] = {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3};
    GfxBuffer* vertices = device->CreateVertexBuffer();
    GfxBuffer* elements = device->CreateIndexBuffer();
    device->UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
    device->UpdateBuffer(elements, 0, 0, sizeof(indices), indices, 0);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    BindingSlotSet inputs;
    inputs.Bind(kShaderChannelVertex, 0);
    const VertexStreamSource stream{vertices, sizeof(positions[0])};
    DrawBuffersRange ranges[3];
    for (int i = 0; i < 3; ++i)
        ranges[i] = DrawBuffersRange{kPrimitiveTriangles, i * 12, 6, 0, 0, 4, 1};

    device->ResetFrameStats();
    device->DrawBuffers(elements, &stream, 1, ranges, 3, device->GetVertexDeclaration(layout), inputs);
    // Held by reference, so it follows the later draws and the second ResetFrameStats without
    // being fetched again.
    const GfxDeviceStats::Counters& counters = device->GetFrameStats().counters;
    EXPECT_EQ(counters.batches, 3);
    EXPECT_EQ(counters.drawCalls, 1);
    // Three ranges of 6 indices are 3 * 2 = 6 triangles, and each range names 4 vertices, which
    // gives 12.
    EXPECT_EQ(counters.primitives, 6);
    EXPECT_EQ(counters.vertices, 12);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Without a declaration nothing is drawn or counted.
    device->DrawBuffers(elements, &stream, 1, ranges, 3, nullptr, inputs);
    EXPECT_EQ(counters.drawCalls, 1);

    // Ranges reaching past the index buffer are refused, the others drawn.
    LogCapture log;
    device->ResetFrameStats();
    // Range 1 would end at 30 + 6 * 2 = 42, past byte 36. Range 2 starts before the buffer. Range
    // 3 has an index count whose byte size, doubled, no longer fits in 32 bits, so a check done in
    // int could wrap and let it through. The last range is valid.
    const DrawBuffersRange hostile[] = {{kPrimitiveTriangles, 30, 6, 0, 0, 4, 1},
                                        {kPrimitiveTriangles, -2, 6, 0, 0, 4, 1},
                                        {kPrimitiveTriangles, 0, 0x7FFFFFFF, 0, 0, 4, 1},
                                        {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1}};
    device->DrawBuffers(elements, &stream, 1, hostile, 4, device->GetVertexDeclaration(layout), inputs);
    EXPECT_EQ(counters.batches, 1);
    EXPECT_EQ(counters.drawCalls, 1);
    // One message for each refused range.
    EXPECT_EQ(log.TakeMessages().size(), 3u);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Without base-vertex draws a negative base vertex would move the
    // attributes before the buffer.
    caps->gles.hasDrawBaseVertex = false;
    // With 12-byte vertices a base of -1 would put the attribute pointer 12 bytes before the start
    // of the buffer.
    const DrawBuffersRange below{kPrimitiveTriangles, 0, 6, -1, 0, 4, 1};
    device->DrawBuffers(elements, &stream, 1, &below, 1, device->GetVertexDeclaration(layout), inputs);
    // The counters were not reset after the previous draw, so staying at 1 means this draw added
    // nothing.
    EXPECT_EQ(counters.batches, 1);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    device->DeleteBuffer(vertices);
    device->DeleteBuffer(elements);
}

TEST_P(GLESDeviceState, PerFrameGeometryDrawsThroughTheDevicesBuffers)
{
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    BindingSlotSet inputs;
    inputs.Bind(kShaderChannelVertex, 0);
    const float triangle[3][3] = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    const uint16_t indices[3] = {0, 1, 2};
    // Several frames are run so that the buffers are also used again after a reset, not just when
    // new.
    for (uint32_t frame = 0; frame < 3; ++frame)
    {
        device->ResetFrameStats();
        DynamicVBO& geometry = device->GetDynamicVBO();
        DynamicVBOChunkHandle block;
        // The reserved block carries pointers to write through. The order matters: fill both,
        // commit the counts really written, then draw.
        ASSERT_TRUE(geometry.ReserveBlock(sizeof(triangle[0]), 3, 3, kPrimitiveTriangles, block));
        std::memcpy(block.vertexData, triangle, sizeof(triangle));
        std::memcpy(block.indexData, indices, sizeof(indices));
        geometry.CommitBlock(block, 3, 3);
        geometry.DrawBlock(block, inputs, 1u << kShaderChannelVertex, device->GetVertexDeclaration(layout),
                           nullptr, 0);
        EXPECT_EQ(device->GetFrameStats().counters.drawCalls, 1) << frame;
        EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR)) << frame;
        // Comes after the draw has been issued, since it ends the frame whose geometry the block
        // belongs to.
        device->ResetDynamicVBs(frame);
    }
}

TEST_P(GLESDeviceState, TheSameBlendRecordTwiceSendsNothingTheSecondTime)
{
    const DeviceBlendState* blend = device->CreateBlendState(AlphaBlend());
    // The trace begins after the record is created, so what it counts is sent by SetBlendState.
    TracingGL trace(Api());
    device->SetBlendState(blend);
    EXPECT_EQ(trace.Count("glBlendFuncSeparate"), 1);
    trace.Reset();
    device->SetBlendState(blend);
    // Equation, mask and enable calls are checked as well as the factors, since any of them
    // repeated would mean the early exit was missed.
    for (const char* call :
         {"glBlendFuncSeparate", "glBlendEquationSeparate", "glColorMask", "glEnable", "glDisable"})
        EXPECT_EQ(trace.Count(call), 0) << call;
}

TEST_P(GLESDeviceState, AWriteMaskOfZeroBecomesTheColourWritesOffRecord)
{
    GfxBlendState additive = AlphaBlend(0);
    // A different destination factor makes this a distinct description, though with nothing
    // written the factors cannot matter.
    additive.dstBlend = kBlendOne;
    device->SetBlendState(device->CreateBlendState(AlphaBlend(0)));
    const BlendStateGLES* off = device->GetCurrentBlendState();
    EXPECT_EQ(off->source.renderTargetWriteMask, 0);
    // Alpha blending was asked for, yet the record reports none: with a zero mask, blending would
    // be work without a result.
    EXPECT_FALSE(off->Blends());
    TracingGL trace(Api());
    device->SetBlendState(device->CreateBlendState(additive));
    // Comparing pointers proves that both descriptions end in one shared record, which is why the
    // second set sends no factors.
    EXPECT_EQ(device->GetCurrentBlendState(), off);
    EXPECT_EQ(trace.Count("glBlendFuncSeparate"), 0);
    // Starts as all true, so a query that wrote nothing would fail the check below.
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask); // the test's own query, not the device's
    EXPECT_EQ(mask[0] | mask[1] | mask[2] | mask[3], GL_FALSE);
}

TEST_P(GLESDeviceState, AnAdvancedEquationWithoutAdvancedBlendingSendsFactorsOnly)
{
    // The capability is switched off before the record is created, so the multiply equation is
    // unavailable from the start.
    caps->hasBlendAdvanced = false;
    GfxBlendState multiply = AlphaBlend();
    multiply.blendOp = kBlendOpMultiply;
    TracingGL trace(Api());
    device->SetBlendState(device->CreateBlendState(multiply));
    EXPECT_EQ(trace.Count("glBlendFuncSeparate"), 1);
    // Neither equation call may appear: the advanced equation would be a GL error here, and the
    // plain one needs no change.
    EXPECT_EQ(trace.Count("glBlendEquation"), 0);
    EXPECT_EQ(trace.Count("glBlendEquationSeparate"), 0);
}

// The GL state the four state objects leave, as the test reads it back.
std::vector<GLint> StateObjectsInGL(GLApi& api)
{
    // The order is part of the contract: entries 0 to 3 are the capabilities, 4 to 12 the queries
    // as listed. The combined test below picks out stencil entries by index.
    std::vector<GLint> state;
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST})
        state.push_back(api.gl.IsEnabled(capability));
    for (GLenum query :
         {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_CULL_FACE_MODE, GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK,
          GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_PASS_DEPTH_PASS, GL_STENCIL_BACK_FUNC})
    {
        GLint value = -1;
        api.gl.GetIntegerv(query, &value);
        state.push_back(value);
    }
    return state;
}

TEST_P(GLESDeviceState, StateObjectsSetTogetherLeaveWhatTheFourCallsLeave)
{
    // The two sets differ in blend factors, depth function and writes, cull face and stencil, so a
    // state object that was skipped leaves a visible difference.
    GfxBlendState opaque = AlphaBlend();
    opaque.srcBlend = kBlendOne;
    opaque.dstBlend = kBlendZero;
    const GfxStencilState marking{1, 255, 255, kFuncAlways, kStencilOpReplace, 0, 0, kFuncLess, 0, 0, 0};
    const GfxStencilState off{0, 255, 255, kFuncAlways, 0, 0, 0, kFuncAlways, 0, 0, 0};
    const DeviceStateObjects transparent{
        device->CreateBlendState(AlphaBlend()), device->CreateDepthState(GfxDepthState{0, kFuncLess}),
        device->CreateRasterState(GfxRasterState{kCullFront, 0, 0.0f}), device->CreateStencilState(marking)};
    const DeviceStateObjects solid{
        device->CreateBlendState(opaque), device->CreateDepthState(GfxDepthState{1, kFuncAlways}),
        device->CreateRasterState(GfxRasterState{kCullBack, 0, 0.0f}), device->CreateStencilState(off)};
    auto oneByOne = [&](const DeviceStateObjects& objects, int reference)
    {
        device->SetBlendState(objects.blend);
        device->SetDepthState(objects.depth);
        device->SetRasterState(objects.raster);
        device->SetStencilState(objects.stencil, reference);
        return StateObjectsInGL(Api());
    };
    // The separate calls serve as the reference. The combined call is compared with what they
    // leave in GL, not with constants.
    const std::vector<GLint> transparentInGL = oneByOne(transparent, 5);
    const std::vector<GLint> solidInGL = oneByOne(solid, 0);
    // If both sets read back alike, the comparisons below would pass without proving anything.
    ASSERT_NE(transparentInGL, solidInGL);

    // The solid set is current at this point, so the combined call has to change all four objects.
    device->SetStateObjects(transparent, 5, true);
    EXPECT_EQ(StateObjectsInGL(Api()), transparentInGL);
    device->SetStateObjects(solid, 0, true);
    EXPECT_EQ(StateObjectsInGL(Api()), solidInGL);

    // Without the stencil state only the reference is kept: the stencil
    // object and GL's stencil state stay as they were.
    device->SetStateObjects(transparent, 9, false);
    std::vector<GLint> expected = transparentInGL;
    const size_t stencilFirst = 4 + 5; // capabilities, then blend, cull and depth queries
    const size_t stencilTest = 3;
    expected[stencilTest] = solidInGL[stencilTest];
    // Entries 9 to 12 are the stencil function, reference, pass operation and back function. They
    // keep the solid set's values, as does the stencil test at index 3.
    std::copy(solidInGL.begin() + stencilFirst, solidInGL.end(), expected.begin() + stencilFirst);
    EXPECT_EQ(StateObjectsInGL(Api()), expected);
    // The device remembers 9 while GL still holds the solid set's reference of 0, which the
    // comparison above includes.
    EXPECT_EQ(device->GetStencilRef(), 9);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(GLESDeviceState, TheSameRenderTargetsTwiceCountOneSwitch)
{
    RenderSurfaceBase* color = device->GetBackBufferColorSurface();
    const RenderTargetSetup setup =
        MakeRenderTargetSetup(1, &color, device->GetBackBufferDepthSurface(), 0, -1, 0);
    // Starts from an empty target setup, so the first call below is a genuine switch. The
    // statistics are reset afterwards to keep this one out of the count.
    device->SetRenderTargets(MakeRenderTargetSetup(0, nullptr, nullptr, 0, -1, 0));
    device->ResetFrameStats();
    device->SetRenderTargets(setup);
    device->SetRenderTargets(setup);
    EXPECT_EQ(device->GetFrameStats().counters.renderTargetSwitches, 1);
}

TEST_P(GLESDeviceState, AForcedCullModeOfZeroDrawsWithoutCullingUntilReleased)
{
    device->SetRasterState(device->CreateRasterState(GfxRasterState{kCullBack, 0, 0.0f}));
    EXPECT_TRUE(CullingEnabled(Api()));
    device->SetForceCullMode(kCullOff);
    EXPECT_FALSE(CullingEnabled(Api()));
    // Setting a record while the override is active must not turn culling back on, but the device
    // has to remember the record.
    device->SetRasterState(device->CreateRasterState(GfxRasterState{kCullFront, 0, 0.0f}));
    EXPECT_FALSE(CullingEnabled(Api()));
    // A value of -1 lifts the override. Culling returns with the front face from the record set in
    // the meantime, not the back face that was current when the override began.
    device->SetForceCullMode(-1);
    EXPECT_TRUE(CullingEnabled(Api()));
    GLint face = 0;
    Api().gl.GetIntegerv(GL_CULL_FACE_MODE, &face);
    EXPECT_EQ(face, GL_FRONT);
}

TEST_P(GLESDeviceState, UserDepthBiasesOutsideTheIntegerRangeAreClamped)
{
    const DeviceRasterState* raster = device->CreateRasterState(GfxRasterState{kCullBack, 2, 0.0f});
    // Converting a float that is out of range or NaN to an integer is undefined in C++, so the
    // device has to deal with these values before the conversion.
    for (float bias : {1e12f, -1e12f, std::numeric_limits<float>::quiet_NaN()})
    {
        device->SetUserDepthBias(bias, 1.0f);
        device->SetRasterState(raster);
        const int32_t applied = device->GetCurrentRasterState()->source.depthBias;
        // NaN yields 0 and even drops the record's own bias of 2. The huge values just have to
        // keep their sign.
        if (std::isnan(bias))
            EXPECT_EQ(applied, 0);
        else
            EXPECT_EQ(applied > 0, bias > 0) << bias;
        // The user slope of 1 keeps the offset enabled in the NaN case too, where the units are 0.
        EXPECT_TRUE(Api().gl.IsEnabled(GL_POLYGON_OFFSET_FILL));
    }
}

// A user bias set and cleared between draws of one raster record: each draw
// gets the record's own bias plus the user's, and the record alone again
// once the user bias is gone.
TEST_P(GLESDeviceState, AUserBiasComesAndGoesWithTheRecordItWasAddedTo)
{
    struct Step
    {
        float userBias, userSlope;
        float units, factor;
    };
    const DeviceRasterState* biased = device->CreateRasterState(GfxRasterState{kCullBack, 3, 0.5f});
    const DeviceRasterState* plain = device->CreateRasterState(GfxRasterState{kCullBack, 0, 0.0f});
    const struct
    {
        const DeviceRasterState* record;
        Step step;
    } steps[] = {
        {biased, {0, 0, 3, 0.5f}},     {biased, {2, 1, 5, 1.5f}}, {biased, {0, 0, 3, 0.5f}},
        {plain, {4, 0, 4, 0}},         {plain, {0, 0, 0, 0}},     {biased, {-3, -0.5f, 0, 0}},
        {biased, {-0.0f, 0, 3, 0.5f}}, {plain, {0, 0, 0, 0}},
    };
    for (const auto& [record, step] : steps)
    {
        device->SetUserDepthBias(step.userBias, step.userSlope);
        // The same record is set again in several steps, so the device may not skip it as
        // unchanged when the user bias has moved.
        device->SetRasterState(record);
        GLfloat units = -1, factor = -1;
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        EXPECT_EQ(units, step.units) << step.userBias << ", " << step.userSlope;
        EXPECT_EQ(factor, step.factor) << step.userBias << ", " << step.userSlope;
        EXPECT_EQ(Api().gl.IsEnabled(GL_POLYGON_OFFSET_FILL) != GL_FALSE, step.units != 0 || step.factor != 0)
            << step.userBias << ", " << step.userSlope;
    }
}

TEST_P(GLESDeviceState, DeletingATextureEmptiesTheUnitsHoldingIt)
{
    const TextureID texture = device->CreateTextureID();
    // Gives the texture a GL name, which the unit cache is compared against.
    const GLuint name = device->PrepareTextureForUpload(texture, 2);
    const TextureBinding binding{5, 5, texture};
    device->SetTextures(0, 1, &binding);
    ASSERT_EQ(device->GetTextureUnits().GetTexture(5), name);
    device->DeleteTexture(texture);
    // GL unbinds a deleted texture and may hand its name out again. A cache still holding the name
    // would take the next texture with that name for already bound and skip the bind.
    EXPECT_EQ(device->GetTextureUnits().GetTexture(5), 0u);
    EXPECT_EQ(device->GetNativeTexturePointer(texture), 0);
    device->DeleteTexture(texture); // unknown now: nothing
}

TEST_P(GLESDeviceState, TextureUnitsOutsideTheCacheChangeNothing)
{
    const TextureID texture = device->CreateTextureID();
    // The texture has a real GL name, so the missing binds below are due to the unit numbers. The
    // bind made here falls before the trace starts.
    device->PrepareTextureForUpload(texture, 2);
    const TextureBinding bindings[] = {{32, 32, texture}, {-1, -1, texture}, {1000000, 0, texture}};
    TracingGL trace(Api());
    device->SetTextures(0, 3, bindings);
    EXPECT_EQ(trace.Count("glBindTexture"), 0);
    EXPECT_EQ(trace.Count("glActiveTexture"), 0);
    device->DeleteTexture(texture);
}

TEST_P(GLESDeviceState, TrilinearFilteringWithoutMipMapsSamplesBilinearly)
{
    const TextureID texture = device->CreateTextureID();
    device->SetTextureParams(texture, 2, 2, 0, 1, 0.0f, false, 0, 1);
    GLint minFilter = 0;
    Api().gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // A mip-mapped filter on a texture that lacks its mip chain makes it incomplete in GL, and it
    // would sample as black, so the filter drops to GL_LINEAR.
    EXPECT_EQ(minFilter, GL_LINEAR);
    device->DeleteTexture(texture);
}

// Where the device keeps a vertex array object per context (desktop GL,
// ES 3.1), reloading makes a new one, which starts with every array off and
// no element buffer: the next draw of the same mesh must attach its arrays
// and its indices again, not trust what the old object held.
TEST_P(GLESDeviceState, ADrawAfterReloadingAttachesItsArraysAndIndicesAgain)
{
    // Position and normal are interleaved as six floats, giving the stride of 24 bytes checked at
    // the end, with the normal at offset 12.
    const float vertices[4][6] = {
        {-1, -1, 0, 0, 0, 1}, {1, -1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {-1, 1, 0, 0, 0, 1}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    GfxBuffer* vertexBuffer = device->CreateVertexBuffer();
    GfxBuffer* elements = device->CreateIndexBuffer();
    device->UpdateBuffer(vertexBuffer, 0, 0, sizeof(vertices), vertices, 0);
    device->UpdateBuffer(elements, 0, 0, sizeof(indices), indices, 0);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    layout.channels[kShaderChannelNormal] = ChannelInfo{0, 12, 0, 3};
    BindingSlotSet inputs;
    inputs.Bind(kShaderChannelVertex, 0);
    // Slot 2 rather than 1 leaves a gap, so the arrays are checked at the locations they were
    // bound to, not at consecutive ones.
    inputs.Bind(kShaderChannelNormal, 2);
    const VertexStreamSource stream{vertexBuffer, sizeof(vertices[0])};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
    // The GL names are read before the reload and compared after it, so the test also expects the
    // buffers to keep their names.
    const GLuint vertexName = static_cast<DrawBufferGLES*>(vertexBuffer)->GetDataBuffer()->GetBuffer();
    const GLuint elementName = static_cast<DrawBufferGLES*>(elements)->GetDataBuffer()->GetBuffer();
    auto integer = [&](GLenum name)
    {
        GLint value = -1;
        Api().gl.GetIntegerv(name, &value);
        return static_cast<GLuint>(value);
    };
    auto attribute = [&](GLuint location, GLenum name)
    {
        GLint value = -1;
        Api().gl.GetVertexAttribiv(location, name, &value);
        return value;
    };

    // Turned on explicitly, so that the test takes the path with vertex array objects whatever the
    // context would choose.
    caps->gles.useVertexArrayObjects = true;
    device->DrawBuffers(elements, &stream, 1, &range, 1, device->GetVertexDeclaration(layout), inputs);
    const GLuint before = integer(GL_VERTEX_ARRAY_BINDING);
    {
        // Takes in whatever reloading logs, which is not the subject here.
        LogCapture log;
        device->ReloadResources();
    }
    // A changed binding proves that a new object is current. Were it the old one, its arrays would
    // still be attached and the checks below would show nothing.
    ASSERT_NE(integer(GL_VERTEX_ARRAY_BINDING), before);
    // Drains errors left by the reload, since GL keeps them until they are read, so the check
    // after the draw speaks for the draw alone.
    while (Api().gl.GetError() != GL_NO_ERROR)
    {
    }
    device->DrawBuffers(elements, &stream, 1, &range, 1, device->GetVertexDeclaration(layout), inputs);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The element buffer binding belongs to the vertex array object, so it too is lost with the
    // old one and must be made again.
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), elementName);
    for (GLuint location : {0u, 2u})
    {
        EXPECT_EQ(attribute(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE) << location;
        EXPECT_EQ(static_cast<GLuint>(attribute(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)), vertexName)
            << location;
    }
    EXPECT_EQ(attribute(2, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 24);
    device->DeleteBuffer(vertexBuffer);
    device->DeleteBuffer(elements);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceState, ::testing::Values(1, 2), LevelName);
} // namespace
