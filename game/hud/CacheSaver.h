#pragma once

// The service that writes the download caches to their files at the end of
// a run: the downloaded challenges, then the shop offers.

#include "game/data/GameService.h"

namespace Game
{
class CacheSaver : public GameService
{
    BRISOL_CLASS(CacheSaver, GameService)

public:
    void SaveAll();
    // A cache whose service is not registered is passed over.
    void SaveCaches();
};
} // namespace Game
