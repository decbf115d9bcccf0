#pragma once

// PlayerEntryView: one row of a score list. It shows a player entry's rank,
// name and score on its owner's board, stripes every even rank, colours its
// labels by rank parity (the player's own row in a colour of its own), and
// shows the player's picture: from the leaderboard screen's picture cache,
// else downloaded once into a texture the cache then keeps. Only addresses
// matching one of three configured patterns (case ignored) are fetched; an
// unset pattern matches nothing. A row owns at most one copy of its picture
// material, destroyed with the row, and disposes every request it made.

#include "game/data/GameLogger.h"
#include "game/data/ScoreBoard.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Color.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWW.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITexture.h"

#include <array>
#include <string>

namespace Game
{
class LeaderboardList;

class PlayerEntryView : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlayerEntryView, OrvexEngine::MonoBehaviour)

public:
    using BehaviourList = brisol::List<brisol::Ref<OrvexEngine::Behaviour>>;

    static constexpr char kRankSuffix[] = ".";
    static constexpr int32_t kPictureRenderQueue = 9000;
    static constexpr int32_t kColourCount = 3;
    static constexpr int32_t kColourOfPlayer = 2;
    static constexpr int32_t kPictureSize = 4;
    static constexpr int32_t kPictureFormat = 10;
    // The configuration's address patterns a picture address must match one of.
    static constexpr std::array<const char*, 3> kPatternKeys = {
        "leaderboard.pictureAddressPatternA", "leaderboard.pictureAddressPatternB",
        "leaderboard.pictureAddressPatternC"};

    void ctor();
    // Binds the row; with fill set it writes the labels, stripes and colours
    // and loads the picture.
    void Setup(brisol::Ref<PlayerEntry> newEntry, brisol::Ref<LeaderboardList> newOwner, bool fill, bool noStripes);
    // Labels, picture and stripes together; hidden, the indicators go too.
    void SetVisible(bool visible);
    void HideIndicators();
    // indicatorA shows the flag, indicatorB its opposite.
    void ShowIndicator(bool flag);
    // A download under way is stopped and its request disposed.
    void CancelPicture();
    void OnEnable();
    void OnDestroy();

    // The board the owner shows: 1 is board A, anything else B.
    bool ShowsBoardA() const;
    void LoadPicture();
    // Whether the address matches one of the configured patterns.
    static bool IsAllowedAddress(const std::string& address);

    brisol::Ref<LeaderboardList> owner;
    brisol::Ref<PlayerEntry> entry;
    brisol::Ref<Toolkit::UITextLabel> rankLabel;
    brisol::Ref<Toolkit::UITextLabel> nameLabel;
    brisol::Ref<Toolkit::UITextLabel> scoreLabel;
    brisol::Ref<Toolkit::UITexture> picture;
    brisol::Ref<OrvexEngine::Behaviour> indicatorA;
    brisol::Ref<OrvexEngine::Behaviour> indicatorB;
    brisol::Ref<BehaviourList> stripes;
    brisol::Ref<brisol::ArrayOf<OrvexEngine::Color>> colours;
    brisol::Ref<OrvexEngine::WWW> request;
    // The row's own copy of the picture's material, made at the first picture.
    brisol::Ref<OrvexEngine::Material> pictureMaterial;

private:
    static GameLogger& Logger();
    brisol::Ref<brisol::IEnumerator> Download(brisol::Ref<brisol::String> address);
    void ShowTexture(const brisol::Ref<OrvexEngine::Texture>& texture);
    void DisposeRequest();
    OrvexEngine::Color Colour(int32_t index) const;
};
} // namespace Game
