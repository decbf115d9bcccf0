/*
 * Places its object once, taking the depth from the first UI root. Update does the work and the
 * pending flag is its only state: set by ctor, it stays set until a placement succeeds.
 */
#include "game/gameplay/UiDepthPlacer.h"

#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UIRoot.h"

namespace Game
{
BRISOL_REGISTER(UiDepthPlacer, "Bilm", "Game")
void UiDepthPlacer::Bind(brisol::ClassBuilder<UiDepthPlacer>& c)
{
    c.Field("pending", &UiDepthPlacer::pending, brisol::kFieldPrivate);
    c.Method<&UiDepthPlacer::Start>("Start");
    c.Method<&UiDepthPlacer::Update>("Update");
}

void UiDepthPlacer::Update()
{
    if (!pending)
        return;
    const brisol::Ref<Toolkit::UIRoot::RootList> roots = Toolkit::UIRoot::get_roots();
    // Leaving here keeps pending set, so the next Update tries again.
    if (roots.IsNull() || roots->get_Count() == 0)
        return;
    const brisol::Ref<Toolkit::UIRoot> root = roots->get_Item(0);
    if (root.IsNull())
        return;
    // A fixedHeight of 720 gives local z 719; x and y become 0.
    get_transform()->set_localPosition(
        OrvexEngine::Vector3(0.0f, 0.0f, static_cast<float>(root->fixedHeight) - 1.0f));
    pending = false;
}
} // namespace Game
