#pragma once

// Doubles for camera culling and rendering tests: render loops that record
// what the cameras hand them, a component that records the camera and
// renderer messages of its game object, and a renderer with a fixed box.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthPassHooks.h"
#include "Runtime/Camera/RenderLoopHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Textures/RenderTexture.h"

#include <functional>
#include <string>
#include <vector>

// The render loops' hooks, recording each draw as "<current camera's game
// object> <path> <visible node count>" and running a test's code inside it.
class RenderLoopRecorder
{
public:
    RenderLoopRecorder()
    {
        Instance() = this;
        RenderLoopHooks& hooks = GetRenderLoopHooks();
        hooks.createRenderLoop = [](Camera&) { return reinterpret_cast<RenderLoop*>(&Instance()->m_Token); };
        hooks.deleteRenderLoop = [](RenderLoop*) {};
        hooks.render = [](RenderLoop&, int32_t path, CullResults& results, ShadowMapCache* shadowMaps, bool)
        {
            RenderLoopRecorder& self = *Instance();
            self.lastShadowMaps = shadowMaps;
            Camera* camera = GetRenderManager().GetCurrentCamera();
            self.draws.push_back((camera != nullptr ? camera->GetGameObject().GetName() : std::string("?")) +
                                 " " + std::to_string(path) + " " +
                                 std::to_string(results.visibleNodes.size()));
            self.lastNodes.assign(results.visibleNodes.begin(), results.visibleNodes.end());
            self.lastReplacementShader = results.replacementShader;
            self.lastReplacementTag = results.replacementTag;
            RenderTexture* target = RenderTexture::GetActive(0);
            self.drawTargets.emplace_back(target != nullptr ? target->GetName() : "back buffer");
            if (self.onRender)
                self.onRender();
        };
        // The final stage runs the current camera's filters, as the loops do.
        hooks.renderImageFilterStage = [](RenderLoop&, RenderTexture* target, bool opaqueStage)
        {
            if (Camera* camera = GetRenderManager().GetCurrentCamera())
                camera->RenderImageFilters(target, opaqueStage);
        };
        hooks.releaseTemporaries = [](RenderLoop&) { ++Instance()->releases; };
        DepthPassHooks& passes = GetDepthPassHooks();
        passes.renderDepthPass = [](const dynamic_array<VisibleNode>& nodes, Shader*, int32_t, bool,
                                    GlobalShaderState&) { Instance()->RecordPass("depth", nodes.size()); };
        passes.renderReplacementPass =
            [](const dynamic_array<VisibleNode>& nodes, Shader*, const char* tag, GlobalShaderState&)
        { Instance()->RecordPass(std::string("replacement ") + tag, nodes.size()); };
    }
    ~RenderLoopRecorder()
    {
        GetDepthPassHooks() = DepthPassHooks();
        GetRenderLoopHooks() = RenderLoopHooks();
        Instance() = nullptr;
    }
    RenderLoopRecorder(const RenderLoopRecorder&) = delete;
    RenderLoopRecorder& operator=(const RenderLoopRecorder&) = delete;

    std::vector<std::string> draws;
    std::vector<VisibleNode> lastNodes;
    // The device's active target at each draw, by name.
    std::vector<std::string> drawTargets;
    Shader* lastReplacementShader = nullptr;
    int32_t lastReplacementTag = -1;
    ShadowMapCache* lastShadowMaps = nullptr;
    std::function<void()> onRender;
    int releases = 0;
    // Each depth or replacement pass as "<pass> into <active texture> <width>x<height> <node count>", and the
    // texture it drew into.
    std::vector<std::string> depthPasses;
    std::vector<RenderTexture*> depthTargets;

private:
    void RecordPass(const std::string& pass, size_t nodeCount)
    {
        RenderTexture* target = RenderTexture::GetActive(0);
        depthTargets.push_back(target);
        depthPasses.push_back(
            pass + " into " + (target != nullptr ? target->GetName() : std::string("back buffer")) + " " +
            (target != nullptr
                 ? std::to_string(target->GetDataWidth()) + "x" + std::to_string(target->GetDataHeight())
                 : std::string()) +
            " " + std::to_string(nodeCount));
    }
    static RenderLoopRecorder*& Instance()
    {
        static RenderLoopRecorder* instance = nullptr;
        return instance;
    }
    int m_Token = 0;
};

// Records "<message> <game object>" for the camera and renderer messages and
// runs a test's code on each.
class CameraMessageListener : public Component
{
    ORVEX_DECLARE_CLASS(CameraMessageListener, Component, 252, false)
public:
    CameraMessageListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        for (const MessageIdentifier* message :
             {&kOnPreCull, &kOnPreRender, &kOnPostRender, &kOnWillRenderObject})
            RegisterMessageHandler(kClassID, *message, &Receive, message->parameterType);
    }
    // As a script with "OnWillRenderObject" does, so renderers of its game
    // object ask for the message.
    uint32_t GetSupportedMessages() override { return 16; }

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::function<void(const std::string& message, Component& receiver)>& OnMessage()
    {
        static std::function<void(const std::string&, Component&)> hook;
        return hook;
    }

private:
    static void Receive(Object* receiver, int messageID, MessageData&)
    {
        Component& component = *static_cast<Component*>(receiver);
        const std::string message = GetMessageHandler().GetMessageName(messageID);
        Log().push_back(message + " " + component.GetGameObject().GetName());
        if (OnMessage())
            OnMessage()(message, component);
    }
};

// A renderer whose local bounds are a fixed box.
class BoxBoundsRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(BoxBoundsRenderer, Renderer, 251, false)
public:
    BoxBoundsRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}

    void Render(int32_t, const BindingSlotSet&) override {}
    void UpdateLocalAABB() override { m_LocalAABB = localBox; }

    AABB localBox = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
};
