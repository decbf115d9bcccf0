#pragma once
// Stands in for what a native plugin half reaches of the engine on the
// device: the player's message sink (a game object, a receiver method and one
// text, delivered once per frame on the main thread), the player's pause,
// and the root view controller modal views are shown from. The native halves
// under platform/sdk and publisher/ link only platform/, so the shell fills
// these hooks at start-up; a program without an engine leaves them empty and
// every call is dropped.
//
// It also keeps the stand-ins' control points: each native stand-in registers
// a name and a handler of verbs (press, close, fill, fail, inject, ...) that
// tests and the replay's `standin` lines drive, the way a user would tap the
// system views these stand-ins replace.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace foundation
{
class ViewController;

struct EngineHooks
{
    // Any thread. Texts are copied before the call returns.
    void (*sendMessage)(const char* gameObject, const char* method, const char* message) = nullptr;
    void (*setPaused)(bool paused) = nullptr;
};

// Replaces every hook at once; tests refill them and restore what they found.
void SetEngineHooks(const EngineHooks& hooks);
EngineHooks GetEngineHooks();

// A null gameObject or method reads as empty, a null message as "".
void SendEngineMessage(const char* gameObject, const char* method, const char* message);
void SendEngineMessage(const std::string& gameObject, const std::string& method, const std::string& message);

// Modal views nest: the player pauses when the first one opens and resumes
// when the last one closes. A close without an open is ignored.
void BeginModalPause();
void EndModalPause();
int GetOpenModalCount();

// The key window's root view controller, or null before the shell made one.
std::shared_ptr<ViewController> GetRootViewController();

// A stand-in's control: answers whether it took the verb. Handlers run on
// the thread that drives them (the main thread for replays).
using StandInControl = std::function<bool(std::string_view verb, std::string_view arguments)>;

// One control per name; registering a name again replaces it, an empty
// handler removes it.
void RegisterStandInControl(const std::string& name, StandInControl control);
// False when no stand-in has that name or it refused the verb.
bool DriveStandIn(const std::string& name, std::string_view verb, std::string_view arguments);
} // namespace foundation
