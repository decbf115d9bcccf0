// bilm against the recording engine, printing every engine call. With
// RECORDING_LOAD_NEVER_ENDS=1 in the environment the first scene's load never
// returns; with RECORDING_CLEANUP_SECONDS=N the shutdown's cleanup takes N
// seconds.
#include "Classes/UI/ShellMain.h"
#include "tests/support/engine/RecordingEngine.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    recording_engine::SetEcho(true);
    const char* stall = std::getenv("RECORDING_LOAD_NEVER_ENDS");
    recording_engine::GetKnobs().firstSceneLoadNeverEnds = stall != nullptr && std::strcmp(stall, "1") == 0;
    if (const char* cleanup = std::getenv("RECORDING_CLEANUP_SECONDS"))
        recording_engine::GetKnobs().cleanupSeconds = std::atoi(cleanup);
    return ShellMain(argc, argv);
}
