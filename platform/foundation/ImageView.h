#pragma once
// Stands in for UIKit's image view (UIImageView): a plain view holding an
// image, for the views a host lays its native ads out in. Nothing is drawn.

#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/ViewTree.h"

#include <memory>

namespace foundation
{
class ImageView : public View
{
public:
    using View::View;

    // Null: no image.
    std::shared_ptr<const RgbaImage> image;
};
} // namespace foundation
