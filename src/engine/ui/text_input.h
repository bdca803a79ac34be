#pragma once

#include <string>

#include "engine/scene/attributes.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

namespace pertasa {

/// A one-line field. The text is in logical order, and the caret counts its characters.
class TextInput final : public Component, public PressHandler, public TypingHandler {
public:
    /// The two labels and the caret's box lie inside a box that clips.
    TextInput(Label& shown, Label& hint, Box& caret) : shown_(shown), hint_(hint), caretBox_(caret) {}

    /// Gets the text after each change, also by code.
    Action changed;
    /// Gets the text when the field loses the keyboard.
    Action ended;
    /// Gets the text on Enter, after `ended`.
    Action submitted;
    bool masked = false;
    /// Takes digits only, and stores Persian ones as Latin.
    bool numeric = false;
    /// In characters.
    int limit = 200;

    std::string text() const;
    void setText(std::string_view text);
    int caret() const { return caret_; }
    bool isFocused() const { return input().hasKeyboard(*this); }
    void focus();

    void onTap(const Pointer& pointer) override;
    void onType(std::string_view text) override;
    void onEditKey(Key key) override;
    void onBlur() override;

private:
    void lateUpdate() override;
    void onDisable() override;

    int length() const { return static_cast<int>(text_.size()); }
    void edited();
    void moveCaret(int to);
    void stepCaret(float towardX);

    Ref<Label> shown_, hint_;
    Ref<Box> caretBox_;
    std::u32string text_;
    int caret_ = 0;
    double caretMovedAt_ = 0;
};

}  // namespace pertasa
