#pragma once
// Stands in for UIKit's label (UILabel): a plain view holding a text, for
// the views a host lays its native ads out in. Nothing is drawn.

#include "platform/foundation/ViewTree.h"

#include <string>

namespace foundation
{
class Label : public View
{
public:
    using View::View;

    std::string text;
};
} // namespace foundation
