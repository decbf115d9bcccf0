#pragma once

// MissionPanel: the game-over screen's level page. A run that ended marks
// it, so the page animates the new progress the next time it shows; the
// page clears the mark once it has.

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class MissionPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MissionPanel, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    static void MarkPending() { *pending = true; }
    static bool IsPending() { return *pending; }
    static void ClearPending() { *pending = false; }

    static inline brisol::ClassStatic<bool> pending{false};
};
} // namespace Game
