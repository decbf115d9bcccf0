// bilm against the recording engine, printing every engine call.
#include "Classes/UI/ShellMain.h"
#include "tests/support/engine/RecordingEngine.h"

int main(int argc, char** argv)
{
    recording_engine::SetEcho(true);
    return ShellMain(argc, argv);
}
