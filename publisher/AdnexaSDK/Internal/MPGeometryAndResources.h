#pragma once
// Small shared helpers of the ad library: the status bar and screen geometry,
// whether a view shows in its window, query strings, a SHA-1 digest and the
// library's bundled resources. The view and screen ones run on the main thread.

#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
struct MPSize
{
    float width = 0, height = 0;
    bool operator==(const MPSize& other) const = default;
};

// 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
int MPStatusBarOrientation();
std::shared_ptr<foundation::Window> MPAppKeyWindow();
// 0 while hidden, else the status bar frame's smaller side.
float MPStatusBarThickness();
// The main screen's bounds, turned for landscape below system version 8.0.
foundation::Rect MPOrientedScreenBounds();
// The oriented bounds less the status bar along the top.
foundation::Rect MPUsableScreenFrame();
float MPScreenScale();
MPSize MPScreenPixelSize();

// Pieces split at "&", each at "="; a value's percent escapes decoded as
// UTF-8; a later key replaces an earlier one; a piece without "=" is its own
// key and value.
std::map<std::string, std::string> MPParseQueryString(const std::string& query);
// 40 lower-case hexadecimal digits.
std::string MPSHA1HexDigest(const std::string& text);

bool MPIsViewOnScreen(const foundation::View& view);
bool MPHasHiddenAncestor(const foundation::View& view);
bool MPViewTouchesWindow(const foundation::View& view);
// The first window above the view (the view itself is not asked).
foundation::Window* MPEnclosingWindow(const foundation::View& view);
// Whether at least `fraction` of the view's area lies inside its window.
bool MPViewShowsAtLeastFraction(const foundation::View& view, float fraction);

// The path of a resource (its name with its extension) in the library's
// bundle, or nothing when the bundle lacks it; below system version 8.0 the
// name itself.
std::optional<std::string> MPBundledResourcePath(const std::string& name);
// The folder of the main bundle, where the library's resources are.
std::string MPMainBundleOfLibrary();
// The folder of the bundle that holds a class of the library: the library is
// linked into the application, so it is the main bundle's for every class,
// as MPBundledResourcePath takes it.
template <typename Class>
std::string MPBundleOfClass()
{
    return MPMainBundleOfLibrary();
}
// Whether the text is one the platform takes for a URL: not empty, only the
// characters a URL may hold.
bool MPIsURLText(const std::string& text);
// The texts of `items` that are URLs, in order; other items are skipped.
std::vector<std::string> MPURLsFromStrings(const foundation::Array& items);
} // namespace adnexa
