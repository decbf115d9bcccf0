/*
 * Registers AudioListener as a sealed script class, with no fields or methods bound.
 */
#include "scriptapi/AudioListener.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AudioListener, "OrvexEngine", "OrvexEngine")
void AudioListener::Bind(brisol::ClassBuilder<AudioListener>& c)
{
    c.Flags(brisol::kClassSealed);
}

} // namespace OrvexEngine
