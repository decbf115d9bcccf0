#pragma once

namespace brisol
{

// Builds the class records of the core class library, so that every one of
// them is found by name ("System.Collections.Hashtable") from the start,
// whether or not native code has touched the class yet. Run once at runtime
// start-up; running it again does nothing.
void RegisterClassLibrary();

} // namespace brisol
