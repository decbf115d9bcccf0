#include "toolkit/UICamera.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::GameObject;

namespace
{

Ref<UICamera::CameraList> NewCameraList()
{
    return brisol::New<UICamera::CameraList>();
}

Ref<UICamera::HighlightList> NewHighlightList()
{
    return brisol::New<UICamera::HighlightList>();
}

} // namespace

brisol::ClassStatic<Ref<UICamera::CameraList>> UICamera::s_Cameras(&NewCameraList);
brisol::ClassStatic<Ref<UICamera::HighlightList>> UICamera::s_Highlights(&NewHighlightList);

BRISOL_REGISTER_NAMED(UICameraHighlightEntry, "Bilm", "", "UICamera/HighlightEntry")
void UICameraHighlightEntry::Bind(brisol::ClassBuilder<UICameraHighlightEntry>& c)
{
    c.Field("target", &UICameraHighlightEntry::target);
    c.Field("count", &UICameraHighlightEntry::count);
}

BRISOL_REGISTER(UICamera, "Bilm", "")
void UICamera::Bind(brisol::ClassBuilder<UICamera>& c)
{
    c.Field("cameraCache", &UICamera::cameraCache);
    c.Method<&UICamera::Awake>("Awake");
    c.Method<&UICamera::OnDestroy>("OnDestroy");
}

Ref<OrvexEngine::Camera> UICamera::get_cachedCamera()
{
    if (!cameraCache)
        cameraCache = GetComponent<OrvexEngine::Camera>();
    return cameraCache;
}

int32_t UICamera::CompareByDepth(const Ref<UICamera>& a, const Ref<UICamera>& b)
{
    const auto depthOf = [](const Ref<UICamera>& handler)
    {
        Ref<OrvexEngine::Camera> camera = handler ? handler->get_cachedCamera() : nullptr;
        return camera ? camera->get_depth() : 0.0f;
    };
    const float depthA = depthOf(a);
    const float depthB = depthOf(b);
    if (depthA < depthB)
        return 1;
    return depthA > depthB ? -1 : 0;
}

Ref<UICamera> UICamera::FindForLayer(int32_t layer)
{
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    CameraList& cameras = **s_Cameras;
    for (int32_t index = 0; index < cameras.get_Count(); ++index)
    {
        Ref<UICamera> candidate = cameras.get_Item(index);
        if (!candidate)
            continue;
        Ref<OrvexEngine::Camera> camera = candidate->get_cachedCamera();
        if (camera && (static_cast<uint32_t>(camera->get_cullingMask()) & bit) != 0)
            return candidate;
    }
    return nullptr;
}

bool UICamera::IsHighlighted(const Ref<GameObject>& target)
{
    HighlightList& highlights = **s_Highlights;
    for (int32_t index = highlights.get_Count() - 1; index >= 0; --index)
    {
        Ref<UICameraHighlightEntry> entry = highlights.get_Item(index);
        if (entry && entry->target == target)
            return true;
    }
    return false;
}

void UICamera::SetHighlight(Ref<GameObject> target, bool on)
{
    if (!target)
        return;
    HighlightList& highlights = **s_Highlights;
    for (int32_t index = highlights.get_Count() - 1; index >= 0; --index)
    {
        Ref<UICameraHighlightEntry> entry = highlights.get_Item(index);
        if (!entry || !entry->target)
        {
            highlights.RemoveAt(index);
            continue;
        }
        if (entry->target != target)
            continue;
        if (on)
            ++entry->count;
        else if (--entry->count <= 0)
        {
            highlights.RemoveAt(index);
            Notify(target, "OnHover", brisol::Box<bool>(false));
        }
        return;
    }
    if (!on)
        return;
    Ref<UICameraHighlightEntry> entry = brisol::New<UICameraHighlightEntry>();
    entry->target = target;
    entry->count = 1;
    highlights.Add(entry);
    Notify(target, "OnHover", brisol::Box<bool>(true));
}

void UICamera::Notify(const Ref<GameObject>& target, const char* message, Ref<brisol::Object> argument)
{
    if (target)
        target->SendMessage(brisol::NewStringFromUTF8(message), argument,
                            OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void UICamera::Awake()
{
    CameraList& cameras = **s_Cameras;
    cameras.Add(Ref<UICamera>(this));
    cameras.Sort(&UICamera::CompareByDepth);
}

void UICamera::OnDestroy()
{
    (*s_Cameras)->Remove(Ref<UICamera>(this));
}

} // namespace Toolkit
