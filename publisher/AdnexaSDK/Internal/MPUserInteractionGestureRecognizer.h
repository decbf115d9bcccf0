#pragma once
// Notes that the user touched a view, without taking anything from it: it is
// recognised on the first touch-down of a sequence and fails on every move,
// end or cancel, so its action runs once per sequence and the view under it
// gets every touch unchanged.

#include "platform/foundation/GestureRecognizer.h"

namespace adnexa
{
class MPUserInteractionGestureRecognizer : public foundation::GestureRecognizer
{
public:
    MPUserInteractionGestureRecognizer() { cancelsTouchesInView = false; }

    void TouchesBegan(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event) override;
    void TouchesMoved(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event) override;
    void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event) override;
    void TouchesCancelled(const std::vector<foundation::Touch*>& touches,
                          const foundation::TouchEvent& event) override;
};
} // namespace adnexa
