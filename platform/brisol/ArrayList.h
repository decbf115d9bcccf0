#pragma once

#include "platform/brisol/List.h"

namespace brisol
{

// System.Collections.ArrayList: a list of any objects (values boxed).
class ArrayList : public ListStorage<Ref<Object>>
{
    BRISOL_CLASS(ArrayList, Object)
};

} // namespace brisol
