/*
 * Checks how the batcher groups draws and how per-object values (probe lighting, lightmap scale
 * and offset, reflection probes, LOD fade) reach the programs without a pass for each object. The
 * caches compare a new value with what the device holds; when it differs they flush the pending
 * draws, write it and note the change with the batcher. The next draw then sends the noted values
 * in a property sheet, unless a pass was applied in between and took them from the device. The
 * tests watch both routes: the journal shows when draws happen, the device keeps each sheet sent.
 */
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Lighting/ProbeBlend.h"
#include "Runtime/Serialize/BuiltinPropertyNames.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/RenderLoopDoubles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Keeps the vectors of each sheet handed to the bound programs.
class SheetKeepingDevice : public PassTrackingDevice
{
public:
    // The base call comes first so the device's own call log stays complete. The values are then
    // copied out, because the batcher goes on using its sheet for later draws.
    void SetShaderPropertiesCopied(const ShaderPropertySheet& sheet) override
    {
        PassTrackingDevice::SetShaderPropertiesCopied(sheet);
        std::map<std::string, std::vector<float>>& vectors = sentSheets.emplace_back();
        for (int i = sheet.RangeBegin(ShaderPropertySheet::kVector);
             i < sheet.RangeEnd(ShaderPropertySheet::kVector); ++i)
        {
            const ShaderPropertySheet::Vector value = sheet.GetStoredVector(sheet.GetOffsetAt(i));
            // The sheet stores a name as a bare index, so a name object is built around it to get
            // the text back.
            FastPropertyName name;
            name.index = sheet.GetNameAt(i);
            vectors[name.GetName()] = std::vector<float>(value.begin(), value.end());
        }
    }
    // One map for each sheet sent, in order, so the size counts the sends.
    std::vector<std::map<std::string, std::vector<float>>> sentSheets;
};

class PerDrawStateTest : public ::testing::Test
{
protected:
    Vector4f Builtin(const char* name) const
    {
        return Vector4f(m_Device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()]);
    }

    SheetKeepingDevice m_Device;
    RenderLoopJournal m_Journal;
    // Nothing is set on either pass; which of the two objects is handed over must be enough to end
    // a run.
    BindingSlotSet m_PassA;
    BindingSlotSet m_PassB;
    VisibleNode m_Node;
};

TEST_F(PerDrawStateTest, BatchesRunsOfOnePassAndDrawsASingleEntryAlone)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    JournalRenderer second("second", m_Journal, m_Device, true);
    JournalRenderer alone("alone", m_Journal, m_Device, false);
    BatchRenderer batcher(0);

    // A flush with one entry pending lets the renderer draw itself instead of making a batch of
    // one.
    batcher.Add(first, m_Node, 0, m_PassA);
    batcher.Flush();
    // Three draws of two renderers with the same pass make one batch: the pass has to match, not
    // the renderer.
    batcher.Add(first, m_Node, 0, m_PassA);
    batcher.Add(second, m_Node, 1, m_PassA);
    batcher.Add(first, m_Node, 2, m_PassA);
    batcher.Add(second, m_Node, 0, m_PassB); // a new pass ends the run
    batcher.Add(alone, m_Node, 3, m_PassB);  // cannot batch: ends the run and draws at once
    batcher.Add(first, m_Node, 0, m_PassB);
    batcher.Flush();
    // Nothing is pending by now, so this must add nothing. Seven calls to Add end as five journal
    // entries: 1, 3 as one batch, 1, 1 and 1.
    batcher.Flush();

    EXPECT_THAT(m_Journal, ElementsAre("draw first 0 with ", "draw 3 batched with ", "draw second 0 with ",
                                       "draw alone 3 with ", "draw first 0 with "));
}

// A loop lends its batcher the same storage every frame: what one run left
// behind (values never applied, draws never flushed) is gone for the next.
TEST_F(PerDrawStateTest, ABorrowedStorageComesBackEmptyForTheNextRun)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    // Declared outside the inner block, so it outlives the first batcher and carries over whatever
    // that one leaves in it.
    BatchRendererStorage storage;
    {
        BatchRenderer batcher(0, storage);
        batcher.Add(first, m_Node, 0, m_PassA);
        batcher.Add(first, m_Node, 1, m_PassA);
        // The first batcher goes out of scope with two draws not flushed and this value not
        // applied.
        batcher.GetProperties().SetVector(FastPropertyName("_LeftBehind"), {1, 2, 3, 4});
    }
    // Drops the calls of the first run, so what is found below comes from the second batcher.
    m_Device.calls.clear();
    BatchRenderer next(0, storage);
    EXPECT_EQ(next.GetProperties().GetPropertyCount(), 0);
    next.ApplyProperties();
    next.Flush();
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_THAT(m_Device.calls, Not(Contains(HasSubstr("SetShaderPropertiesCopied"))));

    // Had the two old draws survived, this would come out as a batch of three.
    next.Add(first, m_Node, 2, m_PassA);
    next.Flush();
    EXPECT_THAT(m_Journal, ElementsAre("draw first 2 with ")) << "the run's own draw goes alone";
}

TEST_F(PerDrawStateTest, ProbeValuesReachTheDeviceOnlyWhenTheyChange)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    BatchRenderer batcher(0);
    SHPropertyCache probes(m_Device, batcher);
    SHPropertyCache::Coefficients k{};
    // Each coefficient equals its one-based position, so an expected result can be read as a
    // formula over positions.
    for (int index = 0; index < 27; ++index)
        k[index] = static_cast<float>(index + 1);

    batcher.Add(first, m_Node, 0, m_PassA);
    // All zeros match what the new device holds, so there is nothing to write and no reason to
    // flush.
    probes.Set(SHPropertyCache::Coefficients{});
    EXPECT_TRUE(m_Journal.empty()) << "the same values keep the pending draw";
    probes.Set(k);
    EXPECT_THAT(m_Journal, ElementsAre("draw first 0 with "))
        << "new values flush the draw made with the old";

    // Red is k1..k9, green k10..k18, blue k19..k27 (one-based here).
    EXPECT_EQ(Builtin("orvex_SHAr").GetPtr()[0], 4.0f);
    // The constant term takes the seventh coefficient off the first: 1 - 7 = -6 for red. In the
    // next check blue's third component is three times its seventh, 3 * 16 = 48 for green's k16.
    EXPECT_EQ(Builtin("orvex_SHAr").GetPtr()[3], 1.0f - 7.0f);
    EXPECT_EQ(Builtin("orvex_SHBg").GetPtr()[2], 3.0f * 16.0f);
    // The last coefficient of each colour goes here together: the 9th, 18th and 27th, with 1 in w.
    const Vector4f c = Builtin("orvex_SHC");
    EXPECT_THAT((std::array<float, 4>{c.x, c.y, c.z, c.w}), ElementsAre(9.0f, 18.0f, 27.0f, 1.0f));
}

// A pass applied after built-ins changed reads them from the device itself;
// a draw that applies none gets them through the batcher's sheet, with the
// values they hold at the draw.
TEST_F(PerDrawStateTest, ChangedBuiltinsReachOnlyADrawWithoutAPassOfItsOwnWithTheirLatestValues)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    BatchRenderer batcher(0);
    LightmapSTCache lightmaps(m_Device, batcher);
    const Vector4f a(0.5f, 0.5f, 0.0f, 0.0f);
    const Vector4f b(0.25f, 0.25f, 0.5f, 0.0f);
    const Vector4f c(2.0f, 2.0f, 0.0f, 0.0f);
    lightmaps.Set(0xFFFF0000u, a, a, false);
    // From here the programs hold the values just set, so the batcher forgets the changes noted so
    // far.
    batcher.PassApplied();
    batcher.Add(first, m_Node, 0, m_PassA);
    EXPECT_TRUE(m_Device.sentSheets.empty()) << "the pass took the values";

    // Both values change twice before the draw. The static one ends at c; the realtime one goes to
    // b and back to a, and is still sent, because a change was noted for it.
    lightmaps.Set(0xFFFF0000u, b, b, false);
    lightmaps.Set(0xFFFF0000u, c, a, false);
    batcher.Add(first, m_Node, 1, m_PassA);
    // The sheet is already out after Add, with no flush needed, since a draw that joins a run must
    // not change the values of that run.
    ASSERT_EQ(m_Device.sentSheets.size(), 1u);
    EXPECT_THAT(m_Device.sentSheets[0]["orvex_LightmapST"], ElementsAre(2, 2, 0, 0));
    EXPECT_THAT(m_Device.sentSheets[0]["orvex_DynamicLightmapST"], ElementsAre(0.5f, 0.5f, 0, 0));

    batcher.Add(first, m_Node, 2, m_PassA);
    EXPECT_EQ(m_Device.sentSheets.size(), 1u) << "nothing changed since the last draw";
}

// Every built-in vector changed, each twice, all reach the draw once, each
// with the value the device holds at the draw.
TEST_F(PerDrawStateTest, EveryChangedBuiltinReachesTheDrawWithItsLatestValue)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    BatchRenderer batcher(0);
    constexpr int kChanged = kBuiltinVectorCount;
    for (int round = 0; round < 2; ++round)
        for (int builtin = 0; builtin < kChanged; ++builtin)
        {
            FastPropertyName id;
            id.index = static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | builtin);
            // The two rounds write different values: built-in 7 holds 7 in the first and 107 in
            // the second.
            std::fill_n(m_Device.GetBuiltinParamValues().vectors[builtin], 4, float(round * 100 + builtin));
            // The call passes the name alone, so the batcher has to read the value from the device
            // when it draws.
            batcher.NoteBuiltinVectorChanged(id);
        }
    batcher.Add(first, m_Node, 0, m_PassA);

    ASSERT_EQ(m_Device.sentSheets.size(), 1u);
    // The map is keyed by name, so this count shows that no built-in was lost on the way.
    ASSERT_EQ(m_Device.sentSheets[0].size(), static_cast<size_t>(kChanged));
    for (int builtin = 0; builtin < kChanged; ++builtin)
    {
        FastPropertyName id;
        id.index = static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | builtin);
        EXPECT_EQ(m_Device.sentSheets[0][id.GetName()][0], float(100 + builtin)) << id.GetName();
    }
}

// A pass applied after any number of changed built-ins takes them all from
// the device: the next draw hands the programs none of them, which would
// overwrite what the device holds by then (a light's values the pass's own
// setup wrote, say) with older ones.
TEST_F(PerDrawStateTest, APassTakesEveryChangedBuiltinHoweverMany)
{
    JournalRenderer first("first", m_Journal, m_Device, true);
    BatchRenderer batcher(0);
    constexpr int kChanged = kBuiltinVectorCount;
    for (int builtin = 0; builtin < kChanged; ++builtin)
    {
        FastPropertyName id;
        id.index = static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | builtin);
        std::fill_n(m_Device.GetBuiltinParamValues().vectors[builtin], 4, float(builtin));
        batcher.NoteBuiltinVectorChanged(id);
    }
    batcher.PassApplied();
    // Changed behind the batcher's back, as a pass's own setup would do. A sheet sent now with the
    // value noted earlier would put the old number over this one.
    std::fill_n(m_Device.GetBuiltinParamValues().vectors[kChanged - 1], 4, 999.0f);
    batcher.RenderNow(first, m_Node, 0, m_PassA);

    // The message is built when the check fails, and then there is a first sheet to read.
    EXPECT_TRUE(m_Device.sentSheets.empty()) << m_Device.sentSheets[0].size() << " values sent again";
}

// The device is what each value is compared with: one written there by
// someone else since (a command buffer, another camera's run) is written
// again, though the object's values are those set last.
TEST_F(PerDrawStateTest, ValuesOverwrittenInTheDeviceSinceAreWrittenAgain)
{
    BatchRenderer batcher(0);
    SHPropertyCache probes(m_Device, batcher);
    LightmapSTCache lightmaps(m_Device, batcher);
    ReflectionProbeCache reflections(m_Device, batcher);
    SHPropertyCache::Coefficients k{};
    // The ninth red coefficient, which arrives unchanged in orvex_SHC.x.
    k[8] = 0.5f;
    const Vector4f own(0.5f, 0.25f, 0.125f, 0.0625f);
    ProbeBlend blend;
    ClearProbeBlend(blend);
    blend.entries[0].textureID = 41;
    // With the centre left at zero by the clear, a half size of 1 puts the box's maximum at 1.
    blend.entries[0].boxExtents = Vector3f(1, 1, 1);

    BuiltinShaderParams& params = m_Device.GetBuiltinParamValues();
    BuiltinShaderParams::Texture& cube = params.textures[FastPropertyName("orvex_SpecCube0").BuiltinIndex()];
    // The second round sets exactly the same values. A cache that compared them with its own last
    // ones would skip the writes and leave the 7s in place.
    for (int pass = 0; pass < 2; ++pass)
    {
        probes.Set(k);
        lightmaps.Set(0xFFFF0000u, own, own, false);
        EXPECT_TRUE(reflections.Set(blend)) << "the cubemap binds with a pass, pass " << pass;
        EXPECT_EQ(Builtin("orvex_SHC").x, 0.5f) << pass;
        EXPECT_EQ(Builtin("orvex_LightmapST").y, 0.25f) << pass;
        EXPECT_EQ(Builtin("orvex_SpecCube0_BoxMax").x, 1.0f) << pass;
        EXPECT_EQ(cube.textureID, 41) << pass;
        // Written straight into the device, so none of the caches hears of it.
        for (const char* name : {"orvex_SHC", "orvex_LightmapST", "orvex_SpecCube0_BoxMax"})
            std::fill_n(params.vectors[FastPropertyName(name).BuiltinIndex()], 4, 7.0f);
        cube.textureID = 7;
    }
}

// Values are compared bit for bit: a zero of the other sign is a change, the
// same NaN is not (its draws still batch), another NaN is.
TEST_F(PerDrawStateTest, ValuesEqualBitForBitKeepTheBatchAndAnyOtherBitsAreWritten)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setting the lowest bit keeps the value a NaN but changes its bits, for example 0x7FC00000 to
    // 0x7FC00001.
    const float otherNaN = std::bit_cast<float>(std::bit_cast<uint32_t>(nan) | 1u);
    struct Case
    {
        const char* name;
        float first;
        float second;
        bool flushes;
    } cases[] = {{"same", 0.5f, 0.5f, false},
                 {"zero then minus zero", 0.0f, -0.0f, true},
                 {"minus zero then zero", -0.0f, 0.0f, true},
                 {"the same NaN", nan, nan, false},
                 {"another NaN", nan, otherNaN, true}};
    for (const Case& test : cases)
    {
        m_Journal.clear();
        JournalRenderer first("first", m_Journal, m_Device, true);
        BatchRenderer batcher(0);
        LightmapSTCache lightmaps(m_Device, batcher);
        lightmaps.Set(0xFFFF0000u, Vector4f(1, 1, test.first, 0), Vector4f(1, 1, 0, 0), false);
        // Takes the first value's change out of the batcher, so the draw added next is simply
        // pending when the second value arrives.
        batcher.PassApplied();
        batcher.Add(first, m_Node, 0, m_PassA);
        // Nothing but z can differ from the first call, so a flush here is due to its bits alone.
        lightmaps.Set(0xFFFF0000u, Vector4f(1, 1, test.second, 0), Vector4f(1, 1, 0, 0), false);
        EXPECT_EQ(!m_Journal.empty(), test.flushes) << test.name;
        // Compared as bits because == calls 0.0 and -0.0 equal and calls a NaN unequal to itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(Builtin("orvex_LightmapST").z),
                  std::bit_cast<uint32_t>(test.second))
            << test.name;
    }
}

TEST_F(PerDrawStateTest, LightmapScaleOffsetFallsBackToTheUnitValues)
{
    BatchRenderer batcher(0);
    LightmapSTCache lightmaps(m_Device, batcher);
    const Vector4f own(0.5f, 0.25f, 0.125f, 0.0625f);
    // An object with either kind of lightmap keeps its own values for both built-ins: 0x0002FFFF
    // has no static lightmap, yet the static scale is 0.5. With neither, or when statically
    // batched, both scales fall back to 1.
    struct Case
    {
        uint32_t indices;
        bool staticallyBatched;
        float expectedX;
    } cases[] = {{0xFFFF0003u, false, 0.5f},
                 {0xFFFFFFFEu, false, 1.0f},
                 {0x0002FFFFu, false, 0.5f},
                 {0xFFFF0003u, true, 1.0f}};
    for (const Case& test : cases)
    {
        lightmaps.Set(test.indices, own, own, test.staticallyBatched);
        EXPECT_EQ(Builtin("orvex_LightmapST").x, test.expectedX) << std::hex << test.indices;
        EXPECT_EQ(Builtin("orvex_DynamicLightmapST").x, test.expectedX) << std::hex << test.indices;
    }
}

TEST_F(PerDrawStateTest, LODFadeChoosesItsKeywordBySign)
{
    // Shared by the cases, so each call must also switch off the keyword the last one enabled:
    // after 0.5 and -0.25, a fade of 0 has to leave both off.
    GlobalShaderState context;
    const int percentage = 29;
    const int crossfade = 30;
    struct Case
    {
        // The sign picks the keyword and the device gets the size: -0.25 enables the percentage
        // keyword and is stored as 0.25.
        float fade;
        float deviceFade;
        bool percentage;
        bool crossfade;
    } cases[] = {{0.5f, 0.5f, false, true}, {-0.25f, 0.25f, true, false}, {0.0f, 0.0f, false, false}};
    for (const Case& test : cases)
    {
        SetupLODFade(m_Device, context, test.fade);
        EXPECT_EQ(Builtin("orvex_LODFade").x, test.deviceFade) << test.fade;
        EXPECT_EQ(context.keywords.IsEnabled(percentage), test.percentage) << test.fade;
        EXPECT_EQ(context.keywords.IsEnabled(crossfade), test.crossfade) << test.fade;
    }
    // Mirroring is stored as a sign in w, and the second call shows that it returns to 1 for the
    // next object that is not mirrored.
    SetMirroredWinding(m_Device, true);
    EXPECT_EQ(Builtin("orvex_WorldTransformParams").w, -1.0f);
    SetMirroredWinding(m_Device, false);
    EXPECT_EQ(Builtin("orvex_WorldTransformParams").w, 1.0f);
}
} // namespace
