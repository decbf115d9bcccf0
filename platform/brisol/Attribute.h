#pragma once

#include "platform/brisol/Registration.h"

namespace brisol
{

// System.Attribute: the base of attribute classes. A class names the
// attributes it carries by class (ClassBuilder::Attribute); an attribute that
// holds values is a class whose constructor sets them, so each lookup makes
// the carried attributes anew.
class Attribute : public Object
{
    BRISOL_CLASS(Attribute, Object)
};

} // namespace brisol
