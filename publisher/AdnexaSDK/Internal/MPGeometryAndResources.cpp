/*
 * Works out screen geometry, view visibility, URL text and resource paths in free functions that
 * keep no state of their own. The oriented bounds feed both the usable frame and the pixel size.
 * The window checks climb the superviews to a window, then compare the view's rectangle, converted
 * to that window's coordinates, with the window's frame.
 */
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <openssl/evp.h>
#include <utility>

namespace adnexa
{
namespace
{
bool SystemBelow80()
{
    return !foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "8.0");
}

// Gives -1 for a character that is no hex digit; 0 is a real digit, so callers must test for >= 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; a broken escape stays as written.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Both digits must exist: for "%4" at the end of the text, i + 2 is past the last index
        // and the sign is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Together with the loop's own step this passes both digits: "%41b" adds 4 * 16 + 1 =
            // 65, "A", and goes on at "b".
            i += 2;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

// Empty pieces are kept: "a&&b" gives "a", "" and "b", and empty text gives one empty piece. So
// there is at least one part, which front() and back() in MPParseQueryString rely on.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// What a URL may hold: the unreserved, reserved and escape characters.
bool IsUrlText(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
    {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) == nullptr)
            return false;
    }
    return true;
}

// Needs a view with a superview; both callers have found a window above it first. A view's frame
// is in its superview's coordinates, so the superview does the conversion.
foundation::Rect FrameInWindow(const foundation::View& view, const foundation::Window& window)
{
    const foundation::View* superview = view.GetSuperview();
    return superview->ConvertRectToAncestor(view.GetFrame(), &window);
}
} // namespace

int MPStatusBarOrientation()
{
    return foundation::GetStatusBarOrientation();
}

std::shared_ptr<foundation::Window> MPAppKeyWindow()
{
    return foundation::Application::Shared().GetKeyWindow();
}

float MPStatusBarThickness()
{
    if (foundation::IsStatusBarHidden())
        return 0.0f;
    const foundation::Rect frame = foundation::GetStatusBarFrame();
    // The smaller side is the thickness whichever way the frame is turned: 320 x 20 and 20 x 480
    // both give 20.
    return std::min(frame.width, frame.height);
}

foundation::Rect MPOrientedScreenBounds()
{
    const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen();
    foundation::Rect bounds = screen ? screen->GetBounds() : foundation::Rect{};
    const int orientation = MPStatusBarOrientation();
    // Below 8.0 the screen bounds do not follow the interface, so 320 x 480 becomes 480 x 320
    // here; from 8.0 on a swap would turn them back.
    if ((orientation == 3 || orientation == 4) && SystemBelow80())
        std::swap(bounds.width, bounds.height);
    return bounds;
}

foundation::Rect MPUsableScreenFrame()
{
    foundation::Rect frame = MPOrientedScreenBounds();
    const float thickness = MPStatusBarThickness();
    // Both change by the same amount so that the bottom edge stays put: 480 high with a bar of 20
    // gives y 20 and height 460.
    frame.y += thickness;
    frame.height -= thickness;
    return frame;
}

float MPScreenScale()
{
    const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen();
    return screen ? screen->GetScale() : 1.0f;
}

MPSize MPScreenPixelSize()
{
    const foundation::Rect bounds = MPOrientedScreenBounds();
    return MPSize{bounds.width * MPScreenScale(), bounds.height * MPScreenScale()};
}

std::map<std::string, std::string> MPParseQueryString(const std::string& query)
{
    std::map<std::string, std::string> pairs;
    for (const std::string& piece : Split(query, '&'))
    {
        const std::vector<std::string> parts = Split(piece, '=');
        // Decoding comes after splitting, so an escaped separator does not cut a value: "a=1%262"
        // gives "1&2". The key is stored as written.
        pairs[parts.front()] = PercentDecoded(parts.back());
    }
    return pairs;
}

std::string MPSHA1HexDigest(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

bool MPIsViewOnScreen(const foundation::View& view)
{
    if (view.hidden || MPHasHiddenAncestor(view))
        return false;
    return MPViewTouchesWindow(view);
}

// The walk goes on through the window to the root, so a hidden window counts too.
bool MPHasHiddenAncestor(const foundation::View& view)
{
    for (const foundation::View* ancestor = view.GetSuperview(); ancestor != nullptr;
         ancestor = ancestor->GetSuperview())
    {
        if (ancestor->hidden)
            return true;
    }
    return false;
}

foundation::Window* MPEnclosingWindow(const foundation::View& view)
{
    for (foundation::View* ancestor = view.GetSuperview(); ancestor != nullptr; ancestor = ancestor->GetSuperview())
    {
        if (auto* window = dynamic_cast<foundation::Window*>(ancestor))
            return window;
    }
    return nullptr;
}

bool MPViewTouchesWindow(const foundation::View& view)
{
    const foundation::Window* window = MPEnclosingWindow(view);
    if (window == nullptr)
        return false;
    return foundation::RectsIntersect(FrameInWindow(view, *window), window->GetFrame());
}

bool MPViewShowsAtLeastFraction(const foundation::View& view, float fraction)
{
    const foundation::Window* window = MPEnclosingWindow(view);
    if (window == nullptr)
        return false;
    const foundation::Rect shown = foundation::IntersectionRect(FrameInWindow(view, *window), window->GetFrame());
    const foundation::Rect& bounds = view.GetBounds();
    // Areas are compared without a division, so a view of no area cannot divide by zero. A 320 x
    // 50 view at fraction 0.5 needs 8000 of its 16000, such as a strip of 320 x 25.
    return shown.width * shown.height >= fraction * bounds.width * bounds.height;
}

std::string MPMainBundleOfLibrary()
{
    return foundation::GetMainBundlePath();
}

std::optional<std::string> MPBundledResourcePath(const std::string& name)
{
    if (SystemBelow80())
        return name;
    const std::string path = MPMainBundleOfLibrary() + "/" + name;
    std::error_code error;
    // A name with ".." anywhere is turned down, even "a..png", so it cannot climb to a parent
    // folder. The error_code overload makes a failed lookup count as a missing file instead of
    // throwing.
    if (name.empty() || name.find("..") != std::string::npos || !std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path;
}

bool MPIsURLText(const std::string& text)
{
    return IsUrlText(text);
}

std::vector<std::string> MPURLsFromStrings(const foundation::Array& items)
{
    std::vector<std::string> urls;
    for (const foundation::Value& item : items)
    {
        const std::string* text = item.As<std::string>();
        if (text != nullptr && IsUrlText(*text))
            urls.push_back(*text);
    }
    return urls;
}
} // namespace adnexa
