/*
 * Exposes the collector to scripts as static methods that forward to the runtime's own functions.
 * The two finalizer calls raise ArgumentNullException for null before anything is forwarded.
 */
#include "platform/brisol/GC.h"

#include "platform/brisol/Collector.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Finalizers.h"

namespace brisol
{

BRISOL_REGISTER(GC, kCoreLibraryImageName, "System")
void GC::Bind(ClassBuilder<GC>& c)
{
    c.Flags(kClassAbstract | kClassSealed);
    c.Method<&GC::Collect>("Collect");
    c.Method<&GC::SuppressFinalize>("SuppressFinalize");
    c.Method<&GC::ReRegisterForFinalize>("ReRegisterForFinalize");
}

void GC::Collect()
{
    CollectGarbage();
}

// The forwarding call needs its full qualification: inside the class the bare name finds this
// member first, not the namespace's function.
void GC::SuppressFinalize(Ref<Object> object)
{
    if (object.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: obj");
    ::brisol::SuppressFinalize(object.Get());
}

void GC::ReRegisterForFinalize(Ref<Object> object)
{
    if (object.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: obj");
    RegisterForFinalize(object.Get());
}

} // namespace brisol
