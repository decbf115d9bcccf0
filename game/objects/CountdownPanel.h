#pragma once

// CountdownPanel: the head of a list screen. When the list's stored section
// starts with a timed entry, it makes room for a strip above the list that
// names the entry, says how many there are and counts the time left down
// once a second on the UTC clock; when that time runs out the shown list
// screen is refreshed, once. Otherwise the list has the whole height.

#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class CountdownEntry;

class CountdownExpiredHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(CountdownExpiredHandler, brisol::MulticastDelegate)
};

class CountdownPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CountdownPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kPlainListY = 0.0f;
    static constexpr float kPlainClipHeight = 681.0f;
    static constexpr float kTimedListY = -37.0f;
    static constexpr float kTimedClipHeight = 607.0f;
    static constexpr char kTitleChild[] = "Title";
    static constexpr char kTimeChild[] = "Time";
    static constexpr char kCaptionChild[] = "Caption";
    // The caption for an entry of one item, and of several; "{0}" is the count.
    static constexpr char kOneItemKey[] = "ui.countdown.oneItem";
    static constexpr char kItemsKey[] = "ui.countdown.items";
    // The title of an entry that brings none.
    static constexpr char kTitleKey[] = "ui.countdown.title";

    void Setup(brisol::Ref<Toolkit::UIPanel> clipPanel, brisol::Ref<OrvexEngine::GameObject> list,
               int32_t section, brisol::Ref<OrvexEngine::GameObject> strip);
    void Tick();
    void OnExpired();
    // Whether a section gets the strip: its first entry counts one or more
    // of at least one item.
    static bool IsTimed(const brisol::Ref<brisol::List<brisol::Ref<CountdownEntry>>>& section);

    void add_Expired(brisol::Ref<CountdownExpiredHandler> handler) { Expired.Add(handler); }
    void remove_Expired(brisol::Ref<CountdownExpiredHandler> handler) { Expired.Remove(handler); }

    brisol::DateTime EndTime{};
    brisol::Event<CountdownExpiredHandler> Expired;

private:
    static void Place(const brisol::Ref<Toolkit::UIPanel>& clipPanel,
                      const brisol::Ref<OrvexEngine::GameObject>& list, float y, float clipHeight);
    brisol::Ref<Toolkit::UITextLabel> StripLabel(const char* child) const;
    void ShowRemaining();

    // The strip the last timed set-up filled; its time label is rewritten each tick.
    brisol::Ref<OrvexEngine::GameObject> m_Strip;
    brisol::Ref<CountdownExpiredHandler> m_OwnHandler;
};
} // namespace Game
