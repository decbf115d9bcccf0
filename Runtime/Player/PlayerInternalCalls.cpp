/*
 * Enters the player library's internal calls in the call table, followed by those of resources,
 * asset bundles and web requests.
 */
#include "Runtime/AssetBundles/AssetBundleInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Web/WWWInternalCalls.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "Runtime/Resources/ResourcesInternalCallList.h"

void RegisterPlayerInternalCalls()
{
// The semicolon belongs to the macro because the list puts nothing between its entries.
#define ORVEX_REGISTER_PLAYER_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_PLAYER_INTERNAL_CALLS(ORVEX_REGISTER_PLAYER_INTERNAL_CALL)
#undef ORVEX_REGISTER_PLAYER_INTERNAL_CALL
    RegisterResourcesInternalCalls();
    RegisterAssetBundleInternalCalls();
    RegisterWWWInternalCalls();
}
