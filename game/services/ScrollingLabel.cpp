/*
 * Setting the text trims it, fits the limit and the character width to the device language and
 * works out where a pass starts, where it ends and how long it takes. Refresh then either starts
 * the scroll clock or places the label at x 0. Update moves the label for as long as the clock is
 * not negative. Both placements reuse the y and z that Start recorded.
 */
#include "game/services/ScrollingLabel.h"

#include "game/common/LanguageNames.h"
#include "game/data/LocalizationService.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <string>

namespace Game
{
namespace
{
// With the default limit of 40, a wide language scrolls from 23 characters on (40 * 0.55 = 22),
// and a width of 24 becomes 48.
constexpr float kWideLimitFactor = 0.55f;
constexpr float kWideCharFactor = 2.0f;
// How far beyond the text's half width a pass starts and ends.
constexpr float kOffscreenMargin = 300.0f;
} // namespace

BRISOL_REGISTER(ScrollingLabel, "Bilm", "Game")
void ScrollingLabel::Bind(brisol::ClassBuilder<ScrollingLabel>& c)
{
    c.Field("Label", &ScrollingLabel::Label);
    c.Field("BaseMaxChars", &ScrollingLabel::BaseMaxChars);
    c.Field("ScrollSpeed", &ScrollingLabel::ScrollSpeed);
    c.Field("BaseCharWidth", &ScrollingLabel::BaseCharWidth);
    c.Method<&ScrollingLabel::get_Text>("get_Text");
    c.Method<&ScrollingLabel::set_Text>("set_Text");
    c.Method<&ScrollingLabel::Relayout>("Relayout");
}

void ScrollingLabel::ctor()
{
    MaxChars = 40;
    BaseMaxChars = 40;
    StartX = 800.0f;
    EndX = -800.0f;
    // A negative time means that no pass is running; Update does nothing until Refresh sets it to
    // 0.
    ScrollTime = -1.0f;
    ScrollSpeed = 150.0f;
    CharWidth = 24.0f;
    BaseCharWidth = 24.0f;
    Text = brisol::NewStringFromUTF8("");
}

void ScrollingLabel::Start()
{
    const OrvexEngine::Vector3 position = get_transform()->get_localPosition();
    RestY = position.y;
    RestZ = position.z;
}

void ScrollingLabel::set_Text(Ref<brisol::String> value)
{
    if (value.IsNull())
        brisol::RaiseNullReference();
    Text = brisol::Trim(value.Get());
    Refresh();
}

void ScrollingLabel::AdjustForLanguage()
{
    // Starting again from the base values keeps the factors from piling up when the text is set
    // repeatedly.
    MaxChars = BaseMaxChars;
    CharWidth = BaseCharWidth;
    LocalizationService::GetOrCreate();
    const std::string device = LocalizationService::GetDeviceLanguage()->ToUTF8();
    for (const char* wide : kWideGlyphLanguages)
    {
        if (device == wide)
        {
            MaxChars = static_cast<int32_t>(static_cast<float>(MaxChars) * kWideLimitFactor);
            CharWidth *= kWideCharFactor;
        }
    }
}

void ScrollingLabel::Refresh()
{
    AdjustForLanguage();
    if (Label.IsNull())
        brisol::RaiseNullReference();
    Label->set_text(Text);
    // Fifty characters 24 wide give 600 + 300 = 900, so the label travels from 900 to -900, which
    // takes 12 seconds at a speed of 150.
    const float x = CharWidth * static_cast<float>(Text->GetLength()) * 0.5f + kOffscreenMargin;
    StartX = x;
    EndX = -x;
    PassDuration = 2.0f * x / ScrollSpeed;
    if (Text->GetLength() > MaxChars)
        ScrollTime = 0.0f;
    else
        get_transform()->set_localPosition(OrvexEngine::Vector3(0.0f, RestY, RestZ));
}

void ScrollingLabel::Update()
{
    if (ScrollTime < 0.0f)
        return;
    ScrollTime += OrvexEngine::Time::get_deltaTime();
    // The next pass begins at StartX again; the time by which the last one overran is dropped.
    if (ScrollTime >= PassDuration)
        ScrollTime = 0.0f;
    const float x = OrvexEngine::Mathf::Lerp(StartX, EndX, OrvexEngine::Mathf::Clamp01(ScrollTime / PassDuration));
    get_transform()->set_localPosition(OrvexEngine::Vector3(x, RestY, RestZ));
}
} // namespace Game
