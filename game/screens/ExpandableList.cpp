/*
 * Animates list items by starting tweens on child parts that are looked up by path. SetExpanded
 * moves the content and scales the bars and background at the same time; the end of the content
 * move then calls RevealDetails by name on this object, which shows the details and slides them
 * in. Collapse snaps the details away first and runs the same tweens toward the closed values. No
 * record of the open item is kept here, so the caller has to pass the item Toggle returned back in
 * as the open one. Missing child parts are skipped.
 */
#include "game/screens/ExpandableList.h"

#include "game/common/UIPartNames.h"
#include "scriptapi/Collider.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

#include <utility>

namespace Game
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
// Poses come in closed and open pairs in the item's local space, and a change to one usually needs
// its partner changed too. The content drops 130 units (-35 to -165) while the background's y
// scale grows by 130 (130 to 260). Each detail travels 500 units, the first from the right (710 to
// 210), the second from the left (-800 to -300).
const Vector3 kContentClosed(0.0f, -35.0f, 0.0f);
const Vector3 kContentOpen(0.0f, -165.0f, 0.0f);
const Vector3 kFirstDetailClosed(710.0f, 35.0f, 0.0f);
const Vector3 kFirstDetailOpen(210.0f, 35.0f, 0.0f);
const Vector3 kSecondDetailClosed(-800.0f, 98.0f, -2.0f);
const Vector3 kSecondDetailOpen(-300.0f, 98.0f, -2.0f);
// The box grows downwards: closed, it spans y from 70 to -80 (centre -5, height 150); open, from
// 67.5 to -207.5 (centre -70, height 275). Centre and size must change together, or the top edge
// moves away from the header.
const Vector3 kColliderCentreClosed(-25.0f, -5.0f, 0.0f);
const Vector3 kColliderCentreOpen(-25.0f, -70.0f, 0.0f);
const Vector3 kColliderSizeClosed(650.0f, 150.0f, 0.0f);
const Vector3 kColliderSizeOpen(650.0f, 275.0f, 0.0f);
constexpr float kFirstBarY = 39.0f;
constexpr float kSecondBarY = 59.0f;
constexpr float kThirdBarOpenY = 6.0f;
constexpr float kBackgroundClosedY = 130.0f;
constexpr float kBackgroundOpenY = 260.0f;
constexpr float kMoveTime = 0.3f;
constexpr float kDetailTime = 0.15f;
constexpr float kIndicatorTime = 0.01f;
constexpr auto kMoveEase = static_cast<Tween::EaseType>(13);
constexpr auto kDetailEase = static_cast<Tween::EaseType>(16);

brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Needs a non-null item, which both callers check first. An item without a box collider is left
// alone.
void SetCollider(const brisol::Ref<GameObject>& item, Vector3 centre, Vector3 size)
{
    if (const brisol::Ref<OrvexEngine::BoxCollider> box = item->GetComponent<OrvexEngine::BoxCollider>())
    {
        box->set_center(centre);
        box->set_size(size);
    }
}
} // namespace

BRISOL_REGISTER(ExpandableList, "Bilm", "Game")
void ExpandableList::Bind(brisol::ClassBuilder<ExpandableList>& c)
{
    c.Field("layoutTarget", &ExpandableList::layoutTarget);
    c.Method<&ExpandableList::Toggle>("Toggle");
    c.Method<&ExpandableList::SetExpanded>("SetExpanded");
    c.Method<&ExpandableList::Collapse>("Collapse");
    // Registered under the same constant that MoveContent passes as its completion callback, so
    // the name the tween calls and the name bound here cannot drift apart.
    c.Method<&ExpandableList::RevealDetails>(UIPartNames::kListRevealMethod);
    c.Method<&ExpandableList::FlattenIndicator>("FlattenIndicator");
    c.Method<&ExpandableList::ScaleBars>("ScaleBars");
    c.Method<&ExpandableList::ScaleBackground>("ScaleBackground");
    c.Method<&ExpandableList::ShowDetailsNow>("ShowDetailsNow");
    c.Method<&ExpandableList::HideDetailsNow>("HideDetailsNow");
}

// With A open, a tap on B closes A, opens B and returns B; a second tap on B closes it and returns
// null. A null tapped item just closes the open one, because the part lookups and detail calls
// accept null.
brisol::Ref<GameObject> ExpandableList::Toggle(brisol::Ref<GameObject> tapped, brisol::Ref<GameObject> open)
{
    if (tapped.Get() == open.Get())
    {
        SetExpanded(open, false);
        return nullptr;
    }
    if (open)
        SetExpanded(open, false);
    SetExpanded(tapped, true);
    return tapped;
}

void ExpandableList::SetExpanded(brisol::Ref<GameObject> item, bool open)
{
    if (!open)
    {
        Collapse(item);
        return;
    }
    // The details are not touched here: they wait for the content move to land, and that move's
    // completion calls RevealDetails.
    MoveContent(item, true);
    ScaleBars(item, true, kMoveTime);
    ScaleBackground(item, true, kMoveTime);
}

void ExpandableList::Collapse(brisol::Ref<GameObject> item)
{
    // The details go first, so they do not hang over an item that is already shrinking. This also
    // puts them back at their starting places for the next opening.
    HideDetailsNow(item);
    MoveContent(item, false);
    ScaleBars(item, false, kMoveTime);
    ScaleBackground(item, false, kMoveTime);
}

void ExpandableList::MoveContent(const brisol::Ref<GameObject>& item, bool open)
{
    // Without a content root no tween starts, so neither the layout target's messages nor
    // RevealDetails follow from this call.
    const brisol::Ref<GameObject> content = Part(item, UIPartNames::kListContentRoot);
    if (!content)
        return;
    // An opening goes on with the details; a closing is done when it lands.
    const brisol::Ref<brisol::Object> completionTarget =
        open ? brisol::Ref<brisol::Object>(get_gameObject().Get()) : brisol::Ref<brisol::Object>(layoutTarget.Get());
    // The item travels as the completion parameter, which is how RevealDetails learns which item
    // to finish. The layout target gets the update message during the move in both directions.
    TweenLibrary::MoveTo(
        content, TweenLibrary::Hash("position", open ? kContentOpen : kContentClosed, "islocal", true, "time",
                                    kMoveTime, "easetype", kMoveEase, "onupdate", Text(UIPartNames::kListUpdateMessage),
                                    "onupdatetarget", layoutTarget, "oncomplete",
                                    Text(open ? UIPartNames::kListRevealMethod : UIPartNames::kListFinishedMessage),
                                    "oncompletetarget", completionTarget, "oncompleteparams", item));
}

void ExpandableList::RevealDetails(brisol::Ref<GameObject> item)
{
    // The details are activated before they are tweened, and they start from the closed positions
    // HideDetailsNow left them in.
    ShowDetailsNow(item);
    if (const brisol::Ref<GameObject> first = Part(item, UIPartNames::kListFirstDetail))
        TweenLibrary::MoveTo(first, TweenLibrary::Hash("position", kFirstDetailOpen, "islocal", true, "time",
                                                       kDetailTime, "easetype", kDetailEase));
    // Both slides take the same time, so only the second one reports the end of the opening to the
    // layout target.
    if (const brisol::Ref<GameObject> second = Part(item, UIPartNames::kListSecondDetail))
        TweenLibrary::MoveTo(second,
                             TweenLibrary::Hash("position", kSecondDetailOpen, "islocal", true, "time", kDetailTime,
                                                "easetype", kDetailEase, "oncomplete",
                                                Text(UIPartNames::kListFinishedMessage), "oncompletetarget",
                                                layoutTarget));
}

void ExpandableList::FlattenIndicator()
{
    const brisol::Ref<OrvexEngine::Transform> indicator = get_transform()->Find(Text(UIPartNames::kListIndicator));
    if (!indicator)
        return;
    // Only the height is flattened to zero; the present x scale is read back so the width
    // survives.
    const Vector3 scale = indicator->get_localScale();
    TweenLibrary::ScaleTo(indicator->get_gameObject(), Vector3(scale.x, 0.0f, 1.0f), kIndicatorTime);
}

void ExpandableList::ScaleBars(brisol::Ref<GameObject> item, bool open, float time)
{
    // Used as a factor: closing gives the first two bars heights of 39 and 59, opening gives 0 for
    // both. The third bar works the other way round, 6 when open and 0 when closed, and takes
    // twice the time, 0.6 seconds for a move time of 0.3.
    const float closed = open ? 0.0f : 1.0f;
    ScaleY(Part(item, UIPartNames::kListFirstBar), kFirstBarY * closed, time);
    ScaleY(Part(item, UIPartNames::kListSecondBar), kSecondBarY * closed, time);
    ScaleY(Part(item, UIPartNames::kListThirdBar), open ? kThirdBarOpenY : 0.0f, 2.0f * time);
}

void ExpandableList::ScaleBackground(brisol::Ref<GameObject> item, bool open, float time)
{
    const brisol::Ref<GameObject> background = Part(item, UIPartNames::kListBackground);
    if (!background)
        return;
    // The current x scale is kept, so only the height animates.
    const Vector3 scale = background->get_transform()->get_localScale();
    TweenLibrary::ScaleTo(background,
                          TweenLibrary::Hash("scale", Vector3(scale.x, open ? kBackgroundOpenY : kBackgroundClosedY, 1.0f),
                                             "islocal", true, "time", time, "easetype", kMoveEase));
}

void ExpandableList::ShowDetailsNow(brisol::Ref<GameObject> item)
{
    if (!item)
        return;
    for (const char* path : {UIPartNames::kListFirstDetail, UIPartNames::kListSecondDetail})
    {
        if (const brisol::Ref<GameObject> detail = Part(item, path))
            Toolkit::UITools::SetActive(detail, true);
    }
    // The tap area grows only now, when the details are on screen.
    SetCollider(item, kColliderCentreOpen, kColliderSizeOpen);
}

void ExpandableList::HideDetailsNow(brisol::Ref<GameObject> item)
{
    if (!item)
        return;
    for (const auto& [path, closed] : {std::pair{UIPartNames::kListFirstDetail, kFirstDetailClosed},
                                       std::pair{UIPartNames::kListSecondDetail, kSecondDetailClosed}})
    {
        const brisol::Ref<GameObject> detail = Part(item, path);
        if (!detail)
            continue;
        // The position is set directly, without a tween, so the part is already in place when
        // RevealDetails activates it again.
        detail->get_transform()->set_localPosition(closed);
        Toolkit::UITools::SetActive(detail, false);
    }
    SetCollider(item, kColliderCentreClosed, kColliderSizeClosed);
}

brisol::Ref<GameObject> ExpandableList::Part(const brisol::Ref<GameObject>& item, const char* path)
{
    if (!item)
        return nullptr;
    const brisol::Ref<OrvexEngine::Transform> part = item->get_transform()->Find(Text(path));
    return part ? part->get_gameObject() : nullptr;
}

void ExpandableList::ScaleY(const brisol::Ref<GameObject>& part, float y, float time)
{
    if (!part)
        return;
    // Keeps the part's width and sets z to 1, so callers choose the height alone.
    const Vector3 scale = part->get_transform()->get_localScale();
    TweenLibrary::ScaleTo(part, Vector3(scale.x, y, 1.0f), time);
}
} // namespace Game
