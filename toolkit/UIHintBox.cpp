/*
 * Sets a goal and lets Update approach it: SetText chooses targetAlpha, the label's text, the box
 * size and a place on the screen, and Update fades, scales and moves the box there frame by frame.
 * The fields position and size are shared by both; Start first fills them from the transform.
 * ShowText forwards to the box held in instance and does nothing when there is none.
 */
#include "toolkit/UIHintBox.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Input.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <cmath>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

brisol::ClassStatic<Ref<UIHintBox>> UIHintBox::instance;

BRISOL_REGISTER(UIHintBox, "Bilm", "")
void UIHintBox::Bind(brisol::ClassBuilder<UIHintBox>& c)
{
    c.Field("uiCamera", &UIHintBox::uiCamera);
    c.Field("text", &UIHintBox::text);
    c.Field("background", &UIHintBox::background);
    c.Field("appearSpeed", &UIHintBox::appearSpeed);
    c.Field("scalePosition", &UIHintBox::scalePosition);
    c.Field("boxTransform", &UIHintBox::boxTransform, brisol::kFieldPrivate);
    c.Field("targetAlpha", &UIHintBox::targetAlpha, brisol::kFieldPrivate);
    c.Field("currentAlpha", &UIHintBox::currentAlpha, brisol::kFieldPrivate);
    c.Field("position", &UIHintBox::position, brisol::kFieldPrivate);
    c.Field("size", &UIHintBox::size, brisol::kFieldPrivate);
    c.Field("widgets", &UIHintBox::widgets, brisol::kFieldPrivate);
}

void UIHintBox::ctor()
{
    appearSpeed = 10.0f;
    scalePosition = true;
}

void UIHintBox::Awake()
{
    instance = Ref<UIHintBox>(this);
}

void UIHintBox::OnDestroy()
{
    instance = nullptr;
}

// Gathers the widgets before SetAlpha, which walks that array. The box starts out invisible, and a
// camera assigned beforehand is kept.
void UIHintBox::Start()
{
    boxTransform = get_transform();
    widgets = GetComponentsInChildren<UIWidget>();
    position = boxTransform->get_localPosition();
    size = boxTransform->get_localScale();
    if (!uiCamera)
        uiCamera = UITools::FindCameraForLayer(get_gameObject()->get_layer());
    SetAlpha(0.0f);
}

void UIHintBox::Update()
{
    if (currentAlpha == targetAlpha)
        return;
    // Covers a share of the remaining distance each frame: at speed 10 and a frame of 0.02 s, one
    // fifth of it.
    currentAlpha = Mathf::Lerp(currentAlpha, targetAlpha, OrvexEngine::Time::get_deltaTime() * appearSpeed);
    // Lerp by a share only creeps towards the target, so the last thousandth is snapped. This
    // makes the equality test above succeed and ends the work per frame.
    if (std::fabs(currentAlpha - targetAlpha) < 0.001f)
        currentAlpha = targetAlpha;
    // The square makes the box stay faint for longer: a currentAlpha of 0.5 shows as 0.25.
    SetAlpha(currentAlpha * currentAlpha);
    if (!scalePosition)
        return;
    // Shrinks from 1.5 when hidden to 1 when fully shown, while the box slides in from a quarter
    // of its size up and to the left.
    const float scale = 1.5f - 0.5f * currentAlpha;
    boxTransform->set_localScale(Vector3(scale, scale, scale));
    const Vector3 hidden(position.x - size.x * 0.25f, position.y + size.y * 0.25f, position.z - size.z * 0.25f);
    boxTransform->set_localPosition(Vector3::Lerp(hidden, position, currentAlpha));
}

void UIHintBox::SetAlpha(float a)
{
    for (size_t index = 0; !widgets.IsNull() && index < widgets->GetLength(); ++index)
    {
        Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
        if (!widget)
            continue;
        OrvexEngine::Color color = widget->get_color();
        color.a = a;
        widget->set_color(color);
    }
}

void UIHintBox::SetText(Ref<brisol::String> value)
{
    if (!text || brisol::IsNullOrEmpty(value.Get()))
    {
        targetAlpha = 0.0f;
        return;
    }
    targetAlpha = 1.0f;
    text->set_text(value);
    position = OrvexEngine::Input::get_mousePosition();

    if (background)
    {
        // The box surrounds the text with the label's offset repeated on the
        // far side.
        Ref<OrvexEngine::Transform> label = text->get_transformCache();
        const Vector3 offset = label->get_localPosition();
        const Vector3 scale = label->get_localScale();
        const OrvexEngine::Vector2 printed = text->get_sizeScale();
        const Vector4 border = background->get_border();
        // Border x and z are the left and right widths, y and w the lower and upper. A text 100
        // wide at offset 15 with borders of 10 gives 100 + 20 + 10 = 130, which is the text plus
        // 15 on either side. The offset's y is negative, since the label hangs below the box's
        // top, hence the sign change.
        size = Vector3(scale.x * printed.x + border.x + border.z + (offset.x - border.x) * 2.0f,
                       scale.y * printed.y + border.y + border.w + (-offset.y - border.y) * 2.0f, 1.0f);
        background->get_transformCache()->set_localScale(Vector3(size.x, size.y, 1.0f));
    }

    const float width = static_cast<float>(OrvexEngine::Screen::get_width());
    const float height = static_cast<float>(OrvexEngine::Screen::get_height());
    if (uiCamera)
    {
        // boxTransform is empty until Start has run, and a text may arrive before that.
        Ref<OrvexEngine::Transform> box = boxTransform ? boxTransform : get_transform();
        float x = Mathf::Clamp01(position.x / width);
        float y = Mathf::Clamp01(position.y / height);
        Ref<OrvexEngine::Transform> parent = box->get_parent();
        const float parentScale = parent ? parent->get_lossyScale().y : 1.0f;
        const float visibleHeight = uiCamera->get_orthographicSize() / parentScale;
        // Pixels per local unit: half the screen height over half the visible height in the
        // parent's units. With height 600, orthographic size 1 and parent scale 1/300 this is 300
        // / 300 = 1.
        const float ratio = height * 0.5f / visibleHeight;
        // The box extends right and down from its position, so x is limited at the right edge and
        // y at the bottom. On a screen 800 wide, a box of 200 pixels gets x of at most 0.75.
        x = std::min(x, 1.0f - ratio * size.x / width);
        y = std::max(y, ratio * size.y / height);
        box->set_position(uiCamera->ViewportToWorldPoint(Vector3(x, y, 0.0f)));
        // The world position is read back as a local one and rounded to whole units; Update then
        // uses it as the end point of its slide.
        Vector3 placed = box->get_localPosition();
        placed.x = Mathf::Round(placed.x);
        placed.y = Mathf::Round(placed.y);
        position = placed;
        box->set_localPosition(placed);
        return;
    }
    // Without a camera the same limits are applied in pixels, then the origin moves from the
    // screen's lower left corner to its centre.
    if (position.x + size.x > width)
        position.x = width - size.x;
    if (position.y - size.y < 0.0f)
        position.y = size.y;
    position.x -= width * 0.5f;
    position.y -= height * 0.5f;
}

void UIHintBox::ShowText(Ref<brisol::String> value)
{
    if (Ref<UIHintBox> box = *instance)
        box->SetText(std::move(value));
}

} // namespace Toolkit
