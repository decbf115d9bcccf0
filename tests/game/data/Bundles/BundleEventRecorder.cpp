#include "tests/game/data/Bundles/BundleEventRecorder.h"

BRISOL_REGISTER(BundleEventRecorder, "Tests", "Tests")
void BundleEventRecorder::Bind(brisol::ClassBuilder<BundleEventRecorder>& c)
{
    c.Method<&BundleEventRecorder::OnLoaded>("OnLoaded");
    c.Method<&BundleEventRecorder::OnFailed>("OnFailed");
}
