/*
 * Names the refused class in full, so the exception tells which type of the signature stopped the
 * delegate.
 */
#include "platform/brisol/NativeFunctionDelegate.h"

namespace brisol::detail
{

void RaiseCannotMarshal(const Class* klass)
{
    const std::string message = "Cannot marshal type '" + klass->GetFullName() + "'.";
    Raise<NotSupportedException>(message.c_str());
}

} // namespace brisol::detail
