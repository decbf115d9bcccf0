/*
 * Registers the attribute base class, flagged abstract.
 */
#include "platform/brisol/Attribute.h"

namespace brisol
{

BRISOL_REGISTER(Attribute, kCoreLibraryImageName, "System")
void Attribute::Bind(ClassBuilder<Attribute>& c)
{
    c.Flags(kClassAbstract);
}

} // namespace brisol
