#pragma once
// The ad library's one start-up call, made once at launch on the main thread
// before any ad is requested and before the application has finished
// launching: it registers the classes the library finds by name and starts
// the session tracker. Calling it again changes nothing.

namespace adnexa
{
void MPStartAdLibrary();
} // namespace adnexa
