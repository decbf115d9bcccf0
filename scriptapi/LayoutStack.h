#pragma once

// OrvexEngine.LayoutStack: the last-in-first-out collection of the GUI's
// nesting (the open layout groups of a tree, the open scroll areas of the
// immediate-mode GUI). The runtime's object stack as it is, under a class of
// its own so GUI code names what it holds.

#include "platform/brisol/Registration.h"
#include "platform/brisol/Stack.h"

namespace OrvexEngine
{

using ObjectStack = brisol::Stack<brisol::Ref<brisol::Object>>;

class LayoutStack : public ObjectStack
{
    BRISOL_CLASS(LayoutStack, ObjectStack)
};

} // namespace OrvexEngine
