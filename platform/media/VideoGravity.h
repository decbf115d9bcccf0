#pragma once
// The framework's names for how a video fills the layer that shows it.

#include <string>

namespace media
{
inline const std::string kLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline const std::string kLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
inline const std::string kLayerVideoGravityResize = "AVLayerVideoGravityResize";
} // namespace media
