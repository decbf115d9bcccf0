/*
 * Expands the audio call list into one registration per entry, filling the internal-call table.
 */
#include "Runtime/Audio/AudioInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterAudioInternalCalls()
{
#define ORVEX_REGISTER_AUDIO_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_AUDIO_INTERNAL_CALLS(ORVEX_REGISTER_AUDIO_INTERNAL_CALL)
#undef ORVEX_REGISTER_AUDIO_INTERNAL_CALL
}
