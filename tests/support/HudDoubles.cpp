/*
 * Registers the two recording doubles as named classes, each with an empty Bind that adds nothing
 * of its own.
 */
#include "tests/support/HudDoubles.h"

BRISOL_REGISTER_NAMED(HudDoubles::RecordingGameOverScreen, "Bilm", "HudTests", "RecordingGameOverScreen")
void HudDoubles::RecordingGameOverScreen::Bind(brisol::ClassBuilder<RecordingGameOverScreen>&) {}

BRISOL_REGISTER_NAMED(HudDoubles::RecordingPrizeBoard, "Bilm", "HudTests", "RecordingPrizeBoard")
void HudDoubles::RecordingPrizeBoard::Bind(brisol::ClassBuilder<RecordingPrizeBoard>&) {}
