/*
 * Keeps friends' picture addresses by player id in one class-wide map.
 */
#include "game/services/FriendPictureService.h"

namespace Game
{
std::string FriendPictureService::GetPictureUrl(const std::string& playerId)
{
    if (playerId.empty())
        return std::string();
    // Looked up with find, since indexing would add an empty entry for an unknown id.
    const auto found = addresses->find(playerId);
    return found == addresses->end() ? std::string() : found->second;
}

void FriendPictureService::SetPictureUrl(const std::string& playerId, const std::string& address)
{
    if (playerId.empty())
        return;
    (*addresses)[playerId] = address;
}
} // namespace Game
