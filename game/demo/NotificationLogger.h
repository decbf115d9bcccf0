#pragma once

// A script component that logs the alert body of every notification the
// device received, once, in the frame it first sees it, with that frame's
// number: a stepped replay shows which frame delivered what.

#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
class NotificationLogger : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NotificationLogger, OrvexEngine::MonoBehaviour)

public:
    void Update();

private:
    // How many of each list were logged; the lists only grow.
    int32_t m_RemoteLogged = 0;
    int32_t m_LocalLogged = 0;
};
} // namespace Game
