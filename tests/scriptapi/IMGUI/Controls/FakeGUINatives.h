#pragma once

// A stand-in for the immediate-mode GUI module's native side, so the script
// controls run without the module: events are plain records, control ids
// count up from 1 in each pass, styles are records with fixed metrics (every
// character 10 wide, every line 10 high, offset by the padding), and draws,
// clips and copies are recorded.

#include "Runtime/Input/InputEvent.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FakeGUI
{

struct Draw
{
    std::string style;
    Rectf position;
    std::u16string text;
    int32_t controlID = 0;
    int32_t firstPos = -1;
    int32_t lastPos = -1;
    bool withSelection = false;
};

struct ClipPush
{
    Rectf screenRect;
    Vector2f scrollOffset;
};

struct State
{
    int32_t hotControl = 0;
    int32_t keyboardControl = 0;
    int32_t guiDepth = 1;
    int32_t changed = 0;
    int32_t textFieldInput = 0;
    int32_t nextControlID = 1;
    int32_t platform = 0;
    std::u16string copyBuffer;
    std::u16string compositionString;
    std::vector<Draw> draws;
    std::vector<ClipPush> clipPushes;
    int32_t clipPops = 0;
    int32_t mouseUsed = 0;
    // What the module answers for the default skin.
    void* defaultSkin = nullptr;
};

State& Get();

// Registers the stand-ins over whatever is registered under their names; the
// first call also registers the engine's own internal calls beneath them.
void Install();
// A fresh state, the master event made current and blank.
void Reset();
// Control ids start again at 1, as in every new pass over the same calls.
void BeginPass();

InputEvent& CurrentRecord();

} // namespace FakeGUI
