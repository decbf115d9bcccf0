/*
 * Evaluates a quadratic Bezier curve and a keyed colour gradient, and sets up a two-point line
 * renderer. The gradient has no separate preparation step: each evaluation first fills in, filters
 * and sorts its key list, so reading a colour also writes to the shared asset. The line component
 * creates its renderer in Start, and until then setting a target has no effect.
 */
#include "game/objects/CurveAndGradient.h"

#include "game/common/EnginePresence.h"
#include "platform/brisol/New.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Gizmos.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Transform.h"

#include <algorithm>

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Gizmos;
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

constexpr int32_t kGizmoSegments = 20;

Ref<ColorGradientKey> NewKey(Color color, float time)
{
    Ref<ColorGradientKey> key = brisol::New<ColorGradientKey>();
    key->KeyColor = color;
    key->KeyTime = time;
    return key;
}
} // namespace

BRISOL_REGISTER(QuadraticCurve, "Bilm", "Game")
void QuadraticCurve::Bind(brisol::ClassBuilder<QuadraticCurve>& c)
{
    c.Field("Start", &QuadraticCurve::Start);
    c.Field("End", &QuadraticCurve::End);
    c.Field("Control", &QuadraticCurve::Control);
}

void QuadraticCurve::ctor(float startX, float startY, float startZ, float endX, float endY, float endZ,
                          float controlX, float controlY, float controlZ)
{
    Start = Vector3(startX, startY, startZ);
    End = Vector3(endX, endY, endZ);
    Control = Vector3(controlX, controlY, controlZ);
}

Vector3 QuadraticCurve::Evaluate(float t) const
{
    const float u = 1.0f - t;
    // The three weights sum to one; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so
    // values outside 0 to 1 run on past the end points.
    return Start * (u * u) + Control * (2.0f * t * u) + End * (t * t);
}

Vector3 QuadraticCurve::Tangent(float t) const
{
    // The derivative of Evaluate by t, not normalised: twice Control - Start at t = 0 and twice
    // End - Control at t = 1.
    return (Start * 2.0f - Control * 4.0f + End * 2.0f) * t + Control * 2.0f - Start * 2.0f;
}

void QuadraticCurve::DrawGizmos(float t) const
{
    Gizmos::set_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Gizmos::DrawLine(Start, Control);
    Gizmos::DrawLine(Control, End);
    Gizmos::set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Neighbouring chords share a point because both ends come from the same formula, and the last
    // one reaches t = 1 exactly.
    for (int32_t i = 0; i < kGizmoSegments; ++i)
        Gizmos::DrawLine(Evaluate(static_cast<float>(i) / kGizmoSegments),
                         Evaluate(static_cast<float>(i + 1) / kGizmoSegments));
    Gizmos::set_color(Color(0.0f, 0.0f, 1.0f, 1.0f));
    const Vector3 at = Evaluate(t);
    Gizmos::DrawLine(at, at + Tangent(t));
}

BRISOL_REGISTER(ColorGradientKey, "Bilm", "Game")
void ColorGradientKey::Bind(brisol::ClassBuilder<ColorGradientKey>& c)
{
    c.Field("KeyColor", &ColorGradientKey::KeyColor);
    c.Field("KeyTime", &ColorGradientKey::KeyTime);
}

BRISOL_REGISTER(ColorGradient, "Bilm", "Game")
void ColorGradient::Bind(brisol::ClassBuilder<ColorGradient>& c)
{
    c.Field("Smooth", &ColorGradient::Smooth);
    c.Field("Keys", &ColorGradient::Keys);
}

void ColorGradient::ctor()
{
    Smooth = true;
}

void ColorGradient::EnsureKeys()
{
    // A missing list gets a default running from white to black. A list that exists but is empty
    // stays empty, and Evaluate answers that case itself.
    if (Keys.IsNull())
    {
        Keys = brisol::New<KeyList>();
        Keys->Add(NewKey(Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f));
        Keys->Add(NewKey(Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f));
    }
    // A stable sort: keys of one time keep the order they were added in.
    std::vector<Ref<ColorGradientKey>> sorted;
    for (int32_t i = 0; i < Keys->get_Count(); ++i)
    {
        // Null entries are dropped for good, as the list is refilled from this copy. The sort's
        // comparison and Evaluate both dereference keys without a test and depend on it.
        if (!Keys->get_Item(i).IsNull())
            sorted.push_back(Keys->get_Item(i));
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ref<ColorGradientKey>& a, const Ref<ColorGradientKey>& b) { return a->KeyTime < b->KeyTime; });
    // The same list object is refilled instead of replaced, so whoever shares it sees the sorted
    // keys too.
    Keys->Clear();
    for (const Ref<ColorGradientKey>& key : sorted)
        Keys->Add(key);
}

Color ColorGradient::Evaluate(float t)
{
    EnsureKeys();
    // Fewer than two keys: a single key is the whole gradient, none is black.
    if (Keys->get_Count() == 0)
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The walk leaves s at the last key not after t and e at the first key after it. With keys at
    // 0, 0.5 and 1 and t = 0.7, s is the key at 0.5, e the one at 1, and f is 0.2 / 0.5 = 0.4.
    // Before the first key both are that key, so its colour is blended with itself.
    Ref<ColorGradientKey> s = Keys->get_Item(0);
    Ref<ColorGradientKey> e = Keys->get_Count() > 1 ? Keys->get_Item(1) : s;
    for (int32_t i = 0; i < Keys->get_Count(); ++i)
    {
        const Ref<ColorGradientKey>& key = Keys->get_Item(i);
        // The strict comparison lets a key exactly at t become s. Of several keys at one time the
        // last in the list therefore wins, which gives a hard colour step there.
        if (key->KeyTime > t)
        {
            e = key;
            break;
        }
        s = key;
    }
    const float f = Mathf::InverseLerp(s->KeyTime, e->KeyTime, t);
    // Unsmoothed, the nearer key's colour: the blend steps at the middle of
    // the two keys, f = 0.5.
    const float blend = Smooth ? f : (f > 0.5f ? 1.0f : 0.0f);
    return Color::Lerp(s->KeyColor, e->KeyColor, blend);
}

BRISOL_REGISTER(LineToTarget, "Bilm", "Game")
void LineToTarget::Bind(brisol::ClassBuilder<LineToTarget>& c)
{
    c.Field("LineColor", &LineToTarget::LineColor);
    c.Method<&LineToTarget::SetTarget>("SetTarget");
}

void LineToTarget::ctor()
{
    LineColor = Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
}

void LineToTarget::Start()
{
    Line = get_gameObject()->AddComponent<OrvexEngine::LineRenderer>();
    Line->set_material(brisol::New<OrvexEngine::Material>(OrvexEngine::Shader::Find(brisol::NewStringFromUTF8(kShader))));
    Line->SetColors(LineColor, LineColor);
    Line->SetWidth(2.0f, 2.0f);
    Line->SetVertexCount(2);
    Line->set_useWorldSpace(false);
    const Vector3 here = get_transform()->get_localPosition();
    Line->SetPosition(0, here);
    // Both points start in one place, so the line has no length until SetTarget moves the second.
    Line->SetPosition(1, here);
}

void LineToTarget::SetTarget(Ref<OrvexEngine::GameObject> target)
{
    // The position is copied once and the target is not kept: a target that moves needs another
    // call for the line to follow.
    if (IsPresent(Line) && IsPresent(target))
        Line->SetPosition(1, target->get_transform()->get_localPosition());
}
} // namespace Game
