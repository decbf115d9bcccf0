/*
 * Turns a runtime type into the short name for log lines: it demangles the type's name and keeps
 * what follows the last "::".
 */
#include "publisher/AdnexaSDK/Internal/MPClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace adnexa
{
std::string MPClassNameOfType(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    // When demangling fails, the raw mangled name is used instead.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
} // namespace adnexa
