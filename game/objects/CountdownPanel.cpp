/*
 * Setup reads the stored section, lays out the list with or without the strip, and for a timed
 * section fills the labels and schedules Tick. Tick rewrites the time, raises Expired once the end
 * has passed and schedules itself again. OnExpired, attached by Setup, refreshes whichever list
 * screen is showing. EndTime and m_Strip carry the state from Setup to the later ticks.
 */
#include "game/objects/CountdownPanel.h"

#include "game/common/EnginePresence.h"
#include "game/data/LocalizationService.h"
#include "game/objects/CountdownSections.h"
#include "game/objects/CountdownText.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Transform.h"
#include "toolkit/UILocalize.h"

namespace Game
{
namespace
{
// Must match the name registered in Bind, because the tick is scheduled and cancelled by name.
constexpr char kTickMethod[] = "Tick";

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

// A translation with a broken placeholder shows as it is written: the
// format error would otherwise leave the screen setting the panel up.
Ref<brisol::String> Caption(const Ref<brisol::String>& format, int32_t count)
{
    const Ref<brisol::Object> argument = brisol::Box(count);
    try
    {
        return brisol::FormatComposite(format.Get(), &argument, 1);
    }
    catch (const brisol::ScriptException&)
    {
        return format;
    }
}

template <typename T>
bool Shown(const Ref<T>& screen)
{
    return IsPresent(screen) && screen->get_gameObject()->get_active();
}
} // namespace

BRISOL_REGISTER(CountdownExpiredHandler, "Bilm", "Game")
void CountdownExpiredHandler::Bind(brisol::ClassBuilder<CountdownExpiredHandler>&) {}

BRISOL_REGISTER(CountdownPanel, "Bilm", "Game")
void CountdownPanel::Bind(brisol::ClassBuilder<CountdownPanel>& c)
{
    c.Field("Expired", &CountdownPanel::Expired, brisol::kFieldPrivate);
    c.Field("strip", &CountdownPanel::m_Strip, brisol::kFieldPrivate);
    c.Method<&CountdownPanel::Setup>("Setup");
    c.Method<&CountdownPanel::Tick>("Tick");
    c.Method<&CountdownPanel::OnExpired>("OnExpired");
    c.Method<&CountdownPanel::add_Expired>("add_Expired");
    c.Method<&CountdownPanel::remove_Expired>("remove_Expired");
}

void CountdownPanel::Setup(Ref<Toolkit::UIPanel> clipPanel, Ref<OrvexEngine::GameObject> list, int32_t section,
                           Ref<OrvexEngine::GameObject> strip)
{
    // Drops a tick still pending from an earlier set-up, so that repeated set-ups do not leave
    // several chains of ticks running.
    CancelInvoke(Text(kTickMethod));
    const Ref<CountdownSections::Section> entries = CountdownSections::Stored(section);
    if (!IsTimed(entries))
    {
        // The two layouts go in pairs: the timed one moves the list down by 37 and takes 681 - 607
        // = 74 off the clip height.
        Place(clipPanel, list, kPlainListY, kPlainClipHeight);
        if (IsPresent(strip))
            strip->SetActive(false);
        // Forgets the strip, so that StripLabel finds nothing to write to for a plain list.
        m_Strip = nullptr;
        return;
    }
    // IsTimed has already made sure that this entry and its item list exist, so neither is tested
    // again here.
    const Ref<CountdownEntry> first = entries->get_Item(0);
    Place(clipPanel, list, kTimedListY, kTimedClipHeight);
    m_Strip = IsPresent(strip) ? strip : nullptr;
    if (m_Strip)
        m_Strip->SetActive(true);
    for (const char* child : {kTitleChild, kTimeChild, kCaptionChild})
    {
        if (const Ref<Toolkit::UITextLabel> label = StripLabel(child))
            label->set_enabled(true);
    }
    if (const Ref<Toolkit::UITextLabel> caption = StripLabel(kCaptionChild))
    {
        // The wording follows the number of distinct items while the figure shown is Count: one
        // item with a Count of 5 uses the one-item text with 5 in it.
        const char* key = first->Items->get_Count() == 1 ? kOneItemKey : kItemsKey;
        const Ref<brisol::String> format = LocalizationService::GetOrCreate()->Get(Text(key));
        caption->set_text(Caption(format, first->Count));
    }
    if (const Ref<Toolkit::UITextLabel> title = StripLabel(kTitleChild))
    {
        // An entry's own title wins; a null or empty one falls back to the localized default.
        if (first->Title && first->Title->GetLength() > 0)
            title->set_text(first->Title);
        else if (const Ref<Toolkit::UILocalize> localize = title->GetComponent<Toolkit::UILocalize>())
            localize->SetKey(Text(kTitleKey));
    }
    // Must be set before the expiry check and ShowRemaining below, which both read it.
    EndTime = first->EndTime;
    // An entry already past its end gets no handler, so opening it asks for no refresh. The
    // HasHandlers test keeps repeated set-ups from attaching OnExpired twice.
    if (EndTime > brisol::DateTime::get_UtcNow() && !Expired.HasHandlers())
        add_Expired(brisol::MakeDelegate<CountdownExpiredHandler, &CountdownPanel::OnExpired>(Ref<CountdownPanel>(this)));
    ShowRemaining();
    Invoke(Text(kTickMethod), 1.0f);
}

// Only the first entry is judged: a Count of 0 there gives a plain list even if the second entry
// is complete. The end time plays no part, so an expired entry still gets the strip.
bool CountdownPanel::IsTimed(const Ref<brisol::List<Ref<CountdownEntry>>>& section)
{
    if (!section || section->get_Count() == 0)
        return false;
    const Ref<CountdownEntry> first = section->get_Item(0);
    return first && first->Count >= 1 && first->Items && first->Items->get_Count() >= 1;
}

void CountdownPanel::Tick()
{
    ShowRemaining();
    // With no handler left attached, later ticks past the end only rewrite the text.
    if (EndTime <= brisol::DateTime::get_UtcNow() && Expired.HasHandlers())
    {
        Expired.Invoke();
        remove_Expired(brisol::MakeDelegate<CountdownExpiredHandler, &CountdownPanel::OnExpired>(Ref<CountdownPanel>(this)));
    }
    // A handler may have set the panel up again (one tick is pending then)
    // or destroyed it.
    if (!IsPresent(Ref<CountdownPanel>(this)))
        return;
    // Cancelling before scheduling leaves a single tick pending even if a handler has just
    // scheduled one through Setup.
    CancelInvoke(Text(kTickMethod));
    Invoke(Text(kTickMethod), 1.0f);
}

void CountdownPanel::OnExpired()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!IsPresent(manager))
        return;
    // At most one screen is refreshed; the content list goes first if both are showing.
    if (Shown(manager->contentListScreen))
        manager->contentListScreen->Refresh();
    else if (Shown(manager->screen6))
        manager->screen6->Refresh();
}

// Changes only the list's y and the clip area's w, writing the other components back as read.
// Either object may be absent.
void CountdownPanel::Place(const Ref<Toolkit::UIPanel>& clipPanel, const Ref<OrvexEngine::GameObject>& list, float y,
                           float clipHeight)
{
    if (IsPresent(list))
    {
        const Ref<OrvexEngine::Transform> transform = list->get_transform();
        OrvexEngine::Vector3 position = transform->get_localPosition();
        position.y = y;
        transform->set_localPosition(position);
    }
    if (IsPresent(clipPanel))
    {
        OrvexEngine::Vector4 area = clipPanel->get_clipArea();
        area.w = clipHeight;
        clipPanel->set_clipArea(area);
    }
}

// Gives null if the strip, the child or its label is absent, so callers need a single test. The
// child is looked up afresh on each call.
Ref<Toolkit::UITextLabel> CountdownPanel::StripLabel(const char* child) const
{
    if (!IsPresent(m_Strip))
        return nullptr;
    const Ref<OrvexEngine::Transform> found = m_Strip->get_transform()->Find(Text(child));
    if (!IsPresent(found))
        return nullptr;
    const Ref<Toolkit::UITextLabel> label = found->GetComponent<Toolkit::UITextLabel>();
    return IsPresent(label) ? label : nullptr;
}

// Past the end the span is negative and goes to FormatRemaining as it is.
void CountdownPanel::ShowRemaining()
{
    const std::string text = FormatRemaining(EndTime.Subtract(brisol::DateTime::get_UtcNow()));
    if (const Ref<Toolkit::UITextLabel> time = StripLabel(kTimeChild))
        time->set_text(Text(text));
}
} // namespace Game
