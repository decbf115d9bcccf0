/*
 * Checks the sheets that cover the game: mail, text message, web page, photo source and photo
 * picker. Only one can be up, and Drive acts as the user who closes, chooses, picks or cancels.
 * When a sheet goes away the player resumes first, and the messages to UtilixManager follow. A
 * photo request may pass through two sheets, the source sheet and then the picker, before the path
 * of the saved copy is sent.
 */
#include "platform/foundation/SearchPaths.h"
#include "tests/platform/sdk/utility/UtilityFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace
{
using Strings = std::vector<std::string>;
using utility::SheetKind;

// A composer closes with the dismissal first, then its result; only the
// results that composer knows are taken.
TEST_F(UtilityTest, ComposersAnswerTheDismissalThenTheirResult)
{
    struct Case
    {
        const char* name;
        void (*show)();
        // A result this composer must turn down even where another one takes it: "Saved" closes a
        // mail but not a text message.
        const char* refusedResult;
        const char* result;
        Strings messages;
    };
    // The web page has no result of its own: it is closed with an empty text and answers with the
    // dismissal alone.
    const Case cases[] = {
        {"mail",
         [] { UtilixShowMailComposer("a@b.c", "Hi", "Body", false); },
         "Unknown",
         "Sent",
         {"UtilixManager.dismissingViewController()", "UtilixManager.mailComposerFinishedWithResult(Sent)"}},
        {"mail saved",
         [] { UtilixShowMailComposer("", "", "", true); },
         "",
         "Saved",
         {"UtilixManager.dismissingViewController()", "UtilixManager.mailComposerFinishedWithResult(Saved)"}},
        {"message",
         [] { UtilixShowSMSComposer("Come play"); },
         "Saved",
         "Failed",
         {"UtilixManager.dismissingViewController()", "UtilixManager.smsComposerFinishedWithResult(Failed)"}},
        {"web page",
         [] { UtilixShowWebController("https://bilm.example/help", true); },
         "Sent",
         "",
         {"UtilixManager.dismissingViewController()"}},
    };
    for (const Case& c : cases)
    {
        Events().clear();
        EXPECT_FALSE(Drive("close", c.result)) << c.name << ": nothing is up";
        c.show();
        ASSERT_TRUE(utility::GetShownSheet()) << c.name;
        // A refused close or pick must leave the sheet up, since the accepted close below needs
        // it.
        EXPECT_FALSE(Drive("close", c.refusedResult)) << c.name;
        EXPECT_FALSE(Drive("pick", "/nothing.png")) << c.name;
        ASSERT_TRUE(Drive("close", c.result)) << c.name;
        // The sheet is off and the player running again before the answers go.
        Strings expected{"paused", "resumed"};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(Events(), expected) << c.name;
        EXPECT_FALSE(utility::GetShownSheet()) << c.name;
    }
}

TEST_F(UtilityTest, TheMailSheetTakesARecipientOnlyWithAnAtSign)
{
    // Without an "@" the recipient is left out, but the sheet still appears with the rest of the
    // mail.
    UtilixShowMailComposer("nobody", "Subject", "<b>x</b>", true);
    ASSERT_TRUE(utility::GetShownSheet());
    EXPECT_FALSE(utility::GetShownSheet()->recipient);
    EXPECT_TRUE(utility::GetShownSheet()->isHTML);
    ASSERT_TRUE(Drive("close", "Cancelled"));
    // Null subject and body are accepted and don't keep the sheet from showing.
    UtilixShowMailComposer("ana@bilm.example", nullptr, nullptr, false);
    EXPECT_EQ(utility::GetShownSheet()->recipient, "ana@bilm.example");
}

// A second request while a sheet is up is dropped, as is any request for a
// service the device lacks: neither pauses nor answers.
TEST_F(UtilityTest, RequestsWhileASheetIsUpOrWithoutTheServiceShowNothing)
{
    UtilixShowWebController("https://one.example", false);
    UtilixShowMailComposer("a@b.c", "", "", false);
    EXPECT_EQ(utility::GetShownSheet()->kind, SheetKind::WebPage);
    // A count of 1 shows that the dropped mail request didn't add a second pause that nobody would
    // end.
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    ASSERT_TRUE(Drive("close"));

    // The first two flags take mail and text messages away; the third leaves the camera in place.
    utility::SetDeviceServices({false, false, true});
    EXPECT_FALSE(UtilixIsEmailAvailable());
    EXPECT_FALSE(UtilixIsSMSAvailable());
    // Drops the events of the web page above, so the empty list below speaks for the three refused
    // requests alone.
    Events().clear();
    UtilixShowMailComposer("a@b.c", "", "", false);
    UtilixShowSMSComposer("hi");
    // The variant with an attachment must obey the same check for mail as the plain one.
    UtilixShowMailComposerWithAttachment("/etc/hostname", "text/plain", "host", "a@b.c", "", "", false);
    EXPECT_FALSE(utility::GetShownSheet());
    EXPECT_TRUE(Events().empty());
}

TEST_F(UtilityTest, AnAttachmentIsReadFromItsFileAndAMissingOneShowsNoSheet)
{
    TemporaryFolder folder;
    const std::string path = folder / "shot.png";
    WritePng(path, 3, 2);
    UtilixShowMailComposerWithAttachment(path.c_str(), "image/png", "shot.png", "a@b.c", "Look", "", false);
    ASSERT_TRUE(utility::GetShownSheet());
    ASSERT_TRUE(utility::GetShownSheet()->attachment);
    EXPECT_EQ(utility::GetShownSheet()->attachment->fileName, "shot.png");
    EXPECT_EQ(utility::GetShownSheet()->attachment->bytes.size(), std::filesystem::file_size(path));
    ASSERT_TRUE(Drive("close", "Sent"));

    // Without a MIME type the sheet comes up without the file.
    UtilixShowMailComposerWithAttachment(path.c_str(), nullptr, "shot.png", "a@b.c", "Look", "", false);
    ASSERT_TRUE(utility::GetShownSheet());
    EXPECT_FALSE(utility::GetShownSheet()->attachment);
    ASSERT_TRUE(Drive("close", "Cancelled"));

    Events().clear();
    const std::string missing = folder / "gone.png";
    // A missing file stops the whole sheet, whereas a missing MIME type only leaves out the
    // attachment. Nothing is paused or sent, so the log line is the one trace of the failure.
    UtilixShowMailComposerWithAttachment(missing.c_str(), "image/png", "gone.png", "a@b.c", "", "", false);
    EXPECT_FALSE(utility::GetShownSheet());
    EXPECT_TRUE(Events().empty());
    EXPECT_NE(AllLogLines().find("Cannot find attachment at path: " + missing), std::string::npos)
        << AllLogLines();
}

// The picked photo lands in Documents under a new GUID name, scaled, and its
// path comes back after the dismissal.
TEST_F(UtilityTest, APickedPhotoIsWrittenToDocumentsScaledUnderANewName)
{
    TemporaryFolder folder;
    const std::string source = folder / "photo.png";
    WritePng(source, 40, 20);
    // Half scale turns the 40 by 20 source into the 20 by 10 expected of the saved copy.
    UtilixSetScaledImageSize(0.5f);
    UtilixPromptForPhoto(static_cast<int32_t>(utility::PhotoSource::Ask));
    ASSERT_EQ(utility::GetShownSheet()->kind, SheetKind::PhotoSource);
    EXPECT_FALSE(Drive("pick", source)) << "the source sheet is no picker";
    // A title that isn't on the sheet is refused and leaves the sheet open for the real choice.
    EXPECT_FALSE(Drive("choose", "Take a selfie"));
    ASSERT_TRUE(Drive("choose", "Choose Existing Photo"));
    ASSERT_EQ(utility::GetShownSheet()->kind, SheetKind::Picker);
    EXPECT_EQ(utility::GetShownSheet()->source, utility::PhotoSource::Album);
    // A path without a file is refused and the picker stays up, so the user can pick again.
    EXPECT_FALSE(Drive("pick", folder / "missing.png"));
    ASSERT_TRUE(Drive("pick", source));

    // Two sheets were shown, yet there is a single pause: the hand-over from the source sheet to
    // the picker records nothing.
    ASSERT_EQ(Events().size(), 4u);
    EXPECT_EQ(Events()[0], "paused");
    EXPECT_EQ(Events()[1], "resumed");
    EXPECT_EQ(Events()[2], "UtilixManager.dismissingViewController()");
    const std::string documents =
        foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    // The name must be a version 4 GUID in upper case: the third group starts with 4 and the
    // fourth with 8, 9, A or B. Group 1 takes the folder with its slash and group 2 the bare name.
    const std::regex saved(
        "UtilixManager\\.imageSavedToDocuments\\((.*/)([0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-"
        "[89AB][0-9A-F]{3}-[0-9A-F]{12})\\.png\\)");
    std::smatch match;
    // The match holds iterators into this event's string, so no event may be added or cleared
    // until the path has been built from it.
    ASSERT_TRUE(std::regex_match(Events()[3], match, saved)) << Events()[3];
    EXPECT_EQ(match[1].str(), documents + "/");
    const std::string path = match[1].str() + match[2].str() + ".png";
    EXPECT_EQ(Taken(UtilixGetImageSize(path.c_str())), "20,10");
    // The copy lies in the program's Documents folder, which the temporary folder's cleanup
    // doesn't cover, so it is removed by hand.
    std::filesystem::remove(path);
}

TEST_F(UtilityTest, CancellingTheSourceSheetOrThePickerAnswersACancel)
{
    // Cancelling the source sheet sends the cancel alone. Cancelling the picker, further down,
    // sends the dismissal before it.
    UtilixPromptForPhoto(static_cast<int32_t>(utility::PhotoSource::Ask));
    ASSERT_TRUE(Drive("choose", "Cancel"));
    EXPECT_EQ(Events(), (Strings{"paused", "resumed", "UtilixManager.imagePickerDidCancel()"}));

    Events().clear();
    UtilixPromptForPhoto(static_cast<int32_t>(utility::PhotoSource::Camera));
    ASSERT_EQ(utility::GetShownSheet()->source, utility::PhotoSource::Camera);
    ASSERT_TRUE(Drive("cancel"));
    // The first cancel closed the picker, so a second one finds no sheet and must not send another
    // message.
    EXPECT_FALSE(Drive("cancel"));
    EXPECT_EQ(Events(), (Strings{"paused", "resumed", "UtilixManager.dismissingViewController()",
                                 "UtilixManager.imagePickerDidCancel()"}));
}

TEST_F(UtilityTest, WithoutACameraEverySourceOpensTheAlbum)
{
    utility::SetDeviceServices({true, true, false});
    // With only the album left there is nothing to ask, so each of these values, the out-of-range
    // looking 7 included, goes straight to the picker.
    for (int32_t type : {0, 1, 2, 7})
    {
        UtilixPromptForPhoto(type);
        ASSERT_TRUE(utility::GetShownSheet()) << type;
        EXPECT_EQ(utility::GetShownSheet()->kind, SheetKind::Picker) << type;
        EXPECT_EQ(utility::GetShownSheet()->source, utility::PhotoSource::Album) << type;
        // The picker has to be closed in each round, or the next request would be dropped because
        // a sheet is still up.
        ASSERT_TRUE(Drive("cancel"));
    }
}
} // namespace
