// The player's start-up over a global managers file of arbitrary bytes: the
// file is read, its first managers loaded when they can be; when they are, the
// graphics half loads the remaining managers from the same file, the first
// scene starts and a few batch frames run over whatever the managers hold.
// Then the engine is taken down again. Start-up may refuse the file; it must
// never crash.
#include "FuzzSupport.h"

#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

#include <fstream>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    const std::string dataFolder = home + "/Data";
    std::filesystem::create_directories(dataFolder);
    {
        std::ofstream file(dataFolder + "/globalgamemanagers", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (PlayerInitEngineNoGraphics(dataFolder, home))
    {
        // Without an assets file the graphics half stops after the managers.
        PlayerInitEngineGraphics();
        LoadFirstScene();
        for (int frame = 0; frame < 3; ++frame)
            PlayerLoop(true, false);
    }
    CleanupEngine();
    return 0;
}
