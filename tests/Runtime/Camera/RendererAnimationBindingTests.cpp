/*
 * Tests the two animation bindings of renderers: one sets material slots, the other sets single
 * float components of material properties. Bind turns an attribute path into a BoundCurve by way
 * of GenerateBinding and BindValue; the tests then read and write through that curve and check the
 * renderer's materials or its custom property sheet. Two recording modules, for animation and for
 * realtime GI, log what they are handed. Each is installed globally for a part of one test and
 * taken out again before it goes out of scope.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererAnimationBinding.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Modules/IEnlighten.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Render does nothing, as the tests only concern the materials and the property sheet that the
// renderer keeps.
class PlainRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(PlainRenderer, Renderer, 253, false)
public:
    PlainRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}
    void Render(int32_t, const BindingSlotSet&) override {}
};

// Logs registrations and unregistrations in call order and touches no binding it is given.
class RecordingAnimationModule : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) override
    {
        registrations.push_back({classID, customType});
        bindings.push_back(binding);
    }
    void UnregisterAnimationBinding(int32_t customType, IAnimationBinding* binding) override
    {
        unregistrations.push_back({customType, binding});
    }
    // These tests bind no skin to an animator.
    bool MapBonesToSkeleton(Object&, const uint32_t*, int32_t, uint16_t*) override { return false; }
    JobFence* GetEvaluationFence(Object&) override { return nullptr; }
    std::vector<std::pair<int32_t, int32_t>> registrations;
    // Grows in step with registrations, so bindings[i] is the binding of registrations[i].
    std::vector<IAnimationBinding*> bindings;
    std::vector<std::pair<int32_t, IAnimationBinding*>> unregistrations;
};

// Records the emission colours handed to the realtime GI.
class RecordingEnlighten : public IEnlighten
{
public:
    bool SetRendererEmission(Renderer& renderer, const ColorRGBAf& colour) override
    {
        // Stores the instance ID and a copy of the four components, so the log does not depend on
        // the renderer or the colour after the call.
        emissions.push_back({renderer.GetInstanceID(), {colour.r, colour.g, colour.b, colour.a}});
        return true;
    }
    bool RequestRendererAlbedoUpdate(int32_t) override { return true; }
    void LoadSceneGI(int32_t) override {}
    void LoadGIFromDirectory(const std::string&) override {}
    void RequestAllAlbedoUpdates() override {}

    std::vector<std::pair<int32_t, ShaderPropertySheet::Vector>> emissions;
};

class RendererAnimationBindingTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        // Registers the test's own class as well, so that Produce can make it.
        RegisterEngineClassOf<PlainRenderer>();
    }

    PlainRenderer& MakeRenderer()
    {
        GameObject& gameObject = MakeObject("r", Listener::kNone);
        PlainRenderer& renderer = Produce<PlainRenderer>();
        gameObject.AddComponentInternal(&renderer);
        return renderer;
    }

    // Takes the two steps from a path to a usable curve. A path the binding refuses is reported
    // but does not stop the test, and valueType returns what BindValue answered.
    static BoundCurve Bind(const IAnimationBinding& binding, int32_t customType, Renderer& renderer,
                           const char* attribute, bool isPPtrCurve, int32_t& valueType)
    {
        GenericBinding generic;
        EXPECT_TRUE(binding.GenerateBinding(attribute, isPPtrCurve, generic)) << attribute;
        generic.isPPtrCurve = isPPtrCurve ? 1 : 0;
        // The curve holds plain pointers to the binding and the renderer, so both must outlive it.
        // The cast is needed because the curve's pointer is not const.
        BoundCurve bound{nullptr, customType, const_cast<IAnimationBinding*>(&binding), &renderer};
        valueType = binding.BindValue(renderer, generic, bound);
        return bound;
    }

    // The tests pass custom type 21 with m_Slots and 22 with m_Properties, the same numbers under
    // which the two kinds are registered with the animation module.
    RendererAnimationBinding m_Slots;
    RendererMaterialAnimationBinding m_Properties;
};

TEST_F(RendererAnimationBindingTest, AttributeGrammar)
{
    struct Case
    {
        const char* attribute;
        bool isPPtrCurve;
        bool slots;      // accepted by the material-slot binding
        bool properties; // accepted by the material-property binding
    };
    const Case cases[] = {
        {"m_Materials.Array.data[0]", true, true, false},
        {"m_Materials.Array.data[12]", true, true, false},
        {"m_Materials.Array.data[1]", false, false, false}, // slots take only reference curves
        {"m_Materials.Array.data[]", true, false, false},
        {"m_Materials.Array.data[3", true, false, false},
        {"m_Materials.Array.dat[3]", true, false, false},
        {"material._Glossiness", false, false, true},
        {"material._Color.r", false, false, true},
        {"material._Color.a", false, false, true},
        {"material._Offset.w", false, false, true},
        {"material._Color.q", false, false, false},  // not a component letter
        {"material._Color.rg", false, false, false}, // exactly one letter
        {"material._Color.", false, false, false},
        {"material.", false, false, false},
        {"material._Glossiness", true, false, false}, // properties take only float curves
        {"_Glossiness", false, false, false},
    };
    // Each path is put to both bindings, and no row is accepted by both, so a path and its curve
    // kind lead to one binding at most.
    for (const Case& c : cases)
    {
        GenericBinding out;
        EXPECT_EQ(m_Slots.GenerateBinding(c.attribute, c.isPPtrCurve, out), c.slots) << c.attribute;
        EXPECT_EQ(m_Properties.GenerateBinding(c.attribute, c.isPPtrCurve, out), c.properties) << c.attribute;
    }
}

TEST_F(RendererAnimationBindingTest, MaterialSlotsTakeReferencesWithinTheirCount)
{
    PlainRenderer& renderer = MakeRenderer();
    // With two materials the valid slots are 0 and 1, so data[1] is the last slot and data[2] is
    // one past the end.
    renderer.SetMaterialCount(2);
    int32_t valueType = 0;
    const BoundCurve second = Bind(m_Slots, 21, renderer, "m_Materials.Array.data[1]", true, valueType);
    EXPECT_EQ(valueType, ClassID::Material);
    // The path alone is still accepted: the grammar does not know the renderer's material count.
    // The range matters only once a value is written or read.
    const BoundCurve beyond = Bind(m_Slots, 21, renderer, "m_Materials.Array.data[2]", true, valueType);

    // No material with these IDs is made; the slot just keeps the number.
    m_Slots.SetPPtrValue(second, 4242);
    m_Slots.SetPPtrValue(beyond, 77);
    EXPECT_EQ(renderer.GetMaterial(1), 4242);
    EXPECT_EQ(m_Slots.GetPPtrValue(second), 4242);
    // The write of 77 past the end neither grew the list nor replaced the 4242 in slot 1, and
    // reading there yields 0.
    EXPECT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(m_Slots.GetPPtrValue(beyond), 0);
}

TEST_F(RendererAnimationBindingTest, PropertyWritesGoToTheRenderersOwnSheet)
{
    PlainRenderer& renderer = MakeRenderer();
    int32_t valueType = 0;
    const BoundCurve gloss = Bind(m_Properties, 22, renderer, "material._Glossiness", false, valueType);
    EXPECT_EQ(valueType, kBindValueTypeFloat);
    // Both curves address the one vector _Offset; the letter after the dot picks the component, y
    // being index 1 and w index 3.
    const BoundCurve offsetY = Bind(m_Properties, 22, renderer, "material._Offset.y", false, valueType);
    const BoundCurve offsetW = Bind(m_Properties, 22, renderer, "material._Offset.w", false, valueType);

    EXPECT_EQ(m_Properties.GetFloatValue(gloss), 0.0f) << "nothing holds the property yet";
    m_Properties.SetFloatValue(gloss, 0.25f);
    m_Properties.SetFloatValue(offsetY, 2.0f);
    // Taken between two writes to the same vector, so the comparison at the end shows that
    // changing a component of a property already in the sheet also changes the hash.
    const int hashAfterY = renderer.GetCustomProperties()->GetHash();
    m_Properties.SetFloatValue(offsetW, 4.0f);

    const ShaderPropertySheet& sheet = *renderer.GetCustomProperties();
    const int vector = sheet.FindPropertyIndex(FastPropertyName("_Offset"), ShaderPropertySheet::kVector);
    // Stops the test here, as a negative index must not reach GetVectorAt.
    ASSERT_GE(vector, 0);
    // The vector starts at zero; y was set to 2 and w to 4, while x and z were never written.
    const ShaderPropertySheet::Vector expected = {0.0f, 2.0f, 0.0f, 4.0f};
    EXPECT_EQ(sheet.GetVectorAt(vector), expected) << "other components are kept";
    EXPECT_EQ(m_Properties.GetFloatValue(gloss), 0.25f);
    EXPECT_EQ(m_Properties.GetFloatValue(offsetY), 2.0f);
    EXPECT_NE(sheet.GetHash(), hashAfterY) << "the sheet's hash follows each write";
}

TEST_F(RendererAnimationBindingTest, BothRegisterForRenderersWithTheAnimationModuleAndLeaveItOnCleanup)
{
    RecordingAnimationModule module;
    // The module has to be in place before the initialisation, which registers with it, and must
    // stay until the cleanup has unregistered.
    SetIAnimation(&module);
    InitializeRendererAnimationBindings();
    using Registration = std::pair<int32_t, int32_t>;
    EXPECT_EQ(module.registrations,
              (std::vector<Registration>{{ClassID::Renderer, 21}, {ClassID::Renderer, 22}}));
    CleanupRendererAnimationBindings();
    SetIAnimation(nullptr);
    using Unregistration = std::pair<int32_t, IAnimationBinding*>;
    // Only the addresses are compared; the bindings are not used again after the cleanup.
    EXPECT_EQ(module.unregistrations,
              (std::vector<Unregistration>{{21, module.bindings[0]}, {22, module.bindings[1]}}))
        << "the module forgets both before they are freed";
}
} // namespace

TEST_F(RendererAnimationBindingTest, AnAnimatedEmissionColourReachesTheGIOncePerChange)
{
    PlainRenderer& lit = MakeRenderer();
    // The two renderers differ in their dynamic lightmap index: writes to the one with index 0
    // reach the GI, those to the one with 0xFFFE do not.
    lit.SetLightmapIndexDynamic(0);
    PlainRenderer& outside = MakeRenderer();
    outside.SetLightmapIndexDynamic(0xFFFE);
    const char* channels[] = {"material._EmissionColor.r", "material._EmissionColor.g",
                              "material._EmissionColor.b", "material._EmissionColor.a"};
    const float values[] = {0.5f, 0.25f, 0.75f, 1.0f};
    // Writes red, green, blue and alpha in that order, each through a curve of its own. The order
    // matters to the colour expected below.
    auto animate = [&](PlainRenderer& renderer)
    {
        for (int channel = 0; channel < 4; ++channel)
        {
            int32_t valueType = 0;
            m_Properties.SetFloatValue(Bind(m_Properties, 22, renderer, channels[channel], false, valueType),
                                       values[channel]);
        }
    };

    RecordingEnlighten gi;
    SetIEnlighten(&gi);
    animate(lit);
    animate(outside);
    int32_t valueType = 0;
    // A blue component of another property must not cause a hand-over, even on a renderer that the
    // GI takes colours for.
    m_Properties.SetFloatValue(Bind(m_Properties, 22, lit, "material._Color.b", false, valueType), 0.5f);
    SetIEnlighten(nullptr);

    // The blue write hands the colour over with the alpha it had then.
    ASSERT_EQ(gi.emissions.size(), 1u);
    EXPECT_EQ(gi.emissions[0].first, lit.GetInstanceID());
    // When blue is written, red 0.5 and green 0.25 are already in the sheet and alpha is still 0.
    // The alpha of 1 written afterwards causes no second hand-over.
    const ShaderPropertySheet::Vector handed = {0.5f, 0.25f, 0.75f, 0.0f};
    EXPECT_EQ(gi.emissions[0].second, handed);

    // Without the module the binding sets the property alone.
    PlainRenderer& alone = MakeRenderer();
    // The same index as the lit renderer, so the absent module is the only reason that nothing is
    // handed over.
    alone.SetLightmapIndexDynamic(0);
    animate(alone);
    const ShaderPropertySheet& sheet = *alone.GetCustomProperties();
    const int colour =
        sheet.FindPropertyIndex(FastPropertyName("_EmissionColor"), ShaderPropertySheet::kVector);
    ASSERT_GE(colour, 0);
    const ShaderPropertySheet::Vector expected = {0.5f, 0.25f, 0.75f, 1.0f};
    EXPECT_EQ(sheet.GetVectorAt(colour), expected);
    // The recorder is still alive but no longer installed, so its count stays at the one entry
    // from before.
    EXPECT_EQ(gi.emissions.size(), 1u);
}
