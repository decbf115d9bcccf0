/*
 * Collects lines in a static list that Log fills and OnGUI draws. The object that draws them is
 * made on the first Log call during play, so no setup is needed in a scene.
 */
#include "toolkit/UIDebug.h"

#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GameObject.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector3;

namespace
{

// One more than this many lines are kept: the oldest goes before a new one
// is added.
constexpr int32_t kKeptLinesBeforeAppend = 20;

// Builds the empty list that s_Lines starts with.
Ref<UIDebug::LineList> NewLineList()
{
    return brisol::New<UIDebug::LineList>();
}

} // namespace

brisol::ClassStatic<Ref<UIDebug::LineList>> UIDebug::s_Lines(&NewLineList);
brisol::ClassStatic<Ref<UIDebug>> UIDebug::s_Instance;

BRISOL_REGISTER(UIDebug, "Bilm", "")
void UIDebug::Bind(brisol::ClassBuilder<UIDebug>& c)
{
    c.Method<&UIDebug::OnGUI>("OnGUI");
}

void UIDebug::Log(Ref<brisol::String> text)
{
    if (!OrvexEngine::Application::get_isPlaying())
    {
        OrvexEngine::Debug::Log(text);
        return;
    }
    LineList& lines = **s_Lines;
    // With 20 lines nothing is removed and the count becomes 21; from then on each new line pushes
    // out the oldest and the count stays at 21.
    if (lines.get_Count() > kKeptLinesBeforeAppend)
        lines.RemoveAt(0);
    lines.Add(text);
    // The line is stored by now, so the one that causes the object to be made is shown too.
    if (*s_Instance)
        return;
    Ref<OrvexEngine::GameObject> owner =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(Literals::kDebugObjectName));
    s_Instance = owner->AddComponent<UIDebug>();
    OrvexEngine::Object::DontDestroyOnLoad(owner);
}

void UIDebug::OnGUI()
{
    LineList& lines = **s_Lines;
    for (int32_t i = 0; i < lines.get_Count(); ++i)
        OrvexEngine::GUILayout::Label(lines.get_Item(i), nullptr);
}

// Draws a flat rectangle at the centre's z and ignores depth. A centre of (0, 0, 0) with extents
// (2, 1, 5) gives corners from (-2, -1) to (2, 1).
void UIDebug::DrawBounds(OrvexEngine::Bounds b)
{
    const Vector3 min = b.center - b.extents;
    const Vector3 max = b.center + b.extents;
    const float z = b.center.z;
    const OrvexEngine::Color red = OrvexEngine::Color::get_red();
    OrvexEngine::Debug::DrawLine(Vector3(min.x, min.y, z), Vector3(max.x, min.y, z), red);
    OrvexEngine::Debug::DrawLine(Vector3(min.x, min.y, z), Vector3(min.x, max.y, z), red);
    OrvexEngine::Debug::DrawLine(Vector3(max.x, min.y, z), Vector3(max.x, max.y, z), red);
    OrvexEngine::Debug::DrawLine(Vector3(min.x, max.y, z), Vector3(max.x, max.y, z), red);
}

} // namespace Toolkit
