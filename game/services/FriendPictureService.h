#pragma once

// FriendPictureService: where the platform's friend pictures live. The
// platform's social service signs the player in, then reports the friends'
// picture addresses by player id; the score rows show pictures only once
// both have happened. No social service exists on this system, so nobody
// signs in and no address is known unless something puts them here.

#include "platform/brisol/ClassStatics.h"

#include <map>
#include <string>

namespace Game
{
class FriendPictureService
{
public:
    static bool IsSignedIn() { return *signedIn; }
    static bool ArePicturesReady() { return *picturesReady; }
    // The address kept for the id; empty when the id is empty or has none.
    static std::string GetPictureUrl(const std::string& playerId);
    static void SetPictureUrl(const std::string& playerId, const std::string& address);

    static inline brisol::ClassStatic<bool> signedIn{false};
    static inline brisol::ClassStatic<bool> picturesReady{false};

private:
    static inline brisol::ClassStatic<std::map<std::string, std::string>> addresses;
};
} // namespace Game
