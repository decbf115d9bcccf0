#pragma once

// For a scene test whose screens use the utility plugin: the native half's
// answers go through the engine's queue (delivered at the next frame's
// drain) while the scope lives; its pauses are left out, the player keeps
// running. The stand-in and the hooks are put back as they were.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/utility/UtilitySheets.h"

class UtilityMessagesScope
{
public:
    UtilityMessagesScope() : m_Saved(foundation::GetEngineHooks())
    {
        utility::Reset();
        foundation::SetEngineHooks({&QueueNativeSendMessage, nullptr});
    }
    ~UtilityMessagesScope()
    {
        utility::Reset();
        foundation::SetEngineHooks(m_Saved);
    }
    UtilityMessagesScope(const UtilityMessagesScope&) = delete;
    UtilityMessagesScope& operator=(const UtilityMessagesScope&) = delete;

private:
    foundation::EngineHooks m_Saved;
};
