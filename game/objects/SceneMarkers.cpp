/*
 * Registers six marker components with the script runtime and binds the methods of those that
 * answer messages or queries. The markers keep no state here and do not call one another.
 */
#include "game/objects/SceneMarkers.h"

namespace Game
{
// This class and the two after it bind no members, so the runtime knows them as types alone.
BRISOL_REGISTER(DecorMarker, "Bilm", "Game")
void DecorMarker::Bind(brisol::ClassBuilder<DecorMarker>&) {}

BRISOL_REGISTER(AnchorMarker, "Bilm", "Game")
void AnchorMarker::Bind(brisol::ClassBuilder<AnchorMarker>&) {}

BRISOL_REGISTER(AuthorNoteMarker, "Bilm", "Game")
void AuthorNoteMarker::Bind(brisol::ClassBuilder<AuthorNoteMarker>&) {}

BRISOL_REGISTER(IdleMarker, "Bilm", "Game")
void IdleMarker::Bind(brisol::ClassBuilder<IdleMarker>& c)
{
    // Bound by name, so a sender asking for Start or Update finds a method.
    c.Method<&IdleMarker::Start>("Start");
    c.Method<&IdleMarker::Update>("Update");
}

BRISOL_REGISTER(IdleToggleMarker, "Bilm", "Game")
void IdleToggleMarker::Bind(brisol::ClassBuilder<IdleToggleMarker>& c)
{
    c.Method<&IdleToggleMarker::OnEnable>("OnEnable");
    c.Method<&IdleToggleMarker::OnDisable>("OnDisable");
}

BRISOL_REGISTER(EmptyTextMarker, "Bilm", "Game")
void EmptyTextMarker::Bind(brisol::ClassBuilder<EmptyTextMarker>& c)
{
    c.Method<&EmptyTextMarker::GetText>("GetText");
    c.Method<&EmptyTextMarker::GetKey>("GetKey");
}

brisol::Ref<brisol::String> EmptyTextMarker::GetText()
{
    return brisol::NewStringFromUTF8("");
}

brisol::Ref<brisol::String> EmptyTextMarker::GetKey()
{
    return brisol::NewStringFromUTF8("");
}
} // namespace Game
