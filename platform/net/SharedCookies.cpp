#include "platform/net/SharedCookies.h"

#include <mutex>

namespace net
{
namespace
{
struct CookieShare
{
    CURLSH* share = nullptr;
    // libcurl names the data it locks; one mutex per kind keeps them apart.
    std::mutex locks[CURL_LOCK_DATA_LAST];

    CookieShare()
    {
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user)
    {
        static_cast<CookieShare*>(user)->locks[data].lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* user)
    {
        static_cast<CookieShare*>(user)->locks[data].unlock();
    }
};

CookieShare& Share()
{
    // Never destroyed: a worker may still end its transfer during exit.
    static CookieShare* share = new CookieShare();
    return *share;
}
} // namespace

void UseSharedCookies(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_SHARE, Share().share);
    // An empty file name switches the cookie engine on without reading a file.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

void ClearSharedCookies()
{
    CURL* easy = curl_easy_init();
    UseSharedCookies(easy);
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(easy);
}
} // namespace net
