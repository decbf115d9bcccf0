/*
 * Ends a share sheet with the user's choice: Finish has the presenting controller dismiss the
 * sheet and hands it the report as the dismissal's completion, or reports at once when nothing
 * presents the sheet.
 */
#include "platform/foundation/ShareSheet.h"

#include "platform/foundation/DeviceProfile.h"

namespace foundation
{
const char* const kActivityTypeMail = "com.apple.UIKit.activity.Mail";
const char* const kActivityTypeMessage = "com.apple.UIKit.activity.Message";
const char* const kActivityTypePostToTwitter = "com.apple.UIKit.activity.PostToTwitter";

bool ShareSheet::HasPopoverPresentation()
{
    return GetDeviceProfile().idiom == DeviceIdiom::Pad;
}

void ShareSheet::Finish(const std::string& activityType, bool completed)
{
    const std::shared_ptr<ViewController> presenter = PresentingViewController();
    // Copied, because the dismissal may release the sheet; the report therefore uses no member.
    Completion completion = completionHandler;
    auto report = [completion, activityType, completed]
    {
        if (completion)
            completion(activityType, completed);
    };
    if (presenter)
        presenter->DismissViewController(true, report);
    else
        report();
}
} // namespace foundation
