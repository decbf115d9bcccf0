/*
 * Binds the receiver's methods under string names, so that a launch table can name one as its
 * callback, as "onstart" with "Started" does.
 */
#include "tests/tween/TweenFixture.h"

namespace TweenTests
{

BRISOL_REGISTER_NAMED(CallbackReceiver, "Bilm", "TweenTests", "TweenCallbackReceiver")
void CallbackReceiver::Bind(brisol::ClassBuilder<CallbackReceiver>& c)
{
    c.Method<&CallbackReceiver::Started>("Started");
    c.Method<&CallbackReceiver::Updated>("Updated");
    c.Method<&CallbackReceiver::Completed>("Completed");
    c.Method<&CallbackReceiver::UpdatedWith>("UpdatedWith");
    c.Method<&CallbackReceiver::CompletedWith>("CompletedWith");
}

} // namespace TweenTests
