#pragma once

// The demo's immediate-mode GUI and mouse messages on one component of the
// crate. Its GUI, in the frame's upper left: a box holding a label with the
// press count, a button that counts and logs its presses, and a scroll area
// whose list a drag moves. A press of the pointer on the crate and its
// release each log one line.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace Game
{

class GUIDemoPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GUIDemoPanel, OrvexEngine::MonoBehaviour)

public:
    // The lines the console shows.
    static constexpr const char* kButtonLine = "GUIDemoPanel: button pressed";
    static constexpr const char* kPressedLine = "GUIDemoPanel: crate pressed";
    static constexpr const char* kReleasedLine = "GUIDemoPanel: crate released";

    // GUI pixels from the screen's top left.
    static constexpr OrvexEngine::Rect kBox{16.0f, 16.0f, 340.0f, 170.0f};
    static constexpr OrvexEngine::Rect kLabel{28.0f, 24.0f, 316.0f, 28.0f};
    static constexpr OrvexEngine::Rect kButton{28.0f, 58.0f, 140.0f, 56.0f};
    static constexpr OrvexEngine::Rect kList{184.0f, 58.0f, 160.0f, 116.0f};
    static constexpr int32_t kRows = 12;
    static constexpr float kRowHeight = 24.0f;
    static constexpr float kRowWidth = 136.0f;

    void OnGUI();
    void OnMouseDown();
    void OnMouseUp();

    int32_t presses;
    OrvexEngine::Vector2 listScroll;

private:
    void ScrollListByDrag();
    void DrawList();
};

} // namespace Game
