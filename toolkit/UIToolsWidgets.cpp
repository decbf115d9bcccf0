// UITools' helpers that build on widgets: depths, pixel snapping, colliders
// around widgets and sprites added by atlas entry; and the web request.

#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

#include <algorithm>

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{

bool SameRect(const OrvexEngine::Rect& a, const OrvexEngine::Rect& b)
{
    // The comparison is exact, with no tolerance; AddSprite relies on it to tell an entry without
    // borders, whose inner and outer rectangles are equal.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

Ref<OrvexEngine::WWW> UITools::OpenURL(Ref<String> url)
{
    try
    {
        return brisol::New<OrvexEngine::WWW>(url);
    }
    catch (const brisol::ScriptException& raised)
    {
        // Only script exceptions are turned into a log entry and null; a C++ exception of another
        // type passes on to the caller.
        OrvexEngine::Debug::LogError(raised.GetException()->get_Message());
        return nullptr;
    }
}

int32_t UITools::CalculateNextDepth(Ref<GameObject> gameObject)
{
    Ref<brisol::Array> widgets = gameObject->GetComponentsInChildren<UIWidget>();
    // Starting at -1 makes the answer 0 when no widget is found. Depths 0 and 4 give 5, while
    // widgets that all lie below -1 still give 0.
    int32_t deepest = -1;
    for (size_t index = 0; !widgets.IsNull() && index < widgets->GetLength(); ++index)
        if (Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get()))
            deepest = std::max(deepest, widget->get_depth());
    return deepest + 1;
}

void UITools::MakePixelPerfect(Ref<Transform> transform)
{
    if (Ref<UIWidget> widget = transform->GetComponent<UIWidget>())
    {
        // The walk ends at a widget, so objects below one are not snapped from here.
        widget->SnapToPixels();
        return;
    }
    transform->set_localPosition(Round(transform->get_localPosition()));
    transform->set_localScale(Round(transform->get_localScale()));
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        MakePixelPerfect(transform->GetChild(index));
}

Ref<OrvexEngine::BoxCollider> UITools::AddWidgetCollider(Ref<GameObject> gameObject)
{
    if (!gameObject)
        return nullptr;
    Ref<OrvexEngine::Collider> found = gameObject->GetComponent<OrvexEngine::Collider>();
    // The cast gives null both when there is no collider and when it is of another kind. Destroy
    // ignores the first case and removes the collider in the second, so a new box can take its
    // place.
    Ref<OrvexEngine::BoxCollider> box(dynamic_cast<OrvexEngine::BoxCollider*>(found.Get()));
    if (!box)
    {
        Destroy(found);
        box = gameObject->AddComponent<OrvexEngine::BoxCollider>();
    }
    const int32_t depth = CalculateNextDepth(gameObject);
    Ref<Transform> transform = gameObject->get_transform();
    // The object serves as its own reference, which gives bounds in the local space that the
    // collider's centre and size use.
    const OrvexEngine::Bounds bounds = UIMath::CalculateRelativeWidgetBounds(transform, transform);
    box->set_isTrigger(true);
    Vector3 centre = bounds.get_center();
    // A next depth of 5 moves the centre by 1.25 towards negative z. The box itself is flat, its z
    // size being 0.
    centre.z -= static_cast<float>(depth) * 0.25f;
    box->set_center(centre);
    const Vector3 size = bounds.get_size();
    box->set_size(Vector3(size.x, size.y, 0.0f));
    return box;
}

Ref<UISprite> UITools::AddSprite(Ref<GameObject> gameObject, Ref<UIAtlas> atlas, Ref<String> name)
{
    // A null atlas gives no entry, which leads to the basic sprite below.
    Ref<UIAtlasSprite> entry = atlas ? atlas->GetSprite(name) : nullptr;
    Ref<UISprite> sprite;
    if (entry && !SameRect(entry->inner, entry->outer))
        sprite = AddWidget<UISlicedSprite>(gameObject);
    else
        sprite = AddWidget<UISprite>(gameObject);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(name);
    return sprite;
}

// AddNamedChild names new objects with this, so UISprite gives "Sprite". The numbers cut off must
// equal the prefix lengths, 2 and 12; a changed prefix needs its number changed too. A name with
// neither prefix comes back whole.
Ref<String> UITools::GetTypeName(Ref<brisol::Type> type)
{
    static constexpr const char* kToolkitPrefix = "UI";
    static constexpr const char* kEnginePrefix = "OrvexEngine.";
    Ref<String> name = type->get_FullName();
    if (brisol::StartsWith(name.Get(), brisol::NewStringFromUTF8(kToolkitPrefix).Get()))
        return brisol::Substring(name.Get(), 2);
    if (brisol::StartsWith(name.Get(), brisol::NewStringFromUTF8(kEnginePrefix).Get()))
        return brisol::Substring(name.Get(), 12);
    return name;
}

} // namespace Toolkit
