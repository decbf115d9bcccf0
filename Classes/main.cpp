// bilm: the process entry.
#include "Classes/UI/ShellMain.h"

int main(int argc, char** argv)
{
    return ShellMain(argc, argv);
}
