/*
 * Fills one leaderboard row from a player entry and gets the player's picture for it. Setup stores
 * the entry and its list, writes the labels and colours, and then calls LoadPicture, which
 * OnEnable also calls for a row that already has both. LoadPicture takes the picture from the
 * leaderboard screen's cache or starts Download, which hands the new texture to that cache and to
 * ShowTexture. The request field marks a download in progress: it blocks a second one, and
 * CancelPicture clears it.
 */
#include "game/screens/PlayerEntryView.h"

#include "game/data/GameConfig.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/FriendPictureService.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Regex.h"
#include "toolkit/UITools.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Color;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

void Enable(const Ref<OrvexEngine::Behaviour>& behaviour, bool enabled)
{
    if (Alive(Ref<brisol::Object>(behaviour.Get())))
        behaviour->set_enabled(enabled);
}

// Null when the manager or the screen is gone. Callers then do without the picture cache, and the
// download itself still works.
Ref<LeaderboardScreen> Screen()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->screen11.Get())) ? manager->screen11 : nullptr;
}
} // namespace

BRISOL_REGISTER(PlayerEntryView, "Bilm", "Game")
void PlayerEntryView::Bind(brisol::ClassBuilder<PlayerEntryView>& c)
{
    c.Field("owner", &PlayerEntryView::owner, brisol::kFieldPrivate);
    c.Field("entry", &PlayerEntryView::entry, brisol::kFieldPrivate);
    c.Field("rankLabel", &PlayerEntryView::rankLabel);
    c.Field("nameLabel", &PlayerEntryView::nameLabel);
    c.Field("scoreLabel", &PlayerEntryView::scoreLabel);
    c.Field("picture", &PlayerEntryView::picture);
    c.Field("indicatorA", &PlayerEntryView::indicatorA);
    c.Field("indicatorB", &PlayerEntryView::indicatorB);
    c.Field("stripes", &PlayerEntryView::stripes);
    c.Field("colours", &PlayerEntryView::colours);
    c.Field("request", &PlayerEntryView::request, brisol::kFieldPrivate);
    c.Field("pictureMaterial", &PlayerEntryView::pictureMaterial, brisol::kFieldPrivate);
    c.Method<&PlayerEntryView::OnEnable>("OnEnable");
    c.Method<&PlayerEntryView::OnDestroy>("OnDestroy");
    c.Method<&PlayerEntryView::HideIndicators>("HideIndicators");
    c.Method<&PlayerEntryView::ShowIndicator>("ShowIndicator");
    c.Method<&PlayerEntryView::CancelPicture>("CancelPicture");
}

// Indexes 0 and 1 are the two alternating row colours, and the player's own row has its own index.
// Setup picks among these, so the array has to keep this order.
void PlayerEntryView::ctor()
{
    stripes = brisol::New<BehaviourList>();
    colours = brisol::NewArray(brisol::ClassOf<Color>(), kColourCount);
    colours->At<Color>(0) = Color(1.0f, 1.0f, 1.0f, 1.0f);
    colours->At<Color>(1) = Color(0.86f, 0.9f, 1.0f, 1.0f);
    colours->At<Color>(kColourOfPlayer) = Color(1.0f, 0.84f, 0.3f, 1.0f);
}

// The logger is built on first use and shared by all rows.
GameLogger& PlayerEntryView::Logger()
{
    static GameLogger logger("PlayerEntryView");
    return logger;
}

bool PlayerEntryView::ShowsBoardA() const
{
    // Board 1 selects the A score and rank; any other board, or no owner, selects the B pair.
    return owner && owner->board == 1;
}

// The array is a bound field and may be absent or shorter than expected, so an index outside it
// gives white.
Color PlayerEntryView::Colour(int32_t index) const
{
    if (colours.IsNull() || index < 0 || static_cast<size_t>(index) >= colours->GetLength())
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    return colours->At<Color>(static_cast<size_t>(index));
}

void PlayerEntryView::Setup(Ref<PlayerEntry> newEntry, Ref<LeaderboardList> newOwner, bool fill, bool noStripes)
{
    owner = std::move(newOwner);
    entry = std::move(newEntry);
    // With fill off, the entry and owner are still stored, which is enough for OnEnable to load
    // the picture later.
    if (entry.IsNull() || !Alive(Ref<brisol::Object>(owner.Get())) || !fill)
        return;
    const bool boardA = ShowsBoardA();
    const int32_t score = boardA ? entry->scoreA : entry->scoreB;
    const int32_t rank = boardA ? entry->rankA : entry->rankB;
    if (Alive(Ref<brisol::Object>(nameLabel.Get())))
        nameLabel->set_text(entry->name.IsNull() ? brisol::NewStringFromUTF8("") : entry->name);
    if (Alive(Ref<brisol::Object>(rankLabel.Get())))
        rankLabel->set_text(brisol::NewStringFromUTF8((std::to_string(rank) + kRankSuffix).c_str()));
    if (Alive(Ref<brisol::Object>(scoreLabel.Get())))
        scoreLabel->set_text(brisol::NewStringFromUTF8(std::to_string(score).c_str()));
    // Even ranks are striped: rank 4 is, rank 5 is not, and noStripes turns the stripes off for
    // both.
    const bool striped = rank % 2 == 0 && !noStripes;
    for (int32_t index = 0; index < stripes->get_Count(); ++index)
        Enable(stripes->get_Item(index), striped);
    // Negative ranks never come from a ranking, but keep the index in range.
    const Color colour = Colour(entry->isPlayer ? kColourOfPlayer : (rank % 2 + 2) % 2);
    for (const Ref<Toolkit::UITextLabel>& label : {rankLabel, nameLabel, scoreLabel})
    {
        if (Alive(Ref<brisol::Object>(label.Get())))
            label->set_color(colour);
    }
    LoadPicture();
}

void PlayerEntryView::SetVisible(bool visible)
{
    for (const Ref<Toolkit::UITextLabel>& label : {rankLabel, nameLabel, scoreLabel})
        Enable(label, visible);
    Enable(picture, visible);
    for (int32_t index = 0; index < stripes->get_Count(); ++index)
        Enable(stripes->get_Item(index), visible);
    // The indicators go off with the row but do not return with it; ShowIndicator has to be called
    // again.
    if (!visible)
        HideIndicators();
}

void PlayerEntryView::HideIndicators()
{
    Enable(indicatorA, false);
    Enable(indicatorB, false);
}

// Exactly one of the two is meant to be on: true picks A and false picks B. HideIndicators is the
// way to have neither.
void PlayerEntryView::ShowIndicator(bool flag)
{
    Enable(indicatorA, flag);
    Enable(indicatorB, !flag);
}

void PlayerEntryView::DisposeRequest()
{
    if (request.IsNull())
        return;
    // The local reference keeps the request alive for Dispose, while the field is cleared first so
    // that nobody finds a disposed request in it.
    const Ref<OrvexEngine::WWW> finished = std::move(request);
    request = nullptr;
    finished->Dispose();
}

void PlayerEntryView::CancelPicture()
{
    if (request.IsNull())
        return;
    // The download's coroutine waits on the request: it goes with it.
    StopAllCoroutines();
    DisposeRequest();
}

void PlayerEntryView::OnEnable()
{
    if (entry && Alive(Ref<brisol::Object>(owner.Get())))
        LoadPicture();
}

// The download is stopped before the material goes, so it cannot resume and draw into a destroyed
// row. The material is this row's own copy, made in ShowTexture, and is destroyed here with it.
void PlayerEntryView::OnDestroy()
{
    CancelPicture();
    if (pictureMaterial)
        Toolkit::UITools::Destroy(pictureMaterial);
    pictureMaterial = nullptr;
}

// One matching pattern is enough, and case is ignored. If no pattern is configured, no address is
// accepted and no picture is loaded.
bool PlayerEntryView::IsAllowedAddress(const std::string& address)
{
    for (const char* key : kPatternKeys)
    {
        const std::string pattern = GameConfig::GetString(key, "");
        if (pattern.empty())
            continue;
        try
        {
            const auto regex = brisol::New<brisol::Regex>(brisol::NewStringFromUTF8(pattern.c_str()),
                                                          brisol::RegexOptions::IgnoreCase);
            if (regex->IsMatch(brisol::NewStringFromUTF8(address.c_str())))
                return true;
        }
        catch (const brisol::ScriptException& raised)
        {
            // A pattern that does not compile is logged under its key and skipped, so the
            // remaining patterns still get their turn.
            Logger().Warning("The picture address pattern " + std::string(key) + " is no pattern: " +
                             raised.GetException()->GetMessageUTF8());
        }
    }
    return false;
}

// Each condition that fails leaves the row without a new picture and raises no error. The address
// is checked before the cache is consulted, so a cached picture also needs an accepted address.
void PlayerEntryView::LoadPicture()
{
    if (entry.IsNull() || !FriendPictureService::IsSignedIn() || !FriendPictureService::ArePicturesReady())
        return;
    const std::string id = Utf8(entry->pictureId);
    if (id.empty())
        return;
    const std::string address = FriendPictureService::GetPictureUrl(id);
    if (address.empty() || !IsAllowedAddress(address))
        return;
    const Ref<LeaderboardScreen> screen = Screen();
    if (screen)
    {
        if (const Ref<OrvexEngine::Texture> cached = screen->GetPicture(entry->pictureId))
        {
            ShowTexture(cached);
            return;
        }
    }
    // A row shown again while its download runs keeps that one.
    if (request)
        return;
    StartCoroutine(Download(brisol::NewStringFromUTF8(address.c_str())));
}

// The address is taken by value because the coroutine outlives the call that started it.
Ref<brisol::IEnumerator> PlayerEntryView::Download(Ref<brisol::String> address)
{
    request = brisol::New<OrvexEngine::WWW>(std::move(address));
    // The field is tested again after each wait, since CancelPicture can clear it between two
    // frames. The loop then ends and the check below leaves without touching the request.
    while (request && !request->get_isDone())
        co_yield nullptr;
    if (request.IsNull())
        co_return;
    const Ref<brisol::String> error = request->get_error();
    std::string outcome;
    // Both a null and an empty error text count as success.
    if (!error.IsNull() && error->GetLength() > 0)
        outcome = "failed: " + error->ToUTF8();
    else
    {
        const Ref<OrvexEngine::Texture2D> texture = brisol::New<OrvexEngine::Texture2D>(
            kPictureSize, kPictureSize, static_cast<OrvexEngine::TextureFormat>(kPictureFormat), false);
        request->LoadImageIntoTexture(texture);
        // Cached by picture id so that later rows can show it without another download; without a
        // screen the texture is used by this row alone.
        if (const Ref<LeaderboardScreen> screen = Screen())
            screen->PutPicture(entry->pictureId, texture);
        ShowTexture(texture);
        outcome = "finished";
    }
    Logger().Warning("The picture download of " + Utf8(get_gameObject()->get_name()) + " " + outcome);
    // Disposed last, after the error and the image have been read. This also clears the field,
    // which lets LoadPicture start a new download.
    DisposeRequest();
}

void PlayerEntryView::ShowTexture(const Ref<OrvexEngine::Texture>& texture)
{
    if (!Alive(Ref<brisol::Object>(picture.Get())))
        return;
    // The material is copied once and then reused, so setting this row's texture does not alter a
    // material other widgets may share. If the picture has no material yet, one is made from its
    // shader. Later pictures only replace the texture.
    if (!pictureMaterial)
    {
        const Ref<OrvexEngine::Material> current = picture->get_material();
        pictureMaterial = current ? brisol::New<OrvexEngine::Material>(current)
                                  : brisol::New<OrvexEngine::Material>(picture->get_shader());
        pictureMaterial->set_renderQueue(kPictureRenderQueue);
        picture->set_material(pictureMaterial);
    }
    pictureMaterial->set_mainTexture(texture);
    picture->set_mainTexture(texture);
}
} // namespace Game
