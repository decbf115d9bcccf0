/*
 * Plays a social network's account for the game: application keys, sign-in, posts, requests and a
 * compose sheet, all in one Service behind its mutex. The extern "C" calls mostly just record what
 * was asked. A control line then goes to Control, where TakeAnswer changes the state under the
 * lock and picks the message. Any modal view is closed and the message sent after the lock is
 * released. Posts and requests need a signed-in user and are answered oldest first.
 */
#include "platform/sdk/social/SocialPosting.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

namespace social
{
namespace
{
constexpr const char* kNotLoggedIn = "User is not logged in";

// A message to the game object: the method to call and its text argument.
struct Answer
{
    std::string method;
    std::string text;
};

// A view this stand-in shows modally: it pauses the player while open and
// sits over the root view controller when there is one to present from.
struct ModalView
{
    std::shared_ptr<foundation::ViewController> controller;
    std::weak_ptr<foundation::ViewController> presenter;
};

// The mutex guards all other fields. loginWaiting is true whenever loginPage is set, and `sheet`
// and `sheetView` are set and cleared together.
struct Service
{
    std::mutex mutex;
    std::string consumerKey;
    std::string consumerSecret;
    bool loggedIn = false;
    std::string username;
    // The sign-in waiting for its answer: the direct sign-in's user name, or
    // the sign-in page.
    bool loginWaiting = false;
    // The name used when "login ok" brings none. It is empty while the sign-in page is open.
    std::string loginUsername;
    std::optional<ModalView> loginPage;
    // New entries join at the back and answers take from the front, so an answer belongs to the
    // oldest one waiting.
    std::deque<Post> posts;
    std::deque<Request> requests;
    std::optional<TweetSheet> sheet;
    std::optional<ModalView> sheetView;
};

Service& TheService()
{
    static Service service;
    return service;
}

std::string Text(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes empty here.
    return text != nullptr ? text : "";
}

void Wipe(std::string& secret)
{
    // clear() only resets the length, so the characters are overwritten before it.
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

void Send(const Answer& answer)
{
    foundation::SendEngineMessage(kReceiver, answer.method, answer.text);
}

// Starts a pause, so the returned view has to reach CloseModal exactly once or the pauses no
// longer balance. Callers do not hold the service mutex here.
ModalView OpenModal()
{
    ModalView view;
    view.controller = std::make_shared<foundation::ViewController>();
    if (std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
        root != nullptr && root->presentedViewController == nullptr)
    {
        root->presentedViewController = view.controller;
        view.presenter = root;
    }
    foundation::BeginModalPause();
    return view;
}

void CloseModal(const ModalView& view)
{
    // Cuts the link only if the presenter is still alive and still shows this view, so a
    // controller presented since then stays.
    if (std::shared_ptr<foundation::ViewController> presenter = view.presenter.lock();
        presenter != nullptr && presenter->presentedViewController == view.controller)
        presenter->presentedViewController = nullptr;
    foundation::EndModalPause();
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text)
{
    // Only the first space counts, so JSON after "answer" keeps its own spaces.
    const size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

bool FileExists(const std::string& path)
{
    // Errors count as "not there" instead of throwing. A directory passes as well, since only
    // existence is tested.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// The answer a control line gives, or nothing when the line is refused.
// The modal view it closes is handed back so the player resumes before the
// answer goes.
std::optional<Answer> TakeAnswer(Service& service, std::string_view verb, std::string_view arguments,
                                 std::optional<ModalView>& closed)
{
    // The caller holds the service mutex. Each refusal returns before anything is changed, so a
    // mistyped line leaves the waiting sign-in, post, request or sheet in place for the next one.
    const auto [action, rest] = SplitWord(arguments);
    if (verb == "login")
    {
        if (!service.loginWaiting)
            return std::nullopt;
        const bool fromPage = service.loginPage.has_value();
        Answer answer;
        if (action == "ok")
        {
            // After a direct sign-in as "ann", "ok" signs in "ann" and "ok bob" signs in "bob".
            // After the page, a bare "ok" has no name to use and is refused.
            const std::string name = rest.empty() ? service.loginUsername : std::string(rest);
            if (name.empty())
                return std::nullopt;
            service.loggedIn = true;
            service.username = name;
            answer = {"twitterLoginSucceeded", ""};
        }
        else if (action == "fail" && !rest.empty())
            answer = {"twitterLoginDidFail", std::string(rest)};
        else if (action == "cancel" && fromPage)
            answer = {"twitterLoginDidFail", "cancelled"};
        else
            return std::nullopt;
        service.loginWaiting = false;
        service.loginUsername.clear();
        // For a direct sign-in this stays empty, so Control closes nothing. After a page the reset
        // below is needed, as a moved-from optional still counts as set and would block the next
        // sign-in.
        closed = std::move(service.loginPage);
        service.loginPage.reset();
        return answer;
    }
    if (verb == "post")
    {
        if (service.posts.empty())
            return std::nullopt;
        Answer answer;
        if (action == "answer")
        {
            // The answer's text decides between success and failure. An empty answer holds no
            // error and counts as success.
            const std::optional<std::string> failure = PostFailureFromAnswer(std::string(rest));
            answer = failure ? Answer{"twitterPostDidFail", *failure} : Answer{"twitterPostSucceeded", ""};
        }
        else if (action == "fail" && !rest.empty())
            answer = {"twitterPostDidFail", std::string(rest)};
        else
            return std::nullopt;
        service.posts.pop_front();
        return answer;
    }
    if (verb == "request")
    {
        if (service.requests.empty())
            return std::nullopt;
        Answer answer;
        // Unlike a post's answer, this one is not searched for an error; the text goes to the game
        // as it came.
        if (action == "answer")
            answer = {"twitterRequestDidFinish", std::string(rest)};
        else if (action == "fail" && !rest.empty())
            answer = {"twitterRequestDidFail", std::string(rest)};
        else
            return std::nullopt;
        service.requests.pop_front();
        return answer;
    }
    if (verb == "sheet")
    {
        // Takes exactly "send" or "cancel"; any further text refuses the line and the sheet stays
        // up.
        if (!service.sheet || !rest.empty() || (action != "send" && action != "cancel"))
            return std::nullopt;
        service.sheet.reset();
        closed = std::move(service.sheetView);
        service.sheetView.reset();
        return Answer{"tweetSheetCompleted", action == "send" ? "1" : "0"};
    }
    return std::nullopt;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    // Both are filled under the lock and used after it. The mutex is not recursive, so a message
    // handler that called back into the plugin with the lock still held would deadlock.
    std::optional<ModalView> closed;
    std::optional<Answer> answer;
    {
        Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        answer = TakeAnswer(service, verb, arguments, closed);
    }
    if (!answer)
        return false;
    // Closed before sending, so the player is running again when the message arrives.
    if (closed)
        CloseModal(*closed);
    Send(*answer);
    return true;
}

// Registered again at each call into the plugin, so the control is there
// whenever something may wait for it.
void InstallControl()
{
    foundation::RegisterStandInControl(kControlName, &Control);
}

bool TweetSheetSupported()
{
    return foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "5.0");
}

std::string WithLeadingSlash(std::string path)
{
    // "" becomes "/", "a/b" becomes "/a/b", and "/a" stays as it is.
    return !path.empty() && path.front() == '/' ? path : "/" + path;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

State GetState()
{
    // Copies everything under one lock, so the snapshot is consistent and stays valid afterwards.
    // Of the keys it tells only whether they are set, not what they are.
    Service& service = TheService();
    std::lock_guard<std::mutex> lock(service.mutex);
    State state;
    state.consumerKeySet = !service.consumerKey.empty();
    state.consumerSecretSet = !service.consumerSecret.empty();
    state.loggedIn = service.loggedIn;
    state.username = service.username;
    state.loginWaiting = service.loginWaiting;
    state.loginPageOpen = service.loginPage.has_value();
    state.waitingPosts.assign(service.posts.begin(), service.posts.end());
    state.waitingRequests.assign(service.requests.begin(), service.requests.end());
    state.sheet = service.sheet;
    return state;
}

bool ConsumerSecretMatches(const char* secret)
{
    Service& service = TheService();
    std::lock_guard<std::mutex> lock(service.mutex);
    // Null counts as empty, so it matches while no secret is set.
    const size_t length = secret != nullptr ? std::strlen(secret) : 0;
    // Unequal lengths start the difference at 1, and later bits are only ever added, so such a
    // pair cannot match. The loop runs over the whole common length without stopping at the first
    // mismatch: "abc" against "abd" leaves 7 from the last byte, hence false.
    unsigned char difference = length == service.consumerSecret.size() ? 0 : 1;
    for (size_t i = 0; i < length && i < service.consumerSecret.size(); ++i)
        difference |= static_cast<unsigned char>(secret[i] ^ service.consumerSecret[i]);
    return difference == 0;
}

void SetSignedIn(const std::string& username)
{
    Service& service = TheService();
    std::lock_guard<std::mutex> lock(service.mutex);
    // Signs in without a message. A sign-in that is already waiting keeps waiting and can still be
    // answered.
    service.loggedIn = true;
    service.username = username;
}

std::optional<std::string> PostFailureFromAnswer(const std::string& answer)
{
    // A quick search comes first: {"id":1} lacks the quoted word and is a success without being
    // parsed.
    if (answer.find("\"error\"") == std::string::npos)
        return std::nullopt;
    // {"error":"duplicate"} gives duplicate, while an error that is not a string is written back
    // as JSON. If no error can be read out, the whole answer is returned, so a text with the
    // quoted word is a failure either way.
    if (const std::optional<foundation::Value> parsed = foundation::ReadJson(answer))
    {
        if (const foundation::Value* error = parsed->Find("error"))
        {
            if (const std::string* text = error->As<std::string>())
                return *text;
            if (std::optional<std::string> written = foundation::WriteJson(*error))
                return written;
        }
    }
    return answer;
}

void Reset()
{
    // Collected under the lock and closed after it, because CloseModal calls out to the pause
    // hook.
    std::vector<ModalView> open;
    {
        Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        // The sign-in page and the sheet can be open together, and each began its own pause, so
        // both have to be closed.
        for (std::optional<ModalView>* view : {&service.loginPage, &service.sheetView})
            if (*view)
                open.push_back(std::move(**view));
        Wipe(service.consumerKey);
        Wipe(service.consumerSecret);
        service.loggedIn = false;
        service.username.clear();
        service.loginWaiting = false;
        service.loginUsername.clear();
        // Needed even after the move above, which leaves the optional set.
        service.loginPage.reset();
        service.posts.clear();
        service.requests.clear();
        service.sheet.reset();
        service.sheetView.reset();
    }
    for (const ModalView& view : open)
        CloseModal(view);
}
} // namespace social

using social::TheService;

extern "C"
{
    void SocialPostingSetConsumerKey(const char* consumerKey)
    {
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        service.consumerKey = social::Text(consumerKey);
    }

    void SocialPostingSetConsumerSecret(const char* consumerSecret)
    {
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        // The old secret is overwritten before the new one is assigned, since assignment may leave
        // old characters in the buffer.
        social::Wipe(service.consumerSecret);
        service.consumerSecret = social::Text(consumerSecret);
    }

    bool SocialPostingIsLoggedIn()
    {
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        return service.loggedIn;
    }

    char* SocialPostingCopyLoggedInUsername()
    {
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        // strdup allocates with malloc, so the caller owns the copy and has to free() it. Null
        // means signed out.
        return service.loggedIn ? strdup(service.username.c_str()) : nullptr;
    }

    void SocialPostingXAuthLogin(const char* username, const char* password)
    {
        social::InstallControl();
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        // The password would go to the service with the request; none is
        // made here, so it is not kept.
        (void)password;
        // An open page keeps its claim on the next sign-in answer. Without a page, a second call
        // just replaces the waiting name, and the two calls share one answer.
        if (service.loginPage)
            return;
        service.loginWaiting = true;
        service.loginUsername = social::Text(username);
    }

    void SocialPostingShowOauthLoginDialog()
    {
        social::InstallControl();
        social::Service& service = TheService();
        {
            // The lock is dropped before OpenModal, which calls the foundation hooks, and taken
            // again to store the page.
            std::lock_guard<std::mutex> lock(service.mutex);
            if (service.loginPage)
                return;
        }
        social::ModalView page = social::OpenModal();
        std::lock_guard<std::mutex> lock(service.mutex);
        service.loginWaiting = true;
        // The page takes over from a direct sign-in still waiting; its name is dropped so that
        // "login ok" cannot sign in that user by default.
        service.loginUsername.clear();
        service.loginPage = std::move(page);
    }

    void SocialPostingLogout()
    {
        social::Service& service = TheService();
        std::lock_guard<std::mutex> lock(service.mutex);
        // Only the sign-in is undone. Posts and requests already queued stay and can still be
        // answered.
        service.loggedIn = false;
        service.username.clear();
    }

    void SocialPostingPostStatusUpdate(const char* status, const char* pathToImage)
    {
        social::InstallControl();
        const std::string imagePath = social::Text(pathToImage);
        social::Service& service = TheService();
        // A unique_lock, so that it can be released before a message or log line goes out.
        std::unique_lock<std::mutex> lock(service.mutex);
        if (!service.loggedIn)
        {
            lock.unlock();
            social::Send({"twitterPostDidFail", social::kNotLoggedIn});
            return;
        }
        // Comes after the sign-in test, so a signed-out caller gets the failure message whatever
        // the path. Here nothing is queued and no message is sent, only a log line.
        if (!social::FileExists(imagePath))
        {
            lock.unlock();
            foundation::SystemLog("image file does not exist at path: %s", imagePath.c_str());
            return;
        }
        service.posts.push_back({social::Text(status), imagePath});
    }

    void SocialPostingPerformRequest(const char* methodType, const char* path, const char* parameters)
    {
        social::InstallControl();
        // "get" and "users/show" are stored as "GET" and "/users/show".
        social::Request request{social::UpperCase(social::Text(methodType)),
                                social::WithLeadingSlash(social::Text(path)), std::nullopt};
        // Null and empty parameters are both stored as none.
        if (parameters != nullptr && *parameters != '\0')
            request.parameters = parameters;
        social::Service& service = TheService();
        std::unique_lock<std::mutex> lock(service.mutex);
        if (!service.loggedIn)
        {
            lock.unlock();
            social::Send({"twitterRequestDidFail", social::kNotLoggedIn});
            return;
        }
        service.requests.push_back(std::move(request));
    }

    bool SocialPostingIsTweetSheetSupported()
    {
        return social::TweetSheetSupported();
    }

    bool SocialPostingUserCanTweet()
    {
        // SocialPostingIsLoggedIn takes the mutex itself, so this must not be called with it held.
        return social::TweetSheetSupported() && SocialPostingIsLoggedIn();
    }

    void SocialPostingShowTweetComposer(const char* message, const char* pathToImage, const char* link)
    {
        social::InstallControl();
        if (!social::TweetSheetSupported())
            return;
        social::Service& service = TheService();
        {
            std::lock_guard<std::mutex> lock(service.mutex);
            // The sheet already up keeps its content; this call is ignored without a message.
            if (service.sheet)
                return;
        }
        const std::string imagePath = social::Text(pathToImage);
        // An image that cannot be found is left out and the sheet opens without it, whereas a
        // status update with such a path is dropped.
        social::TweetSheet sheet{social::Text(message), social::FileExists(imagePath) ? imagePath : "",
                                 social::Text(link)};
        social::ModalView view = social::OpenModal();
        std::lock_guard<std::mutex> lock(service.mutex);
        // Stored under one lock, so a control line cannot find the sheet without the view that has
        // to be closed with it.
        service.sheet = std::move(sheet);
        service.sheetView = std::move(view);
    }
}
