#pragma once

// The file hooks the kit uses until the host installs its own: plain files.

#include "platform/audiokit/KitTypes.h"

namespace audiokit
{
FileHooks DefaultFileHooks();
} // namespace audiokit
