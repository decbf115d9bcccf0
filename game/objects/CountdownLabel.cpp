/*
 * Update compares the UTC clock's second with the last one handled and rewrites the label when
 * they differ. A new end time therefore shows at the next change of second, not at once.
 */
#include "game/objects/CountdownLabel.h"

#include "game/common/EnginePresence.h"
#include "game/objects/CountdownText.h"
#include "scriptapi/GameObject.h"

namespace Game
{
BRISOL_REGISTER(CountdownLabel, "Bilm", "Game")
void CountdownLabel::Bind(brisol::ClassBuilder<CountdownLabel>& c)
{
    c.Field("label", &CountdownLabel::label, brisol::kFieldPrivate);
    c.Method<&CountdownLabel::Awake>("Awake");
    c.Method<&CountdownLabel::Update>("Update");
    c.Method<&CountdownLabel::SetEndTime>("SetEndTime");
}

void CountdownLabel::Awake()
{
    label = get_gameObject()->GetComponent<Toolkit::UITextLabel>();
}

void CountdownLabel::Update()
{
    const brisol::DateTime now = brisol::DateTime::get_UtcNow();
    // LastSecond starts at -1, which no clock second equals, so the first Update always writes.
    if (now.get_Second() == LastSecond)
        return;
    if (IsPresent(label))
    {
        const std::string text = FormatRemaining(EndTime.Subtract(now));
        label->set_text(brisol::NewStringFromUTF8(text.data(), text.size()));
    }
    // The second shown, not a second read of the clock that may have moved on.
    LastSecond = now.get_Second();
}
} // namespace Game
