#pragma once
// Makes out the creative report's gesture: one finger drawn right, left,
// right, left across the ad until four right-left pairs are done, each stroke
// covering the minimum distance, the whole inside the view and within 50
// points above or below where the finger went down; lifting the finger then
// recognises it. Anything else (a second finger, a stroke turned back short,
// a drift out of the band) fails the gesture for the rest of the sequence.
// Found by name ("MPAdAlertGestureRecognizer"), so the report can be left out.

#include "platform/foundation/GestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"

namespace adnexa
{
enum MPAdAlertGestureRecognizerState : int
{
    MPAdAlertGestureRecognizerState_ZigRight1 = 0,
    MPAdAlertGestureRecognizerState_ZagLeft2 = 1,
    MPAdAlertGestureRecognizerState_Recognized = 2,
};

inline constexpr float kMPAdAlertMaxZigZagDistance = 100.0f;
inline constexpr float kMPAdAlertMaxVerticalDrift = 50.0f;

class MPAdAlertGestureRecognizer : public foundation::GestureRecognizer, public MPRuntimeObject
{
public:
    int numZigZagsForRecognition = 4;

    float minTrackedDistanceForZigZag() const { return m_MinTrackedDistanceForZigZag; }
    // Keeps at most 100 points.
    void setMinTrackedDistanceForZigZag(float distance);

    int currentAlertGestureState() const { return m_State; }
    int curNumZigZags() const { return m_CurNumZigZags; }
    bool thresholdReached() const { return m_ThresholdReached; }

    void TouchesBegan(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesMoved(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesEnded(const std::vector<foundation::Touch*>& touches,
                      const foundation::TouchEvent& event) override;
    void TouchesCancelled(const std::vector<foundation::Touch*>& touches,
                          const foundation::TouchEvent& event) override;
    void Reset() override { resetToInitialState(); }

private:
    void resetToInitialState();
    bool isInsideBand(foundation::Point location) const;
    void zigRight(foundation::Point location, foundation::Point previous);
    void zagLeft(foundation::Point location, foundation::Point previous);

    float m_MinTrackedDistanceForZigZag = kMPAdAlertMaxZigZagDistance;
    bool m_ThresholdReached = false;
    int m_State = MPAdAlertGestureRecognizerState_ZigRight1;
    int m_CurNumZigZags = 0;
    foundation::Point m_InflectionPoint;
    foundation::Point m_StartingPoint;
};
} // namespace adnexa
