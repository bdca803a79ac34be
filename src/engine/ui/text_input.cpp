/*
 * Edits one line of text held as code points, so that the caret is a plain index into it. Typing,
 * erasing and setText change the text and the caret first and then call edited(), which refreshes
 * the labels and reports. Taps and arrows work on the caret places of the shown label's layout,
 * which must have one more entry than the text has characters. Each frame lateUpdate blinks the
 * caret and slides a long text under it.
 */
#include "engine/ui/text_input.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

constexpr char32_t kMaskDot = U'•';
constexpr double kBlinkPeriod = 1;

char32_t latinDigit(char32_t c) {
    for (const char32_t zero : {U'۰', U'٠'}) {
        // Persian '۷' lies 7 after its zero and becomes '7'; the Arabic digits are a separate
        // block.
        if (c >= zero && c <= zero + 9) return U'0' + (c - zero);
    }
    return c;
}

}  // namespace

std::string TextInput::text() const {
    return encodeUtf8(text_);
}

void TextInput::setText(std::string_view text) {
    std::u32string next = decodeUtf8(text);
    if (next == text_) return;
    text_ = std::move(next);
    // Comes after the new text is in, because moveCaret clamps to the current length.
    moveCaret(length());
    edited();
}

void TextInput::focus() {
    input().giveKeyboard(this);
    moveCaret(length());
}

void TextInput::onTap(const Pointer& pointer) {
    // A first tap goes to the end, where typing usually carries on; a further one places the caret.
    if (!isFocused()) return focus();
    const float x = shown_->node().toLocal(Vec3(pointer.position, 0)).x - shown_->topLeft().x;
    const auto& carets = shown_->layout().carets;
    const auto nearest = std::ranges::min_element(carets, {}, [x](Vec2 place) { return std::abs(place.x - x); });
    moveCaret(static_cast<int>(nearest - carets.begin()));
}

void TextInput::onType(std::string_view text) {
    const int before = length();
    for (char32_t c : decodeUtf8(text)) {
        if (numeric) c = latinDigit(c);
        // Checked for each character, so a paste of 5 into 198 with a limit of 200 keeps the first
        // 2.
        if (c < U' ' || length() >= limit || (numeric && (c < U'0' || c > U'9'))) continue;
        text_.insert(caret_, 1, c);
        moveCaret(caret_ + 1);
    }
    if (length() != before) edited();
}

void TextInput::onEditKey(Key key) {
    const bool erasesBack = key == Key::Backspace && caret_ > 0;
    if (erasesBack || (key == Key::Delete && caret_ < length())) {
        // Backspace at caret 3 steps to 2 and erases character 2; Delete stays at 3 and erases
        // character 3.
        moveCaret(caret_ - erasesBack);
        text_.erase(caret_, 1);
        edited();
    }
    if (key == Key::Left || key == Key::Right) stepCaret(key == Key::Left ? -1 : 1);
    if (key == Key::Home || key == Key::End) moveCaret(key == Key::Home ? 0 : length());
    if (key == Key::Enter || key == Key::Back) input().giveKeyboard({});
    if (key == Key::Enter) submitted(text());
}

void TextInput::onBlur() {
    ended(text());
}

void TextInput::onDisable() {
    if (isFocused()) input().giveKeyboard({});
}

void TextInput::edited() {
    // One dot for each character keeps caret indices valid in the masked text.
    shown_->setText(encodeUtf8(masked ? std::u32string(text_.size(), kMaskDot) : text_));
    hint_->setActive(text_.empty());
    changed(text());
}

void TextInput::moveCaret(int to) {
    caret_ = std::clamp(to, 0, length());
    caretMovedAt_ = world().realTime();
}

// An arrow moves the caret that way on the screen, whichever way the text runs there.
void TextInput::stepCaret(float towardX) {
    const auto& carets = shown_->layout().carets;
    float nearest = kUnlimited;
    int best = caret_;
    for (int i = 0; i <= length(); ++i) {
        const float distance = (carets.at(i).x - carets.at(caret_).x) * towardX;
        // Places closer than 0.1 count as the same, so an arrow skips characters that share a
        // caret place. With none further that way, the caret stays.
        if (distance > 0.1f && distance < nearest) std::tie(nearest, best) = std::pair(distance, i);
    }
    moveCaret(best);
}

void TextInput::lateUpdate() {
    const bool focused = isFocused();
    caretBox_->opacity = focused && std::fmod(world().realTime() - caretMovedAt_, kBlinkPeriod) < kBlinkPeriod / 2;
    float& shift = shown_->node().localPosition.x;
    if (!focused) {
        shift = 0;
        return;
    }
    // A text that is longer than the field slides, to keep the caret in view.
    screen().settle();
    const float x = shown_->topLeft().x + shown_->layout().carets.at(caret_).x;
    const Rect field = shown_->box().rect();
    // In a field from -100 to 100, a caret at 130 gives a shift of -30. Going back to 120 keeps
    // -30, as the caret then shows at 90: the text moves only when the caret would leave.
    shift = shown_->overflows() ? std::clamp(x + shift, field.min.x, field.max.x) - x : 0;
    caretBox_->node().localPosition.x = x + shift;
}

}  // namespace pertasa
