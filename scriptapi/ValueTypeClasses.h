#pragma once

namespace OrvexEngine
{

// Registers the value types, the float helpers and the small records of the
// scripting API with the runtime; part of RegisterScriptAPIClasses.
void RegisterValueTypeClasses();

} // namespace OrvexEngine
