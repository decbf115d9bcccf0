#pragma once

// A text on a toolkit label that, when it is longer than a character limit,
// crosses the screen from right to left in an endless loop. In the device
// languages with wider glyphs the limit shrinks and a character counts
// twice as wide.

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class ScrollingLabel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ScrollingLabel, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    Ref<brisol::String> get_Text() { return Text; }
    void set_Text(Ref<brisol::String> value);
    void Relayout() { Refresh(); }

    Ref<Toolkit::UIGameLabel> Label;
    int32_t MaxChars;
    int32_t BaseMaxChars;
    float StartX;
    float EndX;
    float ScrollTime;
    float RestY;
    float RestZ;
    float PassDuration;
    float ScrollSpeed;
    float CharWidth;
    float BaseCharWidth;
    Ref<brisol::String> Text;

private:
    void AdjustForLanguage();
    void Refresh();
};
} // namespace Game
