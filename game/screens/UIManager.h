#pragma once

// UIManager: the screens' manager. So far only its three run events, which
// the run controller follows: the run view was shown (a run starts), the
// run's pause action was taken and the pause menu resumed the run.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class RunEventHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(RunEventHandler, brisol::MulticastDelegate)
};

class UIManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIManager, OrvexEngine::MonoBehaviour)

public:
    static void add_RunViewShown(brisol::Ref<RunEventHandler> handler);
    static void remove_RunViewShown(brisol::Ref<RunEventHandler> handler);
    static void add_RunPaused(brisol::Ref<RunEventHandler> handler);
    static void remove_RunPaused(brisol::Ref<RunEventHandler> handler);
    static void add_RunResumed(brisol::Ref<RunEventHandler> handler);
    static void remove_RunResumed(brisol::Ref<RunEventHandler> handler);

    static inline brisol::StaticEvent<RunEventHandler> RunViewShown;
    static inline brisol::StaticEvent<RunEventHandler> RunPaused;
    static inline brisol::StaticEvent<RunEventHandler> RunResumed;
};
} // namespace Game
