#pragma once
// The on-screen keyboard the engine's scripts open: one delegate owns a
// single-line field with a toolbar and a multi-line view, configures one of
// them per request, places it above the system keyboard, refuses emoji in the
// single-line field and answers the engine's polling for text and state.

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextInput.h"

#include <memory>
#include <string>
#include <vector>

struct KeyboardShowParam
{
    const char* text = nullptr;
    const char* placeholder = nullptr;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int appearance = 0;
    uint8_t multiline = 0;
    uint8_t secure = 0;
};

class KeyboardDelegate
{
public:
    // Makes the instance at launch; a second call is an assertion failure.
    static void Initialize();
    // The instance, made when absent.
    static KeyboardDelegate* Instance();
    // Whether the instance exists (without making it).
    static KeyboardDelegate* Existing();
    static void StartReorientation();
    static void FinishReorientation();
    // Drops the instance (a new application run in the same process).
    static void Destroy();

    ~KeyboardDelegate();

    void SetKeyboardParams(const KeyboardShowParam& param);
    void Show() { ShowUI(); }
    void Hide();
    void ShowUI();
    void HideUI();
    void SystemHideKeyboard();
    void PositionInput(const foundation::Rect& keyboard, float x, float y);
    void UpdateInputHidden();
    void ShouldHideInput(bool hide) { m_InputHidden = hide; }
    foundation::Rect QueryArea() const;
    std::string GetText() const;
    void SetText(const std::string& text);

    void TextInputDone() { Hide(); }
    void TextInputCancel();

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool IsCanceled() const { return m_Canceled; }

    foundation::TextInput& GetTextField() { return *m_TextField; }
    foundation::TextInput& GetTextView() { return *m_TextView; }
    foundation::TextInput& GetInputView() { return *m_InputView; }
    const std::shared_ptr<foundation::View>& GetEditView() const { return m_EditView; }
    const std::shared_ptr<foundation::View>& GetFieldToolbar() const { return m_FieldToolbar; }

private:
    KeyboardDelegate();
    void SetTextInputTraits(foundation::TextInput& input, const KeyboardShowParam& param, int capitalization);
    std::shared_ptr<foundation::View> CreateToolbarWithView(const std::shared_ptr<foundation::View>& view);
    foundation::Rect KeyboardRectangle(const foundation::Notification& notification) const;
    void KeyboardDidShow(const foundation::Notification& notification);
    void KeyboardDidChangeFrame(const foundation::Notification& notification);

    std::shared_ptr<foundation::TextInput> m_TextView;
    std::shared_ptr<foundation::View> m_ViewToolbar;
    std::shared_ptr<foundation::TextInput> m_TextField;
    std::shared_ptr<foundation::View> m_FieldToolbar;
    std::shared_ptr<foundation::TextInput> m_InputView;
    std::shared_ptr<foundation::View> m_EditView;
    foundation::Rect m_Area;
    std::string m_InitialText;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
};

// Whether a replacement text holds an emoji, walked by composed character
// sequences of its UTF-16 form. Invalid UTF-8 is refused as well.
bool ContainsEmoji(const std::string& utf8);

// The engine's keyboard entry points.
void SetKeyboardParams(int keyboardType, int autocorrection, bool multiline, bool secure, int appearance,
                   const char* text, const char* placeholder);
void ShowKeyboard();
void HideKeyboardShell();
void SetKeyboardTextShell(const char* text);
// A UTF-8 copy, valid until the next call.
const char* GetKeyboardTextShell();
bool IsKeyboardDoneShell();
