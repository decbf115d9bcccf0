#pragma once

// The runner on a fixture track with the game's hazard layers and tags
// known to the tag manager, the scene's fog settings, and track objects
// (a trigger box on a layer, with a tag) for it to touch.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/common/HazardNames.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MeshRenderer.h"

#include <string>

class HazardFrameTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RegisterMeshClasses();
        RegisterShaderClasses();
        RunnerFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        RegisterShaderInternalCalls(nullptr);
        RegisterCameraInternalCalls();
        TagManager* tags = FrameFixture::Make<TagManager>();
        SetManagerInTable(kTagManager, tags);
        tags->Reset();
        int32_t tag = TagManager::kFirstUserTag;
        for (const char* name : {Game::kZoneEnterTag, Game::kZoneLeaveTag})
            tags->RegisterDefaultTag(tag++, name);
        for (const char* name : Game::kDeadlyTags)
            tags->RegisterDefaultTag(tag++, name);
        for (const char* name : Game::kFogTags)
            tags->RegisterDefaultTag(tag++, name);
        tags->RegisterDefaultTag(tag++, kPlainTag);
        for (const Game::HazardLayer& layer : Game::kHazardLayers)
            tags->RegisterDefaultLayer(layer.number, layer.name);
        fog = FrameFixture::Make<RenderSettings>();
        fog->Reset();
        SetManagerInTable(kRenderSettings, fog);
        // The runner reads contact layers only with its model in place.
        runner->modelRenderer = Make("Model")->AddComponent<OrvexEngine::MeshRenderer>();
        ASSERT_FALSE(runner->modelRenderer.IsNull());
        runner->LookUpContactLayers();
        ASSERT_EQ(runner->deadlyLayer, Game::kDeadlyLayer.number);
    }

    // A trigger box on `layer` tagged `tag` (none when empty).
    brisol::Ref<OrvexEngine::Collider> TrackObject(int32_t layer, const std::string& tag)
    {
        brisol::Ref<OrvexEngine::GameObject> object = Make("TrackObject");
        object->set_layer(layer);
        if (!tag.empty())
            object->set_tag(Text(tag));
        brisol::Ref<OrvexEngine::BoxCollider> box = object->AddComponent<OrvexEngine::BoxCollider>();
        box->set_isTrigger(true);
        return box;
    }

    void Touch(int32_t layer, const std::string& tag = "") { runner->HandleTrigger(TrackObject(layer, tag)); }

    static constexpr char kPlainTag[] = "Plain";
    RenderSettings* fog = nullptr;
};
