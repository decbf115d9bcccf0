#pragma once

// OrvexEngine.RectOffset: four integer margins (left, right, top, bottom) in
// a native record. An offset made by a constructor owns its record and frees
// it when finalized; one handed out by a GUI style shares the style's record
// and keeps the style in m_SourceStyle.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Rect.h"

#include <cstdint>

namespace OrvexEngine
{

class RectOffset : public ScriptingHandleObject
{
    BRISOL_CLASS(RectOffset, brisol::Object)

public:
    void ctor();
    void ctor(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // A view of one of the style's offsets: no record of its own.
    void ctor(brisol::Ref<brisol::Object> sourceStyle, brisol::IntPtr source);
    void Finalize();

    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    // left + right.
    int32_t get_horizontal();
    // top + bottom.
    int32_t get_vertical();
    // The rectangle shrunk by the margins.
    Rect Remove(Rect rect);

    brisol::Ref<brisol::String> ToString();

    // The GUI style whose record this offset shares; null when it owns its own.
    brisol::Ref<brisol::Object> m_SourceStyle;

private:
    void Init();
    void Cleanup();
};

} // namespace OrvexEngine
