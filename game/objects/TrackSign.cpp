/*
 * Shows a message on a trackside board, places the board once the label has had time to update,
 * and hides it after it leaves view. SetText must come before PlaceRoutine's wait ends, because
 * Place derives the board's width from the label's scale. SetText and PassRoutine share a message
 * counter that tells a finished message from a newer one.
 */
#include "game/objects/TrackSign.h"

#include "game/data/LocalizationService.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
constexpr float kLayoutWait = 0.1f;
constexpr float kPassWait = 1.0f;
constexpr int32_t kPassSound = 47;
const OrvexEngine::Vector3 kRise(0.0f, 2.0f, 0.0f);
} // namespace

BRISOL_REGISTER(TrackSign, "Bilm", "Game")
void TrackSign::Bind(brisol::ClassBuilder<TrackSign>& c)
{
    c.Field("Label", &TrackSign::Label);
    c.Field("StyleApplied", &TrackSign::StyleApplied);
    c.Field("Background", &TrackSign::Background);
    c.Method<&TrackSign::SetText>("SetText");
    c.Method<&TrackSign::PlaceRoutine>("PlaceRoutine");
    c.Method<&TrackSign::OnBecameInvisible>("OnBecameInvisible");
    c.Method<&TrackSign::PassRoutine>("PassRoutine");
    c.Method<&TrackSign::OnEnable>("OnEnable");
    c.Method<&TrackSign::ResetStyle>("ResetStyle");
}

float TrackSign::BoardScale(float labelScaleX)
{
    // A label scale of 1000 gives 0.8; a scale of 0 still leaves 0.1.
    return labelScaleX * 0.7f / 1000.0f + 0.1f;
}

void TrackSign::SetText(Ref<brisol::String> text)
{
    ++m_Messages;
    // Language data is fetched once per showing, since OnEnable clears the flag.
    if (!StyleApplied)
    {
        StyleApplied = true;
        const Ref<LocalizationService> localization = LocalizationService::GetOrCreate();
        Label->set_languageDataA(localization->get_languageDataA());
        Label->set_languageDataB(localization->get_languageDataB());
    }
    Label->set_text(text);
}

Ref<brisol::IEnumerator> TrackSign::PlaceRoutine(Vector3 position, Vector3 direction)
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kLayoutWait);
    Place(position, direction);
}

void TrackSign::Place(Vector3 position, Vector3 direction)
{
    const float board = BoardScale(Label->get_transform()->get_localScale().x);
    Background->set_localScale(Vector3(board, 1.0f, 1.0f));
    const Ref<OrvexEngine::Transform> sign = get_transform();
    // Must precede the position, which uses get_right and so depends on the new facing. A board of
    // 0.8 is moved 0.3 against its right axis, one of 0.5 not at all.
    sign->set_forward(direction * -1.0f);
    sign->set_position(position + kRise - sign->get_right() * (board - 0.5f));
}

// A message shown during the wait keeps the sign up for itself.
Ref<brisol::IEnumerator> TrackSign::PassRoutine()
{
    // Taken before the wait, so a SetText during it makes the counts differ and the sign stays
    // active.
    const int32_t passed = m_Messages;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); OrvexEngine::Object::op_Implicit(audio))
        audio->PlaySound(kPassSound, 1.0f, 1.0f);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kPassWait);
    if (m_Messages == passed)
        get_gameObject()->SetActiveRecursively(false);
}
} // namespace Game
