/*
 * Computes a popup's vertical layout from a single number, the count of text lines, and applies it
 * to the background, the main label and three groups of objects. Fit settles that count first,
 * from its argument or from the labels, forces it to at least one, and then derives each position
 * from the lines beyond the first. Positions are set from fixed bases, not added to the current
 * ones, so repeated calls do not accumulate.
 */
#include "game/screens/DialogLayout.h"

#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
constexpr float kBackgroundWidth = 550.0f;
constexpr float kBackgroundHeight = 200.0f;
constexpr float kBackgroundPerLine = 50.0f;
constexpr float kTextY = 50.0f;
constexpr float kTopY = 100.0f;
constexpr float kBottomY = -100.0f;
constexpr float kUnderTextY = -35.0f;
// Half of kBackgroundPerLine: a background that grows by 50 about its centre moves each edge by
// 25, so the items keep their distance to the edges.
constexpr float kItemPerLine = 25.0f;

bool Alive(const brisol::Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

void SetLocalY(const brisol::Ref<OrvexEngine::Transform>& transform, float y)
{
    // Only y is replaced; x and z stay as the prefab placed them.
    OrvexEngine::Vector3 position = transform->get_localPosition();
    position.y = y;
    transform->set_localPosition(position);
}

void PlaceAll(const brisol::Ref<DialogLayout::ObjectList>& items, float y)
{
    if (!items)
        return;
    for (int32_t i = 0; i < items->get_Count(); ++i)
    {
        const brisol::Ref<OrvexEngine::GameObject> item = items->get_Item(i);
        // Destroyed or empty slots are skipped, so one missing object does not stop the others
        // from being placed.
        if (Alive(brisol::Ref<brisol::Object>(item.Get())))
            SetLocalY(item->get_transform(), y);
    }
}
} // namespace

BRISOL_REGISTER(DialogLayout, "Bilm", "Game")
void DialogLayout::Bind(brisol::ClassBuilder<DialogLayout>& c)
{
    c.Field("UnderTextItems", &DialogLayout::UnderTextItems);
    c.Field("TopItems", &DialogLayout::TopItems);
    c.Field("BottomItems", &DialogLayout::BottomItems);
    c.Field("PopupBackground", &DialogLayout::PopupBackground);
    c.Field("MainLabel", &DialogLayout::MainLabel);
    c.Field("SecondLabel", &DialogLayout::SecondLabel);
    c.Field("Lines", &DialogLayout::Lines);
    c.Method<&DialogLayout::Fit>("Fit");
}

void DialogLayout::ctor()
{
    UnderTextItems = brisol::New<ObjectList>();
    TopItems = brisol::New<ObjectList>();
    BottomItems = brisol::New<ObjectList>();
}

void DialogLayout::Fit(float lines)
{
    if (Alive(brisol::Ref<brisol::Object>(MainLabel.Get())))
    {
        Lines = MainLabel->get_sizeScale().y;
        // The taller label decides. The second label counts only when the main one exists; with
        // neither, Lines keeps its previous value.
        if (Alive(brisol::Ref<brisol::Object>(SecondLabel.Get())))
            Lines = std::max(Lines, SecondLabel->get_sizeScale().y);
    }
    // The sentinel is compared exactly. Another negative, such as -2, is taken as a given count
    // and raised to one line below.
    if (lines != kMeasure)
        Lines = lines;
    // A count that is no number of lines would scale the background to
    // nothing, flip it or fill it with NaN: the text takes one line.
    if (!std::isfinite(Lines) || Lines < 1.0f)
        Lines = 1.0f;
    // Three lines give extra = 2: the background becomes 300 high, the text moves to 100, the top
    // items to 150, the bottom items to -150 and those under the text to -85. A fractional count
    // is not rounded.
    const float extra = Lines - 1.0f;
    if (Alive(brisol::Ref<brisol::Object>(PopupBackground.Get())))
        PopupBackground->get_transform()->set_localScale(
            OrvexEngine::Vector3(kBackgroundWidth, kBackgroundHeight + kBackgroundPerLine * extra, 1.0f));
    if (Alive(brisol::Ref<brisol::Object>(MainLabel.Get())))
        SetLocalY(MainLabel->get_transform(), kTextY + kItemPerLine * extra);
    PlaceAll(TopItems, kTopY + kItemPerLine * extra);
    PlaceAll(BottomItems, kBottomY - kItemPerLine * extra);
    PlaceAll(UnderTextItems, kUnderTextY - kItemPerLine * extra);
}
} // namespace Game
