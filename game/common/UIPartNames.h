#pragma once

// Texts of the small UI and run components: the fader's object, the
// expandable list's child names and messages, and the field submitter's
// form, address setting and reply method.

namespace Game::UIPartNames
{
// The object the screen fader makes for itself.
inline constexpr char kFaderObjectName[] = "ScreenFader";

// Children of an expandable list item, as paths below the item.
inline constexpr char kListContentRoot[] = "Content";
inline constexpr char kListFirstDetail[] = "Content/DetailRight";
inline constexpr char kListSecondDetail[] = "Content/DetailLeft";
inline constexpr char kListFirstBar[] = "Content/BarTop";
inline constexpr char kListSecondBar[] = "Content/BarBottom";
inline constexpr char kListThirdBar[] = "Divider";
inline constexpr char kListBackground[] = "Background";
// The child of the list's own object that holds the indicator widget.
inline constexpr char kListIndicator[] = "Indicator";
// Sent to the layout target on every step of a move, and when one ends.
inline constexpr char kListUpdateMessage[] = "OnListResized";
inline constexpr char kListFinishedMessage[] = "OnListSettled";
// The tween library calls the second half of an opening by this name.
inline constexpr char kListRevealMethod[] = "RevealDetails";

// The field submitter: its configuration key for the address, the address
// when none is configured, the form's one field and the reply method on the
// target.
inline constexpr char kSubmitAddressKey[] = "submit.address";
inline constexpr char kSubmitDefaultAddress[] = "/submit";
inline constexpr char kSubmitFieldName[] = "value";
inline constexpr char kSubmitReplyMethod[] = "OnSubmitted";
} // namespace Game::UIPartNames
