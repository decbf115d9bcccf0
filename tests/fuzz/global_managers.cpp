// The player's start-up over a global managers file of arbitrary bytes: the
// file is read, its first managers loaded when they can be, and the engine is
// taken down again. Start-up may refuse the file; it must never crash.
#include "FuzzSupport.h"

#include "Runtime/Player/PlayerStartup.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    const std::string dataFolder = home + "/Data";
    std::filesystem::create_directories(dataFolder);
    {
        std::ofstream file(dataFolder + "/globalgamemanagers", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerInitEngineNoGraphics(dataFolder, home);
    CleanupEngine();
    return 0;
}
