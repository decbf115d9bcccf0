/*
 * Picks the texture atlases that fit the device and sets them as replacements on the three
 * reference atlases. ChooseAtlases turns the screen height and device tier into an index into
 * three parallel name lists, then looks for a complete set in the cached bundle or the built-in
 * resources, and failing that in a fallback folder and the lower tiers. A missing set leaves its
 * names and a flag in AtlasPackDownloader's static fields, which RunAtlasStep reads when it
 * decides on the download offer. AtlasFamily reads the atlasTier recorded here, so its answer is
 * meaningful only after a choice.
 */
#include "game/data/BundleManager.h"
#include "game/gameplay/RunController.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Screen.h"
#include "toolkit/UIRoot.h"

#include <array>
#include <climits>
#include <string>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;

constexpr char kAtlasFallbackPrefix[] = "ui/atlas-fallback/";
constexpr std::array<const char*, 3> kAtlasFamilies = {"_sd", "_hd", "_xhd"};
constexpr int32_t kTopDeviceTier = 7;
constexpr int32_t kTopAtlasTier = 4;
constexpr int32_t kLowQualityAtlasTier = 2;
constexpr int32_t kTallScreenHeight = 1136;

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

// An index outside the list, below zero included, gives null, so AtlasFamily may ask with whatever
// atlasTier holds.
Ref<brisol::String> Entry(const Ref<UIManager::NameList>& names, int32_t index)
{
    return names && index >= 0 && index < names->get_Count() ? names->get_Item(index) : nullptr;
}

bool HasEntry(const Ref<UIManager::NameList>& names, int32_t index)
{
    return names && names->get_Count() > index;
}

struct AtlasSet
{
    Ref<GameObject> atlas1, atlas2, atlas3;
    bool Complete() const { return atlas1 && atlas2 && atlas3; }
};

Ref<GameObject> FromResources(const std::string& path)
{
    return path.empty() ? nullptr : PrefabResources::Load(path);
}

AtlasSet LoadFromResources(const std::string& prefix, const Ref<brisol::String>& n1,
                           const Ref<brisol::String>& n2, const Ref<brisol::String>& n3)
{
    // A null name must give null here: joined to a prefix it would become the bare folder path,
    // which FromResources does not reject as empty.
    const auto load = [&prefix](const Ref<brisol::String>& name)
    { return name.IsNull() ? nullptr : FromResources(prefix + Utf8(name)); };
    return {load(n1), load(n2), load(n3)};
}

// The first name alone decides where all three atlases come from. The bound -INT_MAX is so low
// that no ordinary version number falls below it.
bool AtlasBundleCached(const Ref<brisol::String>& firstName)
{
    if (Utf8(firstName).find(AtlasPackDownloader::kBundleName) == std::string::npos)
        return false;
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    const Ref<CachedVersionTable> versions = bundles ? bundles->get_versionTable() : nullptr;
    return versions &&
           versions->HasAtLeast(brisol::NewStringFromUTF8(AtlasPackDownloader::kBundleName), -INT_MAX);
}

// The text after the last directory separator.
Ref<brisol::String> FilePart(const Ref<brisol::String>& name)
{
    const std::string text = Utf8(name);
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is kept;
    // "ui/main_hd" becomes "main_hd".
    return brisol::NewStringFromUTF8(text.substr(text.find_last_of('/') + 1).c_str());
}

int32_t ControllerDeviceTier()
{
    const Ref<GameController> controller = GameController::get_Instance();
    // 0 stands for no live controller. It is not the top tier, so the screen height then decides.
    return PrefabResources::Alive(Ref<brisol::Object>(controller.Get())) ? controller->GetDeviceTier() : 0;
}
} // namespace

int32_t UIManager::ScreenClass()
{
    if (IsSmallScreen())
        return 0;
    const int32_t height = OrvexEngine::Screen::get_height();
    switch (height)
    {
    case 480:
        return 0;
    case 960:
        return 1;
    case 1024:
        return 2;
    case 1136:
        return 3;
    case 2048:
        return 4;
    default:
        // Heights that are not listed go to a neighbouring class: 640 gives 1, 1334 gives 3 and
        // 2208 gives 4.
        if (height > 2048)
            return 4;
        return height < 1136 ? 1 : 3;
    }
}

void UIManager::ChooseAtlases()
{
    if (!PrefabResources::Alive(Ref<brisol::Object>(referenceAtlas1.Get())))
        return;
    const int32_t screenClass = ScreenClass();
    const int32_t deviceTier = ControllerDeviceTier();
    fallbackAtlases = deviceTier == kTopDeviceTier || screenClass == 3 || screenClass == 4;
    int32_t tier = deviceTier == kTopDeviceTier ? kTopAtlasTier : screenClass;
    // A screen 2048 high has class 4, but a quality override of 0 drops it to tier 2. Classes 0 to
    // 2 keep their tier unless the device tier is the top one.
    if (GameController::get_QualityOverride() == 0 && fallbackAtlases)
        tier = kLowQualityAtlasTier;
    atlasTier = tier;
    // All three lists must hold the tier: entry n is read from each.
    if (!HasEntry(atlasNames1, tier) || !HasEntry(atlasNames2, tier) || !HasEntry(atlasNames3, tier))
        return;
    const Ref<brisol::String> n1 = Entry(atlasNames1, tier);
    const Ref<brisol::String> n2 = Entry(atlasNames2, tier);
    const Ref<brisol::String> n3 = Entry(atlasNames3, tier);
    AtlasSet wanted;
    if (!n1.IsNull() && AtlasBundleCached(n1))
    {
        const auto load = [](const Ref<brisol::String>& name)
        { return name.IsNull() ? nullptr : BundleManager::LoadGameObject(name); };
        wanted = {load(n1), load(n2), load(n3)};
    }
    else
    {
        wanted = LoadFromResources("", n1, n2, n3);
    }
    // One missing atlas rejects the whole set, so the three references are not left on different
    // tiers.
    if (wanted.Complete())
    {
        ApplyAtlases(wanted.atlas1, wanted.atlas2, wanted.atlas3, tier);
        fallbackAtlases = false;
        return;
    }
    fallbackAtlases = true;
    AtlasPackDownloader::wantedAtlas1 = FilePart(n1);
    AtlasPackDownloader::wantedAtlas2 = FilePart(n2);
    AtlasPackDownloader::wantedAtlas3 = FilePart(n3);
    AtlasPackDownloader::packNeeded = true;
    const AtlasSet prefixed = LoadFromResources(kAtlasFallbackPrefix, n1, n2, n3);
    if (prefixed.Complete())
    {
        ApplyAtlases(prefixed.atlas1, prefixed.atlas2, prefixed.atlas3, tier - 1);
        AtlasPackDownloader::packNeeded = false;
    }
    // From tier 2 this tries 1, then 0, and stops at the first complete set. packNeeded is left as
    // it is, so finding a lower set does not cancel the download offer.
    for (int32_t lower = tier - 1; lower >= 0; --lower)
    {
        const AtlasSet set = LoadFromResources("", Entry(atlasNames1, lower), Entry(atlasNames2, lower),
                                               Entry(atlasNames3, lower));
        if (set.Complete())
        {
            ApplyAtlases(set.atlas1, set.atlas2, set.atlas3, lower);
            return;
        }
    }
}

void UIManager::ApplyAtlases(Ref<GameObject> atlas1, Ref<GameObject> atlas2, Ref<GameObject> atlas3,
                             int32_t tier)
{
    const auto apply = [](const Ref<Toolkit::UIAtlas>& reference, const Ref<GameObject>& atlas)
    {
        // A missing atlas is skipped, which leaves that reference's replacement as it was.
        if (PrefabResources::Alive(Ref<brisol::Object>(reference.Get())) && atlas)
            reference->set_replacement(atlas->GetComponent<Toolkit::UIAtlas>());
    };
    apply(referenceAtlas1, atlas1);
    apply(referenceAtlas2, atlas2);
    apply(referenceAtlas3, atlas3);
    if (tier != NoTier())
        atlasTier = tier;
}

// Device tiers 1 and 2 count as small whatever their height, so ScreenClass answers 0 for them as
// well.
bool UIManager::IsSmallScreen()
{
    if (OrvexEngine::Screen::get_height() <= 480)
        return true;
    const Ref<GameController> controller = GameController::get_Instance();
    if (!PrefabResources::Alive(Ref<brisol::Object>(controller.Get())))
        return false;
    const int32_t tier = controller->GetDeviceTier();
    return tier == 1 || tier == 2;
}

int32_t UIManager::AtlasFamily()
{
    const std::string name = Utf8(Entry(atlasNames1, atlasTier));
    // The markers cannot be confused, since "_xhd" does not contain "_hd". The result is the
    // position plus one: "main_hd" gives 2, and 0 means that no marker was found.
    for (size_t family = 0; family < kAtlasFamilies.size(); ++family)
    {
        if (name.find(kAtlasFamilies[family]) != std::string::npos)
            return static_cast<int32_t>(family + 1);
    }
    return 0;
}

void UIManager::FitRootsToTallScreen()
{
    const int32_t height = OrvexEngine::Screen::get_height();
    if (height != kTallScreenHeight)
        return;
    const Ref<Toolkit::UIRoot::RootList> roots = Toolkit::UIRoot::get_roots();
    if (!roots)
        return;
    for (int32_t i = 0; i < roots->get_Count(); ++i)
    {
        if (const Ref<Toolkit::UIRoot> root = roots->get_Item(i))
            root->fixedHeight = height;
    }
}
} // namespace Game
