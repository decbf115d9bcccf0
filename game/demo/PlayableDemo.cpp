/*
 * Writes one log line with the frame id for each PrepareFrame call, and keeps no state between
 * calls.
 */
#include "game/demo/PlayableDemo.h"

#include "platform/brisol/String.h"
#include "scriptapi/Debug.h"

#include <string>

namespace Game
{

BRISOL_REGISTER(PlayableDemo, "Bilm", "Game")
void PlayableDemo::Bind(brisol::ClassBuilder<PlayableDemo>& c)
{
    // Binding the method by name exposes it to the scripting runtime.
    c.Method<&PlayableDemo::PrepareFrame>("PrepareFrame");
}

void PlayableDemo::PrepareFrame(OrvexEngine::Experimental::Director::FrameData info)
{
    const std::string line = "PlayableDemo PrepareFrame " + std::to_string(info.m_FrameID);
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}

} // namespace Game
