/*
 * Changes what renderers and widgets draw with, through four components that share no state. The
 * camera swap spans several callbacks: Awake finds the camera, Start remembers the renderer's
 * material, and the two render callbacks put the other material on and take it off. The queue
 * offset and the widget swap work once, in Start. The alpha link waits for Activate, then copies a
 * tween's alpha into a shader value each Update until Deactivate.
 */
#include "game/objects/MaterialComponents.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/String.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Texture.h"
#include "toolkit/UITexture.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
using OrvexEngine::Material;
using OrvexEngine::Renderer;
using OrvexEngine::Transform;

// Gives the log text in each case: "none" for an absent object, an empty string for one whose name
// is null.
std::string NameOf(const Ref<OrvexEngine::Object>& object)
{
    if (!IsPresent(object))
        return "none";
    const Ref<brisol::String> name = object->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

void Log(const std::string& text)
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(text.c_str()));
}
} // namespace

BRISOL_REGISTER(CameraMaterialSwap, "Bilm", "Game")
void CameraMaterialSwap::Bind(brisol::ClassBuilder<CameraMaterialSwap>& c)
{
    c.Field("SwapMaterial", &CameraMaterialSwap::SwapMaterial);
}

void CameraMaterialSwap::Awake()
{
    // Looked up here alone: if no runner is present yet, RunnerCamera is not set, and
    // OnWillRenderObject does nothing while it is absent.
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); IsPresent(runner))
        RunnerCamera = runner->GetComponentInChildren<OrvexEngine::Camera>();
}

void CameraMaterialSwap::Start()
{
    if (const Ref<Renderer> renderer = GetComponent<Renderer>(); IsPresent(renderer))
        OwnMaterial = renderer->get_sharedMaterial();
}

void CameraMaterialSwap::OnWillRenderObject()
{
    if (!IsPresent(RunnerCamera) || OrvexEngine::Camera::get_current().Get() != RunnerCamera.Get())
        return;
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!IsPresent(renderer))
        return;
    // Must come before the swap below, or the swapped material would be remembered as the object's
    // own. It covers a Start that found no renderer or no material.
    if (OwnMaterial.IsNull())
        OwnMaterial = renderer->get_sharedMaterial();
    renderer->set_sharedMaterial(SwapMaterial);
}

void CameraMaterialSwap::OnRenderObject()
{
    if (const Ref<Renderer> renderer = GetComponent<Renderer>(); IsPresent(renderer) && !OwnMaterial.IsNull())
        renderer->set_sharedMaterial(OwnMaterial);
}

BRISOL_REGISTER(RenderQueueOffset, "Bilm", "Game")
void RenderQueueOffset::Bind(brisol::ClassBuilder<RenderQueueOffset>& c)
{
    c.Field("Offset", &RenderQueueOffset::Offset);
}

// Adds to the queue the material has now, so repeated calls build up: with Offset 10, 2000 becomes
// 2010 and then 2020.
void RenderQueueOffset::Raise(const Ref<Material>& material, const Ref<Transform>& holder)
{
    if (!IsPresent(material))
        return;
    material->set_renderQueue(material->get_renderQueue() + Offset);
    Log(NameOf(holder) + " render queue " + std::to_string(material->get_renderQueue()));
}

void RenderQueueOffset::Start()
{
    // Depth first without recursion, each child's subtree before the next
    // sibling; the object itself is left as it is.
    std::vector<Ref<Transform>> pending;
    const Ref<Transform> root = get_transform();
    // Pushed last to first because the stack pops from its end: with children A and B, where A
    // holds C, the visits go A, C, B.
    for (int32_t i = root->get_childCount() - 1; i >= 0; --i)
        pending.push_back(root->GetChild(i));
    while (!pending.empty())
    {
        const Ref<Transform> child = pending.back();
        pending.pop_back();
        if (!IsPresent(child))
            continue;
        if (const Ref<Renderer> renderer = child->GetComponent<Renderer>(); IsPresent(renderer))
            Raise(renderer->get_material(), child);
        if (const Ref<Toolkit::UITexture> widget = child->GetComponent<Toolkit::UITexture>(); IsPresent(widget))
            Raise(widget->get_material(), child);
        for (int32_t i = child->get_childCount() - 1; i >= 0; --i)
            pending.push_back(child->GetChild(i));
    }
}

BRISOL_REGISTER(WidgetMaterialSwap, "Bilm", "Game")
void WidgetMaterialSwap::Bind(brisol::ClassBuilder<WidgetMaterialSwap>& c)
{
    c.Field("Replacement", &WidgetMaterialSwap::Replacement);
}

void WidgetMaterialSwap::Start()
{
    const Ref<Toolkit::UITexture> widget = GetComponent<Toolkit::UITexture>();
    if (!IsPresent(widget))
        return;
    // Has to be read before the replacement goes in, as the texture to keep is reached through it.
    const Ref<Material> old = widget->get_material();
    widget->set_material(Replacement);
    // Read back from the widget instead of using Replacement, so the texture goes to the material
    // the widget reports.
    const Ref<Material> now = widget->get_material();
    if (!IsPresent(now))
        return;
    if (IsPresent(old))
        now->set_mainTexture(old->get_mainTexture());
    Log("Widget material " + NameOf(now) + " shader " + NameOf(now->get_shader()) + " texture " +
        NameOf(now->get_mainTexture()));
}

BRISOL_REGISTER(ShaderAlphaLink, "Bilm", "Game")
void ShaderAlphaLink::Bind(brisol::ClassBuilder<ShaderAlphaLink>& c)
{
    c.Field("Divisor", &ShaderAlphaLink::Divisor);
    c.Method<&ShaderAlphaLink::Activate>("Activate");
    c.Method<&ShaderAlphaLink::Deactivate>("Deactivate");
}

void ShaderAlphaLink::ctor()
{
    Divisor = 2.0f;
}

void ShaderAlphaLink::Awake()
{
    if (const Ref<Transform> parent = get_transform()->get_parent(); IsPresent(parent))
        ColorTween = parent->GetComponentInChildren<Toolkit::TweenColor>();
}

void ShaderAlphaLink::Write(float value)
{
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!IsPresent(renderer))
        return;
    const Ref<Material> material = renderer->get_material();
    const Ref<brisol::String> property = brisol::NewStringFromUTF8(kProperty);
    if (IsPresent(material) && material->HasProperty(property))
        material->SetFloat(property, value);
}

void ShaderAlphaLink::Update()
{
    // With the default Divisor of 2, a tween alpha of 1 writes 0.5 and an alpha of 0.5 writes
    // 0.25.
    if (Active && IsPresent(ColorTween))
        Write(ColorTween->get_color().a / Divisor);
}

void ShaderAlphaLink::Activate()
{
    Active = true;
    Write(0.0f);
}

void ShaderAlphaLink::Deactivate()
{
    // Cleared along with the zero write, so the next Update does not bring the tween's alpha back.
    Active = false;
    Write(0.0f);
}
} // namespace Game
