#pragma once

// The kit reads every file through the engine's file system (archives and
// the data mount included). The hooks run on the kit's loader thread too.

#include "platform/audiokit/KitTypes.h"

audiokit::FileHooks MakeAudioFileHooks();
