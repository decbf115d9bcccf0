#pragma once

// Texts the toolkit names by role (object names, separators, log texts). Game
// code, tests and the content tools read them from here, so each text is the
// same wherever it is used.

#include <cstdint>

namespace Toolkit::Literals
{

// Between the groups of eight digits of UIMath::BinaryString.
constexpr const char* kBinarySeparator = " ";
// The game object the update manager creates for itself.
constexpr const char* kUpdateManagerObjectName = "_UIUpdateManager";
// The game object UIDebug creates to keep its lines on.
constexpr const char* kDebugObjectName = "_UIDebug";

// The player-preferences key of the UI sound volume.
constexpr const char* kSoundVolumeKey = "UISoundVolume";
// Around and between the names of UITools::GetHierarchy.
constexpr const char* kHierarchyQuote = "\"";
constexpr const char* kHierarchySeparator = "/";
// A line break stored as the two characters backslash and n, and the real one.
constexpr const char16_t* kLineBreakEscape = u"\\n";
constexpr const char16_t* kLineBreakText = u"\n";

// Draw calls: the upload errors (followed by the vertex count), the names of
// their two meshes (followed by the material's name), the shader-name
// suffixes of the clipping variants, the depth-only shader and the clip
// sharpness property the UI shaders read.
constexpr const char* kBadVertexCountMessage =
    "UIDrawCall: the vertex count must be a non-zero multiple of 4 "
    "with as many texture coordinates and colours: ";
constexpr const char* kTooManyVerticesMessage = "UIDrawCall: too many vertices for one draw call: ";
constexpr const char* kMeshNameA = "[UI] Mesh A for ";
constexpr const char* kMeshNameB = "[UI] Mesh B for ";
constexpr const char* kClipASuffix = " (ClipA)";
constexpr const char* kClipBSuffix = " (ClipB)";
constexpr const char* kSoftEdgeSuffix = " (SoftEdge)";
constexpr const char* kDepthShaderName = "Wenlo/Depth";
constexpr const char* kClipSharpnessProperty = "_ClipSharpness";

// A widget moved onto its panel's layer.
constexpr const char* kLayerMismatchWarning = "UIWidget: moved to its panel's layer";
// Panels: the refresh message, the no-root error around the widget's
// hierarchy path, the lost-node error before it, and the names of draw-call
// objects around the material's name.
constexpr const char* kRefreshMessage = "OnPanelRefresh";
constexpr const char* kNoRootMessagePrefix = "UIPanel: the widget ";
constexpr const char* kNoRootMessageSuffix = " is not below the panel's object";
constexpr const char* kNoNodeMessage = "UIPanel: no node for the widget ";
constexpr const char* kDrawCallNamePrefix = "_UIDrawCall [";
constexpr const char* kDrawCallNameSuffix = "]";

// Atlases: a lookup without a name, a unit change without a texture, and a
// replacement whose chain would lead back to the atlas.
constexpr const char* kEmptySpriteNameMessage = "UIAtlas: a sprite was asked for without a name";
constexpr const char* kAtlasNoTextureMessage =
    "UIAtlas: the atlas has no texture to convert its sprites with";
constexpr const char* kReplacementCycleMessage = "UIAtlas: the replacement would lead back to this atlas";

// Sliced sprites: a border scale set without an atlas texture to take the
// reference width from. Tiled sprites: the pieces of the too-many-tiles
// warning, around the hierarchy path, the tile's width and height, the
// scale's x and y and the pixel size.
constexpr const char* kBorderScaleNoTextureWarning =
    "UISlicedSprite: no atlas texture, the border reference width is kept";
constexpr const char* kTiledWarningPieces[6] = {"UITiledSprite ",    ": a tile of ", " x ",
                                                " pixels at scale ", " x ",          " and pixel size "};

// Hide flags of the toolkit's generated meshes and materials (never saved).
constexpr int32_t kGeneratedAssetHideFlags = 52;
// Hide flags of draw-call objects: hidden and not saved, or only not saved.
constexpr int32_t kHiddenDrawCallHideFlags = 61;
constexpr int32_t kShownDrawCallHideFlags = 60;

// Slider and volume tweens whose object has no slider or audio source.
constexpr const char* kMissingSliderMessage = "TweenSlider: no UISlider on the object or below it";
constexpr const char* kMissingAudioSourceMessage = "TweenVolume: no AudioSource on the object or below it";

// Scrolling components on an object without a UIPanel (they disable
// themselves).
constexpr const char* kSpringPanelWithoutPanelMessage = "SpringPanel: no UIPanel on the object";
constexpr const char* kDraggablePanelWithoutPanelMessage = "UIDraggablePanel: no UIPanel on the object";

// Event messages the UI camera sends by name, and the default messages of
// the text input, the checkbox and the slider; every receiver answers these.
constexpr const char* kOnHover = "OnHover";
constexpr const char* kOnPress = "OnPress";
constexpr const char* kOnSelect = "OnSelect";
constexpr const char* kOnClick = "OnClick";
constexpr const char* kOnDoubleClick = "OnDoubleClick";
constexpr const char* kOnDrag = "OnDrag";
constexpr const char* kOnDrop = "OnDrop";
constexpr const char* kOnInput = "OnInput";
constexpr const char* kOnScroll = "OnScroll";
constexpr const char* kOnKey = "OnKey";
constexpr const char* kOnTooltip = "OnTooltip";
constexpr const char* kOnSubmit = "OnSubmit";
constexpr const char* kOnActivate = "OnActivate";
constexpr const char* kOnSliderChange = "OnSliderChange";
// The input axes the event camera reads for the scroll wheel and controller
// navigation, the text the Delete key types (one backspace) and the class
// whose presence on the selection marks a text input.
constexpr const char* kScrollAxisName = "Mouse ScrollWheel";
constexpr const char* kVerticalAxisName = "Vertical";
constexpr const char* kHorizontalAxisName = "Horizontal";
constexpr const char16_t* kDeleteKeyText = u"\b";
constexpr const char* kTextInputClassName = "UIInput";

// Controls: a slider without foreground or box collider, a thumb on a filled
// sprite that fills neither across nor up, a colour button with nothing to
// colour, and a root's broadcast without a parameter or an orthographic
// camera below a root.
constexpr const char* kSliderNeedsPartsText = "UISlider: needs a foreground or a box collider to work";
constexpr const char* kThumbFillDirectionText =
    "UISlider: the thumb follows only a horizontally or vertically filled sprite";
constexpr const char* kNothingToColorText = ": nothing to colour (no widget, renderer or light)";
constexpr const char* kRootBroadcastNullMessage = "UIRoot: a broadcast needs a parameter";
constexpr const char* kRootOrthoCameraWarning =
    "UIRoot: an orthographic camera below the root is not needed; it was disabled";

// The saved option: its key when none is given is this prefix and the
// object's name; a checkbox's state is stored as one of two words.
constexpr const char* kSavedOptionKeyPrefix = "Saved option: ";
constexpr const char* kTrueText = "true";
constexpr const char* kFalseText = "false";

// Bitmap fonts: printing without glyphs, the missing atlas entry (the name,
// then the atlas's hierarchy path, follow each piece) and a replacement whose
// chain would lead back to the font.
constexpr const char* kFontInvalidMessage = "UIBitmapFont: the font has no glyphs to print with";
constexpr const char* kFontSpriteMissingStart = "UIBitmapFont: no sprite \"";
constexpr const char* kFontSpriteMissingMiddle = "\" in the atlas ";
constexpr const char* kFontReplacementCycleMessage = "UIBitmapFont: the replacement would lead back to this font";

// Labels: what a password label shows for each character; the game label's
// error when the scene holds no font, and the start of its text log line.
constexpr const char16_t* kPasswordMaskText = u"*";
constexpr const char* kGameLabelNoFontMessage = "UIGameLabel: the scene holds no bitmap font";
constexpr const char* kGameLabelTextLogPrefix = "UIGameLabel text: ";

// Text inputs: the caret after the text being typed, the message sent to the
// input's own object after each typed change, and the characters the float
// and name validators allow once.
constexpr const char16_t* kCaretText = u"|";
constexpr const char* kInputChangedMessage = "OnInputChanged";
constexpr const char16_t* kDecimalPointText = u".";
constexpr const char16_t* kApostropheText = u"'";
// The shader a texture widget gives the material it makes for itself.
constexpr const char* kDefaultTextureShaderName = "Wenlo/Texture";

// The game's localisation service, reached by name: its class, the tag of
// the objects it re-localises, the message it broadcasts after a language
// change, and the language names a localised object can be scaled for.
constexpr const char* kLocalizationServiceNamespace = "Game";
constexpr const char* kLocalizationServiceClass = "LocalizationService";
constexpr const char* kLocalizeTag = "Localize";
constexpr const char* kLanguageRefreshMessage = "OnLanguageRefresh";
// A number a localised label shows in place of its key; the suffix of the
// name of the game label made beside one; the message the language
// selection's popup list sends with the chosen language.
constexpr const char* kFormatPattern = "{0:N0}";
constexpr const char* kGameLabelNameSuffix = " (game label)";
constexpr const char* kLanguageSelectedMessage = "OnLanguageSelected";
constexpr const char* kLanguageNames[11] = {"English", "French",   "German",  "Italian",           "Spanish",
                                            "Portuguese", "Russian", "Japanese", "Korean", "ChineseSimplified",
                                            "ChineseTraditional"};

// The centre-on-child warning without a draggable panel above it: the
// component's type name, the middle, the panel's type name and the end.
constexpr const char* kCenterOnChildMessageMiddle = " needs a ";
constexpr const char* kCenterOnChildMessageEnd = " on its object or above it";

// Popup lists: the message sent with a new selection, the name of the
// list object, and the error of an opening whose highlight sprite is not in
// the atlas (the list closes instead).
constexpr const char* kSelectionChangeMessage = "OnSelectionChange";
constexpr const char* kDropDownListName = "Drop-down List";
constexpr const char* kPopupHighlightMissingMessage =
    "UIPopupList: the atlas has no highlight sprite of that name; the list stays closed";

// A draggable camera without its bounds root: after the object's hierarchy
// path.
constexpr const char* kBoundsRootMissingMessage = ": a draggable camera needs a bounds root";

} // namespace Toolkit::Literals
