#pragma once
// Stands in for a view backed by the media framework's player layer: the
// player it shows and the gravity that fits the video into it (the layer's
// default, resize-aspect, until set). Nothing is drawn. Main thread only.

#include "platform/foundation/ViewTree.h"
#include "platform/media/Player.h"
#include "platform/media/VideoGravity.h"

#include <memory>
#include <string>

namespace media
{
class PlayerLayerView : public foundation::View
{
public:
    using foundation::View::View;

    void SetPlayer(std::shared_ptr<Player> player) { m_Player = std::move(player); }
    const std::shared_ptr<Player>& GetPlayer() const { return m_Player; }
    void SetVideoGravity(std::string gravity) { m_VideoGravity = std::move(gravity); }
    const std::string& GetVideoGravity() const { return m_VideoGravity; }

private:
    std::shared_ptr<Player> m_Player;
    std::string m_VideoGravity = kLayerVideoGravityResizeAspect;
};
} // namespace media
