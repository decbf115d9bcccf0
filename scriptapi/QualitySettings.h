#pragma once

// OrvexEngine.QualitySettings: the current quality level and the vertical
// sync and anti-aliasing of that level. A chosen level is clamped into the
// project's levels and remembered across runs.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

enum class ColorSpace : int32_t
{
    Uninitialized = -1,
    Gamma = 0,
    Linear = 1,
};

class QualitySettings : public brisol::Object
{
    BRISOL_CLASS(QualitySettings, brisol::Object)

public:
    static int32_t GetQualityLevel();
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges);
    static void SetQualityLevel(int32_t index) { SetQualityLevel(index, true); }
    // An unchanged value re-applies nothing.
    static void set_vSyncCount(int32_t value);
    static void set_antiAliasing(int32_t value);
    static ColorSpace get_activeColorSpace();
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::ColorSpace)
