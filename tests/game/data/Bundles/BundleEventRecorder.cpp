/*
 * Registers the two test listener classes and binds their callback methods by name, among them the
 * two that the recorder hooks up to the bundle manager's loaded and failed events.
 */
#include "tests/game/data/Bundles/BundleEventRecorder.h"

BRISOL_REGISTER(BundleEventRecorder, "Tests", "Tests")
void BundleEventRecorder::Bind(brisol::ClassBuilder<BundleEventRecorder>& c)
{
    c.Method<&BundleEventRecorder::OnLoaded>("OnLoaded");
    c.Method<&BundleEventRecorder::OnFailed>("OnFailed");
}

#include "tests/game/data/Bundles/QueueListener.h"

BRISOL_REGISTER(QueueListener, "Tests", "Tests")
void QueueListener::Bind(brisol::ClassBuilder<QueueListener>& c)
{
    c.Method<&QueueListener::SetProgress>("SetProgress");
    c.Method<&QueueListener::Close>("Close");
    c.Method<&QueueListener::OnPromoLoaded>("OnPromoLoaded");
}
