#include "game/gameplay/NoticeBanner.h"

namespace Game
{

BRISOL_REGISTER(NoticeBanner, "Bilm", "Game")
void NoticeBanner::Bind(brisol::ClassBuilder<NoticeBanner>& c)
{
    c.Field("busy", &NoticeBanner::busy, brisol::kFieldPrivate);
    c.Field("hiddenPosition", &NoticeBanner::hiddenPosition, brisol::kFieldPrivate);
    c.Field("shownPosition", &NoticeBanner::shownPosition, brisol::kFieldPrivate);
    c.Field("ownTransform", &NoticeBanner::ownTransform, brisol::kFieldPrivate);
    c.Field("label", &NoticeBanner::label, brisol::kFieldPrivate);
}

void NoticeBanner::ctor()
{
    hiddenPosition = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
    shownPosition = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
}

} // namespace Game
