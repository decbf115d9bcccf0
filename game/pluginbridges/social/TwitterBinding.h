#pragma once

// TwitterBinding: the game's calls into the social posting plugin's native
// half (platform/sdk/social): sign-in, posts, signed requests to the
// service's interface and the system's tweet sheet. Every call goes to the
// native half at once; its answers come back later through TwitterManager's
// events. Only the phone player (platform value 8) has the plugin: anywhere
// else each operation does nothing and answers false or the empty text.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"

namespace Game
{
using brisol::Ref;

class TwitterBinding
{
public:
    using Parameters = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

    // The application's credentials the requests are signed with.
    static void Init(Ref<brisol::String> consumerKey, Ref<brisol::String> consumerSecret);
    static bool IsLoggedIn();
    // The signed-in user's name, or null when nobody is signed in.
    static Ref<brisol::String> LoggedInUsername();
    static void XAuthLogin(Ref<brisol::String> username, Ref<brisol::String> password);
    // The service's sign-in page in a modal view; cancelling it fails the
    // sign-in with "cancelled".
    static void ShowOauthLoginDialog();
    static void Logout();
    // A status-update request: answered through RequestFinished or
    // RequestFailed, not as a post.
    static void PostStatusUpdate(Ref<brisol::String> status);
    // Text and picture; answered through PostSucceeded or PostFailed, or not
    // at all when no file is at the path.
    static void PostStatusUpdate(Ref<brisol::String> status, Ref<brisol::String> pathToImage);
    // Null parameters send none; the parameters go to the native half as JSON.
    static void PerformRequest(Ref<brisol::String> methodType, Ref<brisol::String> path, Ref<Parameters> parameters);
    static void GetHomeTimeline();
    static bool IsTweetSheetSupported();
    static bool UserCanTweet();
    // The tweet sheet, with the picture read from the path when the file
    // exists and the link when not empty; answered through TweetSheetCompleted.
    static void ShowTweetComposer(Ref<brisol::String> message);
    static void ShowTweetComposer(Ref<brisol::String> message, Ref<brisol::String> pathToImage);
    static void ShowTweetComposer(Ref<brisol::String> message, Ref<brisol::String> pathToImage,
                                  Ref<brisol::String> link);
};
} // namespace Game
