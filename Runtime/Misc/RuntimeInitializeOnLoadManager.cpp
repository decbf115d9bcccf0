#include "Runtime/Misc/RuntimeInitializeOnLoadManager.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

ORVEX_IMPLEMENT_SERIALIZE(RuntimeInitializeOnLoadManager)
