/*
 * Forwards the autodestruct switch of a legacy particle animator to the native component, keeping
 * no copy on the script side. The bool is sent as an int32 of 1 or 0 to match the call's declared
 * argument.
 */
#include "scriptapi/ParticleAnimator.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ParticleAnimator, "OrvexEngine", "OrvexEngine")
void ParticleAnimator::Bind(brisol::ClassBuilder<ParticleAnimator>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&ParticleAnimator::set_autodestruct>("set_autodestruct");
}

void ParticleAnimator::set_autodestruct(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.ParticleAnimator::set_autodestruct(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

} // namespace OrvexEngine
