#include "Runtime/Player/NotificationServicesInternalCalls.h"

#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Array.h"

#include <cstring>

namespace NotificationServicesInternalCalls
{
ScriptingArrayRef get_deviceToken()
{
    const foundation::Data* token = GetPlayerState().deviceToken.As<foundation::Data>();
    if (token == nullptr)
        return nullptr;
    ScriptingArrayRef bytes = brisol::NewArray(brisol::ClassOf<uint8_t>(), token->size());
    if (!token->empty())
        std::memcpy(bytes->GetData(), token->data(), token->size());
    return bytes;
}
} // namespace NotificationServicesInternalCalls
