#pragma once

#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"

#include "platform/foundation/ViewTree.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// A 640 x 960 pixel screen behind a 320 x 480 point view, and fingers that
// report themselves the way the platform does: every event names the fingers
// that changed and every finger still down.
class TouchInjector
{
public:
    TouchInjector()
    {
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(640, 960, 1);
        InitTouches();
    }
    ~TouchInjector()
    {
        ShutdownTouches();
        ReleaseScreenManager();
    }

    PlatformTouch& Finger(float x, float y, foundation::View* on = nullptr)
    {
        PlatformTouch& finger = m_Fingers.emplace_back();
        finger.view = on != nullptr ? on : &view;
        finger.location = finger.previousLocation = foundation::Point{x, y};
        finger.phase = kTouchBegan;
        finger.timestamp = m_Time;
        return finger;
    }

    // Moves the finger and gives it the phase of its next event.
    void Move(PlatformTouch& finger, float x, float y, int32_t phase = kTouchMoved)
    {
        finger.previousLocation = finger.location;
        finger.location = foundation::Point{x, y};
        finger.phase = phase;
        finger.timestamp = m_Time;
    }

    // One event: the changed fingers, and as all fingers those still down
    // (the changed ones included).
    void Send(std::vector<PlatformTouch*> changed)
    {
        for (PlatformTouch* finger : changed)
            if (finger->phase == kTouchBegan)
                m_Down.push_back(finger);
        std::vector<const PlatformTouch*> changedList(changed.begin(), changed.end());
        std::vector<const PlatformTouch*> all(m_Down.begin(), m_Down.end());
        RecordTouchEvents(changedList.data(), changedList.size(), all.data(), all.size());
        for (PlatformTouch* finger : changed)
            if (finger->phase == kTouchEnded || finger->phase == kTouchCanceled)
                std::erase(m_Down, finger);
    }

    // Forgets a finger without an end event, as a lost event would.
    void Lose(PlatformTouch& finger) { std::erase(m_Down, &finger); }

    void Frame(double seconds = 1.0 / 60.0)
    {
        UpdateTouchesPerFrame();
        m_Time += seconds;
    }

    std::vector<Touch> Published()
    {
        std::vector<Touch> touches(GetTouchCount());
        for (uint32_t i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        return touches;
    }

    foundation::View view{foundation::Rect{0, 0, 320, 480}};

private:
    std::deque<PlatformTouch> m_Fingers;
    std::vector<PlatformTouch*> m_Down;
    double m_Time = 10.0;
};
