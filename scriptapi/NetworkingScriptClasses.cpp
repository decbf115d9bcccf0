/*
 * Hands the legacy networking script classes to the class library in one call; the template
 * argument list is the set that gets registered.
 */
#include "scriptapi/NetworkingScriptClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/BitStream.h"
#include "scriptapi/NetworkMessageInfo.h"
#include "scriptapi/NetworkPlayer.h"
#include "scriptapi/NetworkView.h"
#include "scriptapi/NetworkViewID.h"

namespace OrvexEngine
{

void RegisterNetworkingScriptClasses()
{
    brisol::RegisterClasses<NetworkPlayer, NetworkViewID, NetworkMessageInfo, NetworkView, BitStream>();
}

} // namespace OrvexEngine
