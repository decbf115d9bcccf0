/*
 * Raises the errors of the read-only views outside the template, so every view type shares them;
 * neither function returns to its caller.
 */
#include "scriptlibs/pool/NamedView.h"

namespace ScriptLibs
{

void RaiseReadOnlyView()
{
    brisol::Raise<brisol::NotImplementedException>("The pool's views are read-only.");
}

void RaiseUnknownName(const brisol::Ref<brisol::String>& key, const std::string& known)
{
    const std::string message = "No entry named '" + brisol::StringToUTF8(key.Get()) + "'. " + known;
    brisol::Raise<brisol::KeyNotFoundException>(message.c_str());
}

} // namespace ScriptLibs
