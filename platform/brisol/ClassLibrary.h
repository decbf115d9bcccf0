#pragma once

namespace brisol
{

// Builds and lists the records of the given classes. Registration also runs
// during static initialisation, but only for object files the linker keeps:
// a library of script classes that nothing references by symbol would be
// dropped and its classes silently missing. So every script library has one
// registration function, called at scripting start-up, that names each of its
// classes through this (which references them), and a test that finds them.
template <typename... Classes>
void RegisterClasses()
{
    (Classes::StaticClass(), ...);
}

// The core class library's registration function: every one of its classes is
// found by name ("System.Collections.Hashtable") from the start, whether or
// not native code has touched the class yet. Run at runtime start-up;
// running it again does nothing.
void RegisterClassLibrary();

} // namespace brisol
