/*
 * Checks how a piece sorts its renderers and dresses them. Names, the tag and the controller's
 * tier decide in SetupRenderers which renderers are destroyed, which move to the overlay layer and
 * which list each one joins. ApplyMaterialSet then gives the listed renderers materials from the
 * near or far set that fits the piece's traits, and UpdateMaterialsByDistance picks between near
 * and far. Entering and leaving a piece switches layers through the same lists, so SetupRenderers
 * has to run before any of this.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "game/track/MaterialSet.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Material.h"
#include "scriptapi/MeshRenderer.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::MaterialSetKind;
using Game::TrackPiece;
using OrvexEngine::Material;
using OrvexEngine::Renderer;

// Bound to the overlay layer's name in SetUp; the tests compare objects' layers with this number.
constexpr int32_t kOverlayLayer = 9;

class PieceRendererTest : public TrackTest
{
protected:
    void SetUp() override
    {
        // The classes are registered before the base set-up.
        RegisterShaderClasses();
        RegisterMeshClasses();
        TrackTest::SetUp();
        RegisterShaderInternalCalls(nullptr);
        RegisterCameraInternalCalls();
        TagManager* tags = FrameFixture::Make<TagManager>();
        SetManagerInTable(kTagManager, tags);
        // Reset comes before the registrations, so that it can't wipe the tag and layer the
        // renderer rules look up by name.
        tags->Reset();
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Game::RendererMarkers::kUnlistedTag);
        tags->RegisterDefaultLayer(kOverlayLayer, Game::RendererMarkers::kLayer);
        // Walks the kinds by number, so they must run without gaps and FarTrait11 must be the
        // last; a kind added after it would get no set here. Each set has its own materials, so a
        // comparison shows which set was used.
        for (int kind = 0; kind <= static_cast<int>(MaterialSetKind::FarTrait11); ++kind)
        {
            brisol::Ref<Game::MaterialSet> set = brisol::New<Game::MaterialSet>();
            set->Material = NewMaterial("plain " + std::to_string(kind));
            set->AltMaterial = NewMaterial("alt " + std::to_string(kind));
            m_Controller->MaterialSetSlot(static_cast<MaterialSetKind>(kind)) = set;
        }
        m_Piece = brisol::New<OrvexEngine::GameObject>(Text("Piece"))->AddComponent<TrackPiece>();
        m_Piece->Definition = brisol::New<Game::PieceDefinition>();
    }

    brisol::Ref<Material> NewMaterial(const std::string& name)
    {
        brisol::Ref<Material> material = brisol::New<Material>(Text("Shader \"Test/Plain\" { SubShader { Pass { } } }"));
        material->set_name(Text(name.c_str()));
        return material;
    }

    // The object's name is the input: it holds the markers that SetupRenderers reads. Add the
    // renderer before that call, or it won't be sorted.
    brisol::Ref<Renderer> AddRenderer(const char* name)
    {
        brisol::Ref<OrvexEngine::GameObject> object = brisol::New<OrvexEngine::GameObject>(Text(name));
        object->get_transform()->set_parent(m_Piece->get_transform());
        return object->AddComponent<OrvexEngine::MeshRenderer>();
    }

    brisol::Ref<Game::MaterialSet> Set(MaterialSetKind kind)
    {
        return m_Controller->MaterialSetSlot(kind);
    }

    static bool Holds(const brisol::Ref<TrackPiece::RendererList>& list, const brisol::Ref<Renderer>& renderer)
    {
        return list->Contains(renderer);
    }

    brisol::Ref<TrackPiece> m_Piece;
};

TEST_F(PieceRendererTest, TierDecidesWhichMarkedRenderersStayAndWhichMove)
{
    struct Case
    {
        const char* name;
        int32_t tier;
        bool kept;
        bool overlay;
    };
    // The prefix notMid_ removes a renderer on tier 4, but here only together with Overlay:
    // notMid_road stays. Overlay_noMove_ keeps its old layer on tier 3 and moves on tier 1. The
    // step for _hiOnly lies between 5 and 6.
    const Case cases[] = {
        {"notMid_Overlay_sign", 4, false, false}, {"notMid_Overlay_sign", 7, true, true},
        {"midOnly_Overlay_sign", 4, true, true},  {"midOnly_Overlay_sign", 7, false, false},
        {"notMid_road", 4, true, false},          {"Overlay_noMove_sign", 3, true, false},
        {"Overlay_noMove_sign", 1, true, true},   {"wall_hiOnly", 5, false, false},
        {"wall_hiOnly", 6, true, false},          {"wall_hiFixed", 2, false, false},
    };
    for (const Case& c : cases)
    {
        m_Controller->tier = c.tier;
        brisol::Ref<Renderer> renderer = AddRenderer(c.name);
        m_Piece->SetupRenderers();
        // Destroy takes effect at the end of the frame; checked earlier, a removed renderer would
        // still look alive.
        Frame(0.02);
        const std::string label = std::string(c.name) + " on tier " + std::to_string(c.tier);
        // The reference stays set after the object is destroyed, so op_Implicit is asked instead
        // of testing for null.
        ASSERT_EQ(c.kept, OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(renderer.Get()))) << label;
        if (!c.kept)
            continue;
        EXPECT_EQ(c.overlay ? kOverlayLayer : 0, renderer->get_gameObject()->get_layer()) << label;
        const bool fixed = std::string(c.name).find("_hiFixed") != std::string::npos;
        EXPECT_TRUE(Holds(c.overlay ? (fixed ? m_Piece->FixedLayerRenderers : m_Piece->LayerRenderers)
                                    : (fixed ? m_Piece->FixedRenderers : m_Piece->Renderers),
                          renderer))
            << label;
        // The piece is shared by all cases, so the kept renderer has to be gone before the next
        // SetupRenderers sorts the piece's children again.
        OrvexEngine::Object::Destroy(renderer->get_gameObject());
        Frame(0.02);
    }
}

TEST_F(PieceRendererTest, AGroupNeedsItsMaterialInTheFarSet)
{
    brisol::Ref<Material> edge = NewMaterial("edge far");
    brisol::Ref<Renderer> grouped = AddRenderer("rail_grpEdge");
    brisol::Ref<Renderer> plain = AddRenderer("rail_grpProp");
    // Slot 1 belongs to the _grpEdge marker. It has to be filled before SetupRenderers, which
    // forms a group only if the far set has a material for it; _grpProp has none and ends up among
    // the plain renderers with the plain material.
    Set(MaterialSetKind::FarOrdinary)->GroupMaterials->set_Item(1, edge);
    m_Piece->SetupRenderers();
    EXPECT_TRUE(Holds(m_Piece->RendererGroups->get_Item(1), grouped));
    EXPECT_EQ(edge.Get(), grouped->get_sharedMaterial().Get());
    EXPECT_TRUE(Holds(m_Piece->Renderers, plain));
    EXPECT_EQ(Set(MaterialSetKind::FarOrdinary)->Material.Get(), plain->get_sharedMaterial().Get());
}

TEST_F(PieceRendererTest, SpecialPiecesTakeTheirOwnSetsAndFixedRenderersKeepTheFarOne)
{
    // Tier 7 keeps all three renderers and moves the overlay one, so each kind of list has an
    // entry.
    m_Controller->tier = 7;
    m_Piece->Definition->Traits[11] = true;
    brisol::Ref<Renderer> plain = AddRenderer("road");
    brisol::Ref<Renderer> layered = AddRenderer("Overlay_sign");
    brisol::Ref<Renderer> fixed = AddRenderer("lamp_hiFixed");
    m_Piece->SetupRenderers();
    // SetupRenderers dresses the piece in the far set first; near comes only by a later call.
    EXPECT_FALSE(m_Piece->NearMaterials);
    EXPECT_EQ(Set(MaterialSetKind::FarTrait11)->Material.Get(), plain->get_sharedMaterial().Get());
    m_Piece->ApplyMaterialSet(true);
    EXPECT_TRUE(m_Piece->NearMaterials);
    EXPECT_EQ(Set(MaterialSetKind::NearTrait11)->Material.Get(), plain->get_sharedMaterial().Get());
    // Renderers on the overlay layer take the set's AltMaterial, the plain ones its Material.
    EXPECT_EQ(Set(MaterialSetKind::NearTrait11)->AltMaterial.Get(), layered->get_sharedMaterial().Get());
    // The fixed renderer is dressed once, in SetupRenderers, and a switch to near passes it by.
    EXPECT_EQ(Set(MaterialSetKind::FarTrait11)->Material.Get(), fixed->get_sharedMaterial().Get());

    // Marked 7 wins over marked 11.
    m_Piece->Definition->Traits[7] = true;
    // The set is chosen anew from the traits at each call, so the changed definition counts
    // without another SetupRenderers.
    m_Piece->ApplyMaterialSet(false);
    EXPECT_EQ(Set(MaterialSetKind::FarTrait7)->Material.Get(), plain->get_sharedMaterial().Get());
}

TEST_F(PieceRendererTest, TaggedRenderersStillMoveButJoinNoList)
{
    m_Controller->tier = 7;
    brisol::Ref<Renderer> tagged = AddRenderer("Overlay_beam");
    // The tag has to be on the object before SetupRenderers, which reads it while filling the
    // lists. Outside the lists, the renderer also gets no material from the piece.
    tagged->get_gameObject()->set_tag(Text(Game::RendererMarkers::kUnlistedTag));
    m_Piece->SetupRenderers();
    EXPECT_EQ(kOverlayLayer, tagged->get_gameObject()->get_layer());
    EXPECT_FALSE(Holds(m_Piece->LayerRenderers, tagged));
    EXPECT_FALSE(Holds(m_Piece->Renderers, tagged));
}

TEST_F(PieceRendererTest, StrippingTestsThePrefixesOnEveryName)
{
    m_Controller->tier = 4;
    brisol::Ref<Renderer> unlayered = AddRenderer("notMid_rock");
    brisol::Ref<Renderer> kept = AddRenderer("midOnly_rock");
    // Works on a bare object tree, as for pooled models. Unlike SetupRenderers, which keeps
    // notMid_road on this same tier, it removes notMid_ names without Overlay too.
    TrackPiece::StripRenderers(m_Piece->get_gameObject());
    Frame(0.02);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(unlayered.Get())));
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(kept.Get())));
}
} // namespace

#include "game/gameplay/CameraRig.h"
#include "game/track/PieceLayout.h"

namespace
{
// Each frame a piece shows the near set while the runner is on it or while
// the camera is within the controller's detail reach less the piece's
// length; a piece as long as the reach stays far. The middle tiers' odd
// levels count the piece as a point.
TEST_F(PieceRendererTest, ThePieceShowsTheNearSetCloseToTheCamera)
{
    m_Controller->tier = 7;
    // With a length of 10 the near set reaches 120 - 10 = 110 from the piece, which the two camera
    // places below straddle at 109 and 111.
    m_Controller->detailRangeB = 120.0f;
    brisol::Ref<Renderer> road = AddRenderer("road");
    m_Piece->SetupRenderers();
    m_Piece->Layout = m_Piece->get_gameObject()->AddComponent<Game::PieceLayout>();
    m_Piece->Layout->PathLength = 10.0f;
    // The distance is taken from this field; the piece's transform is never moved here.
    m_Piece->Position = OrvexEngine::Vector3(0, 0, 100);
    brisol::Ref<Game::CameraRig> rig = brisol::New<OrvexEngine::GameObject>(Text("Rig"))->AddComponent<Game::CameraRig>();
    const auto cameraAt = [&](float z) { rig->get_transform()->set_position(OrvexEngine::Vector3(0, 0, z)); };
    // Updates before it compares, so each check sees the camera, runner and tier as they are at
    // that moment.
    const auto shows = [&](MaterialSetKind kind)
    {
        m_Piece->UpdateMaterialsByDistance();
        return road->get_sharedMaterial() == Set(kind)->Material;
    };

    cameraAt(-9.0f);
    EXPECT_TRUE(shows(MaterialSetKind::NearOrdinary)) << "109 from the camera";
    cameraAt(-11.0f);
    EXPECT_TRUE(shows(MaterialSetKind::FarOrdinary)) << "111 from the camera";
    // The camera is still 111 away, so only the runner being on the piece can bring the near set.
    m_Runner->SetCurrentPiece(m_Piece);
    EXPECT_TRUE(shows(MaterialSetKind::NearOrdinary)) << "the runner's piece";
    m_Runner->SetCurrentPiece(nullptr);
    // On tier 3 the length isn't taken off, so the limit is the full 120 and 111 is near again.
    m_Controller->tier = 3;
    EXPECT_TRUE(shows(MaterialSetKind::NearOrdinary)) << "a point 111 from the camera";
    m_Controller->tier = 7;
    // Reach less length is now 0, so even a camera right at the piece, at distance 0, gets the far
    // set.
    m_Piece->Layout->PathLength = 120.0f;
    cameraAt(100.0f);
    EXPECT_TRUE(shows(MaterialSetKind::FarOrdinary)) << "as long as the reach";
}
} // namespace

namespace
{
// Entering a piece moves its renderers and its successors' to the entered
// layer; leaving moves only its own back, and not on the run's first piece;
// the special zone's pieces keep their layer.
TEST_F(PieceRendererTest, EnteringAndLeavingSwitchThePiecesLayers)
{
    constexpr int32_t kEnteredLayer = 12;
    TagManager* tags = GetTagManager();
    tags->RegisterDefaultLayer(kEnteredLayer, "EnteredTrack");
    // Looks the layers up by name, so it has to come after the registration; the assert stops the
    // test if the entered layer wasn't found.
    TrackPiece::InitLayers();
    ASSERT_EQ(TrackPiece::get_EnteredLayer(), kEnteredLayer);
    const int32_t plain = TrackPiece::get_DefaultLayer();

    brisol::Ref<Renderer> own = AddRenderer("road");
    m_Piece->SetupRenderers();
    // Built by hand because AddRenderer only hangs objects under m_Piece. It needs its own
    // SetupRenderers, or its lists would be empty and its road would not move.
    brisol::Ref<TrackPiece> next = brisol::New<OrvexEngine::GameObject>(Text("Next"))->AddComponent<TrackPiece>();
    next->Definition = brisol::New<Game::PieceDefinition>();
    brisol::Ref<OrvexEngine::GameObject> nextRoad = brisol::New<OrvexEngine::GameObject>(Text("road"));
    nextRoad->get_transform()->set_parent(next->get_transform());
    brisol::Ref<Renderer> ahead = nextRoad->AddComponent<OrvexEngine::MeshRenderer>();
    next->SetupRenderers();
    m_Piece->Next = next;

    m_Piece->RunnerLink.SetOccupied(true);
    EXPECT_EQ(own->get_gameObject()->get_layer(), kEnteredLayer);
    EXPECT_EQ(ahead->get_gameObject()->get_layer(), kEnteredLayer);
    // Previous is still null, which is what marks the run's first piece, so leaving changes
    // nothing.
    m_Piece->RunnerLink.SetOccupied(false);
    EXPECT_EQ(own->get_gameObject()->get_layer(), kEnteredLayer) << "the run's first piece";
    // Any piece will do; it only has to be there so that m_Piece no longer counts as the first.
    m_Piece->Previous = next;
    // The same value a second time still has to act: SetOccupied(false) isn't skipped as a repeat.
    m_Piece->RunnerLink.SetOccupied(false);
    EXPECT_EQ(own->get_gameObject()->get_layer(), plain);
    EXPECT_EQ(ahead->get_gameObject()->get_layer(), kEnteredLayer);

    // The road is back on the plain layer by now, so a wrong switch on entering would show.
    m_Piece->Definition->Traits[11] = true;
    m_Piece->RunnerLink.SetOccupied(true);
    EXPECT_EQ(own->get_gameObject()->get_layer(), plain) << "the special zone keeps its layer";
    m_Piece->Previous = nullptr;
    m_Piece->Next = nullptr;
}
} // namespace
