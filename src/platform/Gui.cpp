/*
 * Pages own their buttons and edit boxes, and the front page is last in pages_, so hit tests walk
 * backwards. Mouse events record the pressed button or focus an edit box and queue clicks tagged
 * with layoutVersion_. Removing a page or button clears dangling pressed or focused pointers and
 * bumps the version, so DeliverClicks drops clicks queued before the change.
 */
#include "platform/Gui.h"

#include <algorithm>

namespace zb {

namespace {

constexpr char kFirstPrintable = 32;
constexpr char kLastPrintable = 126;

}  // namespace

void GuiButton::Draw(Canvas& canvas, bool underPointer) const {
    // A missing hover picture means the normal picture and tile are used under the pointer too.
    const Picture* picture = underPointer && HoverPicture ? HoverPicture : NormalPicture;
    if (!Visible || !picture) return;
    const int tile = underPointer && HoverPicture ? HoverTile : NormalTile;
    canvas.drawImage(*picture, tile, X, Y);
}

bool GuiEdit::Type(char c) {
    if (c < kFirstPrintable || c > kLastPrintable) return false;
    if (static_cast<int>(Text.size()) >= MaxLength) return false;
    // The cursor is clamped into the text first, so an out-of-range CursorPos inserts at an end
    // instead of past it.
    const size_t at = static_cast<size_t>(std::clamp(CursorPos, 0, static_cast<int>(Text.size())));
    Text.insert(at, 1, c);
    CursorPos = static_cast<int>(at) + 1;
    return true;
}

void GuiEdit::Draw(Canvas& canvas) const {
    if (NormalPicture) canvas.drawImage(*NormalPicture, NormalTile, X, Y);
    const int textX = static_cast<int>(X) + LeftMargin;
    // Centred in the box: a box 24 high with a 16-pixel line draws the text 4 pixels down.
    const int textY = static_cast<int>(Y) + (Height - Font.lineHeight()) / 2;  // the line centred in the box
    canvas.drawText(Font, textX, textY, Text);
    if (Focused && !CursorMark.empty()) canvas.drawText(Font, textX + canvas.textWidth(Font, Text), textY, CursorMark);
}

GuiButton* GuiList::AddButton() { return buttons_.emplace_back(std::make_unique<GuiButton>()).get(); }

GuiEdit* GuiList::AddEdit() { return edits_.emplace_back(std::make_unique<GuiEdit>()).get(); }

void GuiList::RemoveButton(GuiButton* button) {
    // The owner is told before erasing, while the pointer still names a live button.
    owner_->ButtonRemoved(button);
    std::erase_if(buttons_, [button](const auto& b) { return b.get() == button; });
}

GuiList* Gui::CreatePage(const std::string& name) {
    return pages_.emplace_back(std::make_unique<GuiList>(*this, name)).get();
}

void Gui::DestroyPage(GuiList* page) {
    if (!page) return;
    Forget(page);
    std::erase_if(pages_, [page](const auto& p) { return p.get() == page; });
}

void Gui::Forget(GuiList* page) {
    // Any queued click may belong to this page, so all of them become stale.
    ++layoutVersion_;
    for (const auto& b : page->Buttons())
        if (pressed_ == b.get()) pressed_ = nullptr;
    for (const auto& e : page->Edits())
        if (focused_ == e.get()) focused_ = nullptr;
}

void Gui::ButtonRemoved(GuiButton* button) {
    ++layoutVersion_;
    if (pressed_ == button) pressed_ = nullptr;
}

GuiButton* Gui::ButtonAt(int x, int y) const {
    // Searches front to back, so a button on a front page hides one beneath it.
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page)
        for (const auto& b : (*page)->Buttons())
            if (b->ClickableAt(x, y)) return b.get();
    return nullptr;
}

GuiEdit* Gui::EditAt(int x, int y) const {
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page)
        for (const auto& e : (*page)->Edits())
            if (e->Contains(x, y)) return e.get();
    return nullptr;
}

void Gui::MouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Gui::MouseDown(int x, int y) {
    MouseMove(x, y);
    buttonHeld_ = true;
    // A button takes the press before any edit box underneath, and that edit box keeps its focus.
    pressed_ = ButtonAt(x, y);
    if (pressed_) return;
    if (GuiEdit* edit = EditAt(x, y)) {
        Focus(edit);
        // Edit box clicks are queued on press, unlike buttons, which queue on release.
        if (edit->OnClick) pendingClicks_.push_back({edit->OnClick, layoutVersion_});
    }
}

void Gui::MouseUp(int x, int y) {
    MouseMove(x, y);
    buttonHeld_ = false;
    GuiButton* released = ButtonAt(x, y);
    // Released over a different button, or over nothing, the press is dropped without a click.
    if (pressed_ && released == pressed_ && pressed_->OnClick)
        pendingClicks_.push_back({pressed_->OnClick, layoutVersion_});
    pressed_ = nullptr;
}

void Gui::TextInput(char c) {
    if (focused_) focused_->Type(c);
}

void Gui::Focus(GuiEdit* edit) {
    if (focused_) focused_->Focused = false;
    focused_ = edit;
    if (focused_) focused_->Focused = true;
}

void Gui::DeliverClicks() {
    // Handlers run from a copy: one may destroy its page (and queue nothing valid after it).
    auto clicks = std::move(pendingClicks_);
    // Clears the moved-from vector so it is known to be empty before handlers queue new clicks.
    pendingClicks_.clear();
    for (auto& click : clicks) {
        // Versions are compared at delivery, so a handler that removes a page or button also
        // cancels the clicks queued after its own.
        if (click.layoutVersion != layoutVersion_) continue;
        click.handler();
    }
}

void Gui::Draw(Canvas& canvas) {
    for (const auto& page : pages_) {
        for (const auto& b : page->Buttons()) {
            // While the button is held, no button shows its hover look.
            const bool underPointer = !buttonHeld_ && b->ClickableAt(mouseX_, mouseY_);
            b->Draw(canvas, underPointer);
        }
        for (const auto& e : page->Edits()) e->Draw(canvas);
    }
}

}  // namespace zb
