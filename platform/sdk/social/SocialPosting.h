#pragma once
// Stands in for the native half of the social-posting plugin: sign-in to the
// social service (a direct sign-in or the service's sign-in page in a modal
// view), status posts with a picture, signed requests to the service's
// interface and the system's tweet sheet. Its answers go to the game object
// "TwitterManager" through the engine hooks (platform/foundation/EngineHooks.h).
//
// No server for the service exists here, so nothing is sent: a sign-in, a
// post or a request waits until the stand-in's control answers it, the way
// the service would. Requests and posts while nobody is signed in fail at
// once with "User is not logged in". The consumer key and secret are kept in
// memory only and never logged.
//
// The control "social" takes, each answering the oldest waiting item:
//   login ok [NAME]      the sign-in succeeds as NAME (a direct sign-in may
//                        leave NAME out: its user name is used)
//   login fail TEXT      the sign-in fails with TEXT
//   login cancel         the sign-in page is cancelled ("cancelled")
//   post answer BODY     the service answers the post with BODY: a BODY
//                        holding "\"error\"" fails the post (with the JSON
//                        object's "error" value when it has one, else BODY)
//   post fail TEXT       the post's connection fails with TEXT
//   request answer BODY  the request finishes with BODY
//   request fail TEXT    the request's connection fails with TEXT
//   sheet send           the tweet sheet is sent ("1")
//   sheet cancel         the tweet sheet is cancelled ("0")
// A verb with nothing waiting is refused.
//
// The sign-in page and the tweet sheet are modal: each pauses the player from
// the moment it opens until it closes, and is presented over the root view
// controller when the shell has one. The tweet sheet exists from system
// version 5.0 on; the device's tweeting account is the signed-in one.

#include <optional>
#include <string>
#include <vector>

// The plugin's C entry points. Texts are UTF-8, copied before each call
// returns; a null text reads as "". The user name comes back as a heap copy
// the caller frees, or null.
extern "C"
{
    void SocialPostingSetConsumerKey(const char* consumerKey);
    void SocialPostingSetConsumerSecret(const char* consumerSecret);
    bool SocialPostingIsLoggedIn();
    char* SocialPostingCopyLoggedInUsername();
    void SocialPostingXAuthLogin(const char* username, const char* password);
    void SocialPostingShowOauthLoginDialog();
    void SocialPostingLogout();
    void SocialPostingPostStatusUpdate(const char* status, const char* pathToImage);
    // A null or empty parameter text means no parameters.
    void SocialPostingPerformRequest(const char* methodType, const char* path, const char* parameters);
    bool SocialPostingIsTweetSheetSupported();
    bool SocialPostingUserCanTweet();
    void SocialPostingShowTweetComposer(const char* message, const char* pathToImage, const char* link);
}

namespace social
{
inline constexpr const char* kReceiver = "TwitterManager";
inline constexpr const char* kControlName = "social";

struct Request
{
    std::string method; // upper case
    std::string path;   // with its leading "/"
    // The parameter text as it came; nothing for a null or empty one.
    std::optional<std::string> parameters;
};

struct Post
{
    std::string status;
    std::string imagePath;
};

struct TweetSheet
{
    std::string message;
    std::string imagePath; // empty when no file was at the path given
    std::string link;
};

// What the service holds now, for tests and the control.
struct State
{
    bool consumerKeySet = false;
    bool consumerSecretSet = false;
    bool loggedIn = false;
    std::string username;
    bool loginWaiting = false;
    bool loginPageOpen = false;
    std::vector<Post> waitingPosts;
    std::vector<Request> waitingRequests;
    std::optional<TweetSheet> sheet;
};
State GetState();

// Whether the consumer secret set is `secret`, compared in constant time.
bool ConsumerSecretMatches(const char* secret);

// A user signed in before the game started, as the stored sign-in of an
// earlier run would leave it.
void SetSignedIn(const std::string& username);

// What a post's answer from the service means: nothing for success, else the
// failure text.
std::optional<std::string> PostFailureFromAnswer(const std::string& answer);

// Closes what is open (resuming the player), drops what waits and forgets
// the sign-in and the credentials.
void Reset();
} // namespace social
