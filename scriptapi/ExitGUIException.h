#pragma once

// OrvexEngine.ExitGUIException: raised by code inside a GUI pass to end the
// pass early; the GUI recognises it by its exact class and goes on quietly.

#include "platform/brisol/Exception.h"

namespace OrvexEngine
{

class ExitGUIException : public brisol::Exception
{
    BRISOL_CLASS(ExitGUIException, brisol::Exception)
};

} // namespace OrvexEngine
