#pragma once

// The demo's immediate-mode GUI and mouse messages on one component of the
// crate: a press on the crate and its release each log one line.

#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{

class GUIDemoPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GUIDemoPanel, OrvexEngine::MonoBehaviour)

public:
    // The lines the console shows.
    static constexpr const char* kPressedLine = "GUIDemoPanel: crate pressed";
    static constexpr const char* kReleasedLine = "GUIDemoPanel: crate released";

    void OnMouseDown();
    void OnMouseUp();
};

} // namespace Game
