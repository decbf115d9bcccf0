/*
 * Registers the script list class under System.Collections and declares the interface it
 * implements.
 */
#include "platform/brisol/ArrayList.h"

namespace brisol
{

BRISOL_REGISTER(ArrayList, kCoreLibraryImageName, "System.Collections")
void ArrayList::Bind(ClassBuilder<ArrayList>& c)
{
    c.Interface(IList::StaticClass());
    BindMembers(c);
}

} // namespace brisol
