// The test program's entry: with "--exit-replay INPUT FOLDER" it is one run
// of the replay (the test starts it so, once per replay), else the tests.

#include "tests/game/exit/ExitRun.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--exit-replay") == 0)
        return RunExitReplay({argv[2], argv[3]});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
