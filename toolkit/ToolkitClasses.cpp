/*
 * Hands the toolkit's script classes to the runtime's class library, as template arguments of a
 * run of RegisterClasses calls. Nothing is computed or returned, so the lists themselves are the
 * content to maintain. A class added to the toolkit needs its header included above and its name
 * in one of the lists. Several names, such as UINode, UITiledSprite and UIGameLabel, have no
 * header of their own name here and come in with another include.
 */
#include "toolkit/ToolkitClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "toolkit/ActiveAnimation.h"
#include "toolkit/BitmapFontData.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenFOV.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenRotation.h"
#include "toolkit/TweenScale.h"
#include "toolkit/TweenSlider.h"
#include "toolkit/TweenTransform.h"
#include "toolkit/TweenVolume.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIBitmapFont.h"
#include "toolkit/UIButtonSound.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UICamera.h"
#include "toolkit/UICenterOnChild.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDebug.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggableCamera.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIDrawCall.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UIGeometry.h"
#include "toolkit/UIHintBox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIImageButton.h"
#include "toolkit/UILanguageSelection.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UIPopupList.h"
#include "toolkit/UIOrthoCamera.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UISavedOption.h"
#include "toolkit/UIStretch.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISliderColors.h"
#include "toolkit/UISoundVolume.h"
#include "toolkit/UISprite.h"
#include "toolkit/UISpriteAnimation.h"
#include "toolkit/UITable.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITextList.h"
#include "toolkit/UITexture.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIUpdateManager.h"
#include "toolkit/UIViewport.h"
#include "toolkit/UIWidget.h"

namespace Toolkit
{

void RegisterToolkitClasses()
{
    // IgnoreTimeScale stands ahead of the classes derived from it, SpringPosition in this list and
    // SpringPanel in the next. Keep a base before its derived classes when adding to these lists.
    brisol::RegisterClasses<UpdateCallback, UpdateEntry, DestroyEntry, UIUpdateManager, UIDrawCall,
                            UIGeometry, UINode, UIWidget, UIPanel, UIAtlasSprite, UIAtlas, UISprite,
                            UIPanelAlpha, UISlicedSprite, UITiledSprite, UIFilledSprite, IgnoreTimeScale,
                            SpringPositionFinishedHandler, SpringPosition, UICameraHighlightEntry,
                            UICamera>();
    // Delegate types are listed just ahead of the component they serve, as with
    // UITweenerFinishedHandler and UITweener, or TableLayoutHandler and UITable. They are script
    // classes too and need an entry of their own.
    brisol::RegisterClasses<UITweenerFinishedHandler, UITweener, TweenAlpha, TweenColor, TweenFOV, TweenPosition,
                            TweenRotation, TweenTransform, TweenVolume, ActiveAnimationFinishedHandler,
                            ActiveAnimation, SpringPanel, DragFinishedHandler, UIDraggablePanel, UIGrid,
                            TableLayoutHandler, UITable, TweenScale, UILocalize, UIDragPanelContents,
                            UICenterOnChild, PopupSelectionHandler, UIPopupList, UIDragObject,
                            TweenSlider, UIDraggableCamera, UIDragCamera>();
    // The same order holds for the controls: the state, value and change handlers come before
    // UICheckbox, UISlider and UIScrollBar, and the event handlers before UIEventListener.
    brisol::RegisterClasses<UICameraPointerState, UIEventVoidHandler, UIEventBoolHandler, UIEventFloatHandler,
                            UIEventVectorHandler, UIEventObjectHandler, UIEventStringHandler, UIEventListener,
                            UIForwardEvents, UIRoot, UIAnchor, UIButtonScale, UIButtonMessage, UIButtonKeys,
                            UICheckboxStateHandler, UICheckbox, UICheckboxControlledComponent,
                            UICheckboxControlledObject, UISavedOption, UISliderValueHandler, UISlider,
                            UIScrollBarChangeHandler, UIScrollBar, UIButtonColor, UIPushButton, UIButtonOffset,
                            UIButtonRotation, UIButtonPlayer, UIButtonPlayAnimation, UIButtonTween,
                            UIButtonSound>();
    // The list goes from the glyph data to the font and then to the labels.
    brisol::RegisterClasses<GlyphKerning, BitmapGlyph, BitmapSymbol, BitmapFontData, UIBitmapFont, UITextLabel,
                            UIGameLabel>();
    brisol::RegisterClasses<TextListParagraph, UITextList>();
    // The event camera recognises a text input by the class name "UIInput", kept in
    // ToolkitLiterals.h, so renaming that class means changing the literal as well.
    brisol::RegisterClasses<UIInputSubmitHandler, UIInputValidatorHandler, UIInput, UIInputSaved, UIInputValidator>();
    brisol::RegisterClasses<UIHintBox>();
    brisol::RegisterClasses<UISliderColors, UISoundVolume>();
    // UIStretch shares its container rectangle with UIAnchor, which is registered with the
    // controls above.
    brisol::RegisterClasses<UIStretch, UIOrthoCamera, UIViewport, UILanguageSelection>();
    brisol::RegisterClasses<UITexture, UISpriteAnimation, UIImageButton>();
    brisol::RegisterClasses<UIDebug>();
}

} // namespace Toolkit
