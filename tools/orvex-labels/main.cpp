// orvex-labels check CONTENT LABELS SHOTS: each label of the list LABELS
// (content/replays/REPLAY.labels) held against the replay's marked
// screenshots in SHOTS, with the texts and fonts of CONTENT. Every failing
// row is a "file:line: frame ..., label ...: text" message on standard
// error and the status is 1 (2 for a wrong command line).
#include "tools/orvex-labels/LabelCheck.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5 || std::string(argv[1]) != "check")
    {
        std::cerr << "usage: orvex-labels check CONTENT LABELS SHOTS\n";
        return 2;
    }
    return labels::CheckLabels(argv[2], argv[3], argv[4], std::cerr) ? 0 : 1;
}
