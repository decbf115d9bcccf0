#pragma once
// An object's class name as log lines show it: its dynamic type without
// namespaces ("MPBannerCustomEventAdapter").

#include <string>
#include <typeinfo>

namespace adnexa
{
std::string MPClassNameOfType(const std::type_info& type);

template <typename Object>
std::string MPClassName(const Object& object)
{
    return MPClassNameOfType(typeid(object));
}
} // namespace adnexa
