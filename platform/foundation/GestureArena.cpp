/*
 * Routes a touch event to the recognisers first and tells the views afterwards which touches they
 * have lost. Deliver offers each beginning touch up the view chain, sorts the changed touches by
 * recogniser and phase, feeds them, then drops finished touches and resets recognisers whose
 * sequence is over. A recogniser that recognises in the middle of this comes back through
 * WithholdFromViews, which marks the touches at once but queues their cancellation while
 * g_Delivering is set. The outermost Deliver empties that queue.
 */
#include "platform/foundation/GestureArena.h"

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace foundation
{
namespace
{
bool g_Delivering = false;
std::vector<Touch*> g_PendingCancels;

bool InPlay(const GestureRecognizer& recognizer)
{
    const GestureRecognizerState state = recognizer.GetState();
    return recognizer.GetView() != nullptr && recognizer.enabled &&
           (state == kGestureStatePossible || state == kGestureStateBegan || state == kGestureStateChanged);
}

void CancelInViews(std::vector<Touch*> touches)
{
    // Grouped by view, in the order the views first appear, as a delivery is.
    std::vector<std::pair<View*, std::vector<Touch*>>> byView;
    for (Touch* touch : touches)
    {
        if (touch->view == nullptr)
            continue;
        auto found = std::find_if(byView.begin(), byView.end(), [touch](const auto& entry) {
            return entry.first == touch->view;
        });
        if (found == byView.end())
            found = byView.insert(byView.end(), {touch->view, {}});
        found->second.push_back(touch);
    }
    for (const auto& [view, viewTouches] : byView)
    {
        TouchEvent event;
        event.changedTouches = viewTouches;
        event.allTouches = viewTouches;
        view->TouchesCancelled(viewTouches, event);
    }
}

void FlushPendingCancels()
{
    std::vector<Touch*> touches;
    // Emptied before the views are told: a view's handler may withhold more touches, which must
    // not grow the list being walked.
    touches.swap(g_PendingCancels);
    if (!touches.empty())
        CancelInViews(std::move(touches));
}

} // namespace

void GestureArena::Offer(Touch& touch)
{
    touch.gestureRecognizers.clear();
    touch.withheldFromView = false;
    for (View* view = touch.view; view != nullptr; view = view->GetSuperview())
    {
        // A copy, since a delegate may add or remove recognisers while it is asked; the view check
        // below drops one removed meanwhile.
        const std::vector<std::shared_ptr<GestureRecognizer>> recognizers = view->GetGestureRecognizers();
        for (const auto& recognizer : recognizers)
        {
            if (!recognizer->enabled || recognizer->GetView() != view)
                continue;
            const std::shared_ptr<GestureRecognizerDelegate> delegate = recognizer->delegate.lock();
            if (delegate && !delegate->GestureRecognizerShouldReceiveTouch(*recognizer, touch))
                continue;
            // The link is kept on both sides, and Deliver feeds a recogniser only while both still
            // hold.
            touch.gestureRecognizers.push_back(recognizer);
            recognizer->m_Touches.push_back(&touch);
        }
    }
}

void GestureArena::WithholdFromViews(const std::vector<Touch*>& touches)
{
    for (Touch* touch : touches)
    {
        // A touch already taken by one recogniser is not cancelled in its view a second time.
        if (touch->withheldFromView)
            continue;
        touch->withheldFromView = true;
        g_PendingCancels.push_back(touch);
    }
    if (!g_Delivering)
        FlushPendingCancels();
}

void GestureArena::Deliver(const TouchEvent& event)
{
    // The order in which a recogniser hears one event: with one finger landing as another lifts,
    // TouchesBegan comes before TouchesEnded.
    static constexpr int32_t kPhases[] = {kTouchPhaseBegan, kTouchPhaseMoved, kTouchPhaseEnded,
                                          kTouchPhaseCancelled};
    struct RecognizerTouches
    {
        std::shared_ptr<GestureRecognizer> recognizer;
        std::vector<Touch*> byPhase[std::size(kPhases)];
    };
    std::vector<RecognizerTouches> deliveries;
    for (Touch* touch : event.changedTouches)
    {
        if (touch == nullptr || touch->view == nullptr)
            continue;
        const int32_t* phase = std::find(std::begin(kPhases), std::end(kPhases), touch->phase);
        if (phase == std::end(kPhases))
            continue;
        // Must precede the loop below, which reads the list that Offer fills.
        if (touch->phase == kTouchPhaseBegan)
            Offer(*touch);
        for (const auto& weak : touch->gestureRecognizers)
        {
            std::shared_ptr<GestureRecognizer> recognizer = weak.lock();
            // Gone, or moved to another view since and no longer tracking it.
            if (!recognizer || std::find(recognizer->m_Touches.begin(), recognizer->m_Touches.end(), touch) ==
                                   recognizer->m_Touches.end())
                continue;
            auto entry = std::find_if(deliveries.begin(), deliveries.end(),
                                      [&](const RecognizerTouches& d) { return d.recognizer == recognizer; });
            if (entry == deliveries.end())
                entry = deliveries.insert(deliveries.end(), {std::move(recognizer), {}});
            entry->byPhase[phase - std::begin(kPhases)].push_back(touch);
        }
    }
    if (deliveries.empty())
        return;

    // A recogniser may be removed from its view, or lose its last other
    // owner, in its own action: the deliveries hold each one, and one no
    // longer in play hears nothing more.
    const bool outer = !g_Delivering;
    // A delivery started from within an action finds this set, and leaves clearing it and the
    // flush to the outer one.
    g_Delivering = true;
    for (const RecognizerTouches& delivery : deliveries)
    {
        GestureRecognizer& recognizer = *delivery.recognizer;
        // Asked again before each phase, so a recogniser that fails on its began touches does not
        // get the ended ones of the same event.
        for (size_t i = 0; i < std::size(kPhases) && InPlay(recognizer); ++i)
        {
            const std::vector<Touch*>& touches = delivery.byPhase[i];
            if (touches.empty())
                continue;
            switch (kPhases[i])
            {
            case kTouchPhaseBegan:
                recognizer.TouchesBegan(touches, event);
                break;
            case kTouchPhaseMoved:
                recognizer.TouchesMoved(touches, event);
                break;
            case kTouchPhaseEnded:
                recognizer.TouchesEnded(touches, event);
                break;
            default:
                recognizer.TouchesCancelled(touches, event);
                break;
            }
        }
    }
    for (const RecognizerTouches& delivery : deliveries)
    {
        GestureRecognizer& recognizer = *delivery.recognizer;
        // Dropped only after every recogniser has run: SetState looks for rivals and touches to
        // withhold in this list, and needs the lifting finger still there.
        std::erase_if(recognizer.m_Touches, [](const Touch* touch) {
            return touch->phase == kTouchPhaseEnded || touch->phase == kTouchPhaseCancelled;
        });
        const GestureRecognizerState state = recognizer.GetState();
        // With two fingers down, a failed recogniser stays failed when the first lifts and is
        // reset when the second does. One still in began or changed keeps its state even without
        // touches.
        if (recognizer.m_Touches.empty() && state != kGestureStateBegan && state != kGestureStateChanged)
        {
            // Written directly, because SetState refuses to leave an end state.
            recognizer.m_State = kGestureStatePossible;
            recognizer.Reset();
        }
    }
    if (outer)
    {
        // Cleared before the flush, so touches withheld by a view's own handler are cancelled
        // immediately instead of waiting in the queue.
        g_Delivering = false;
        FlushPendingCancels();
    }
}
} // namespace foundation
