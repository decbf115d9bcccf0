#pragma once

namespace OrvexEngine
{

// Registers the value types, the float helpers, random numbers, rectangle
// offsets and the small records and marker attributes of the
// scripting API with the runtime; part of RegisterScriptAPIClasses.
void RegisterValueTypeClasses();

} // namespace OrvexEngine
