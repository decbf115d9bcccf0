#pragma once

namespace OrvexEngine
{

// The scripting API's registration function: every class of the engine's
// assembly ("OrvexEngine") is found by name from scripting start-up on.
void RegisterScriptAPIClasses();

} // namespace OrvexEngine
