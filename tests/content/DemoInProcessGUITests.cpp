// The GUI's clipping on Mesa: in the demo scene of this process, a frame of
// the cameras and the GUI before and after a component with an OnGUI of its
// own is enabled. What that component draws in a scroll area shows inside
// the area alone, and what it draws under an empty clip shows nowhere.
#include "tests/content/DemoInProcess.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <algorithm>

namespace DemoGUIClips
{
using brisol::Ref;
using OrvexEngine::GUI;
using OrvexEngine::Rect;

// GUI pixels, clear of the demo's own GUI in the upper left.
constexpr Rect kScrollArea{420.0f, 1180.0f, 200.0f, 100.0f};

// A tall box in a scroll area scrolled half-way down.
class ScrolledBox : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScrolledBox, OrvexEngine::MonoBehaviour)

public:
    void OnGUI()
    {
        const Ref<OrvexEngine::GUISkin> skin = GUI::get_skin();
        const Rect view(0.0f, 0.0f, 180.0f, 400.0f);
        GUI::BeginScrollArea(kScrollArea, OrvexEngine::Vector2(0.0f, 150.0f), view, false, false,
                             skin->get_horizontalScrollbar(), skin->get_verticalScrollbar(),
                             skin->get_scrollView());
        GUI::Box(view, OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("scrolled")), skin->get_box());
        GUI::EndScrollArea(false);
    }
};

// A box and a button under a clip of no size in the middle of the screen.
class EmptyClip : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EmptyClip, OrvexEngine::MonoBehaviour)

public:
    void OnGUI()
    {
        const Ref<OrvexEngine::GUISkin> skin = GUI::get_skin();
        GUI::BeginClip(Rect(375.0f, 667.0f, 0.0f, 0.0f), OrvexEngine::GUIContent::get_none(),
                       OrvexEngine::GUIStyle::get_none());
        GUI::Box(Rect(-300.0f, -300.0f, 600.0f, 600.0f),
                 OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("")), skin->get_box());
        GUI::Button(Rect(-100.0f, -20.0f, 200.0f, 40.0f), brisol::NewStringFromUTF8("hidden"));
        GUI::EndClip();
    }
};

BRISOL_REGISTER(ScrolledBox, "Bilm", "Game")
void ScrolledBox::Bind(brisol::ClassBuilder<ScrolledBox>& c)
{
    c.Method<&ScrolledBox::OnGUI>("OnGUI");
}

BRISOL_REGISTER(EmptyClip, "Bilm", "Game")
void EmptyClip::Bind(brisol::ClassBuilder<EmptyClip>& c)
{
    c.Method<&EmptyClip::OnGUI>("OnGUI");
}
} // namespace DemoGUIClips

namespace
{
using brisol::Ref;

// Every pixel that differs between two frames, as a bounding box; empty
// (right < left) when none does.
struct Changed
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Any() const { return right >= left; }
};

Changed Compare(const Picture& before, const Picture& after)
{
    Changed changed;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
        {
            const Rgba8 a = before.At(x, y);
            const Rgba8 b = after.At(x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                continue;
            changed.left = std::min(changed.left, x);
            changed.right = std::max(changed.right, x);
            changed.top = std::min(changed.top, y);
            changed.bottom = std::max(changed.bottom, y);
        }
    return changed;
}

// The frames (`render`: the cameras, then the GUI) without and with a
// component of type T on an object of its own, which goes again afterwards.
template <typename T, typename Render>
Changed ChangeOf(const Render& render)
{
    EXPECT_NE(GetGUIManager(), nullptr);
    const Picture before = render();
    Ref<OrvexEngine::GameObject> owner =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("probe"));
    owner->AddComponent<T>();
    const Picture after = render();
    OrvexEngine::Object::DestroyImmediate(owner);
    EXPECT_EQ(before.rgba.size(), after.rgba.size());
    return Compare(before, after);
}

// The cameras' pass, then the GUI's repaint over it in the same target, read
// back by `read`.
Picture RenderWithGUI(DemoPlayer& player, Picture (*read)())
{
    player.RenderCameras();
    player.Device().BeginFrame();
    RenderTexture::SetActive(&player.Target(), 0, 0, 0);
    GetGUIManager()->RepaintDisplay(0);
    player.Device().EndFrame();
    return read();
}

TEST_F(DemoInProcess, AGUIScrollAreaShowsItsContentsInsideItsRectangleAlone)
{
    const Changed changed =
        ChangeOf<DemoGUIClips::ScrolledBox>([] { return RenderWithGUI(Player(), &ReadTarget); });
    ASSERT_TRUE(changed.Any()) << "the box shows through the area";
    const OrvexEngine::Rect area = DemoGUIClips::kScrollArea;
    EXPECT_GE(changed.left, area.x);
    EXPECT_GE(changed.top, area.y);
    EXPECT_LT(changed.right, area.x + area.width);
    EXPECT_LT(changed.bottom, area.y + area.height);
}

TEST_F(DemoInProcess, NothingUnderAnEmptyGUIClipIsDrawn)
{
    const Changed changed =
        ChangeOf<DemoGUIClips::EmptyClip>([] { return RenderWithGUI(Player(), &ReadTarget); });
    EXPECT_FALSE(changed.Any()) << changed.left << "," << changed.top << " to " << changed.right << ","
                                << changed.bottom;
}

} // namespace
