#pragma once

// ExpandableList: opens the items of a vertical list one at a time. An
// opening drops the item's content, grows its background and then slides
// its two detail parts in from the sides; a closing hides the details at
// once and shrinks the item back. The caller keeps which item is open and
// gets the new one from Toggle; the layout target hears every step of a
// move and its end, so the list can lay itself out again.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

namespace Game
{
class ExpandableList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ExpandableList, OrvexEngine::MonoBehaviour)

public:
    // The item open afterwards: null when the tapped item was the open one.
    brisol::Ref<OrvexEngine::GameObject> Toggle(brisol::Ref<OrvexEngine::GameObject> tapped,
                                                brisol::Ref<OrvexEngine::GameObject> open);
    void SetExpanded(brisol::Ref<OrvexEngine::GameObject> item, bool open);
    void Collapse(brisol::Ref<OrvexEngine::GameObject> item);
    // The second half of an opening, once the content has dropped.
    void RevealDetails(brisol::Ref<OrvexEngine::GameObject> item);
    void FlattenIndicator();
    void ScaleBars(brisol::Ref<OrvexEngine::GameObject> item, bool open, float time);
    void ScaleBackground(brisol::Ref<OrvexEngine::GameObject> item, bool open, float time);
    void ShowDetailsNow(brisol::Ref<OrvexEngine::GameObject> item);
    void HideDetailsNow(brisol::Ref<OrvexEngine::GameObject> item);

    brisol::Ref<OrvexEngine::GameObject> layoutTarget;

private:
    // The item's child at the path, or null (also for no item).
    static brisol::Ref<OrvexEngine::GameObject> Part(const brisol::Ref<OrvexEngine::GameObject>& item,
                                                     const char* path);
    // Moves the item's content root to its open or closed place.
    void MoveContent(const brisol::Ref<OrvexEngine::GameObject>& item, bool open);
    static void ScaleY(const brisol::Ref<OrvexEngine::GameObject>& part, float y, float time);
};
} // namespace Game
