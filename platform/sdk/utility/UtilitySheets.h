#pragma once
// The utility stand-in's modal views: one sheet at a time (the web page, the
// mail or message composer, the photo source sheet or the picker), presented
// over the root view controller when the shell has one, the player paused
// while it is up. A request while a sheet is up is dropped, as the system
// refuses to present over a presenting controller. Also the activity
// overlay, the device's mail, message and camera services, and what the
// stand-in keeps of the image files saved to the album.

#include <optional>
#include <string>
#include <vector>

namespace utility
{
enum class SheetKind
{
    WebPage,
    Mail,
    Message,
    PhotoSource,
    Picker,
};

enum class PhotoSource
{
    Camera = 0,
    Album = 1,
    Ask = 2,
};

struct MailAttachment
{
    std::vector<char> bytes;
    std::string mimeType;
    std::string fileName;
};

struct Sheet
{
    SheetKind kind = SheetKind::WebPage;
    std::string url;
    bool showControls = false;
    // The mail sheet; no recipient unless the address holds "@".
    std::optional<std::string> recipient;
    std::string subject;
    std::string body;
    bool isHTML = false;
    std::optional<MailAttachment> attachment;
    // The picker: where it takes the photo from.
    PhotoSource source = PhotoSource::Album;
};

struct DeviceServices
{
    bool mailAccount = true;
    bool messageComposer = true;
    bool camera = true;
};

void SetDeviceServices(const DeviceServices& services);
DeviceServices GetDeviceServices();

std::optional<Sheet> GetShownSheet();
// Shows `sheet`, pausing the player; false, and nothing shown, when a sheet
// is up already.
bool PresentSheet(Sheet sheet);
// Puts `sheet` in the place of the one up, the pause going on; false when
// none is up.
bool ReplaceSheet(Sheet sheet);
// Takes the sheet off and resumes the player; the closed sheet, or nothing
// when none was up. Messages are the caller's.
std::optional<Sheet> DismissSheet();

struct ActivityOverlay
{
    std::string label;
    std::string imagePath;
    bool boxed = false;
};
void ShowActivityOverlay(ActivityOverlay overlay);
void HideActivityOverlay();
std::optional<ActivityOverlay> GetActivityOverlay();

// The image files SaveImageToPhotoAlbum took, oldest first.
const std::vector<std::string>& GetAlbum();
void AddToAlbum(const std::string& path);

// Where a picked photo was read from is no concern of the game's: the picker
// writes it as "<Documents>/<new GUID>.png", scaled by this factor unless it
// is 1.
void SetPickedImageScale(float scale);
float GetPickedImageScale();

// Where the picker's popover points on a tablet: (20, 15), 10 wide and 0
// high, until the first SetPopoverAnchor; then 10 by 10 at the given origin.
struct PopoverAnchor
{
    float x = 20.0f;
    float y = 15.0f;
    float width = 10.0f;
    float height = 0.0f;
};
void SetPopoverAnchor(float x, float y);
PopoverAnchor GetPopoverAnchor();

// Closes what is up without messages and forgets every setting, for tests.
void Reset();
} // namespace utility
