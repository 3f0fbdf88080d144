#pragma once
// Picture buttons and one-line edit boxes on GUI pages. Pure C++: the frame loop feeds it
// pointer and text events and it draws through Canvas.
//
// A click is the left button pressed and released over the same visible, enabled button.
// Clicks are queued when they happen and their handlers run from DeliverClicks(), which the
// frame loop calls between two frames; a handler may destroy the page it came from.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace zb {

class GuiButton {
public:
    float X = 0, Y = 0;
    int Width = 0, Height = 0;
    const Picture* NormalPicture = nullptr;  // shown normally (and pressed)
    int NormalTile = 0;
    const Picture* HoverPicture = nullptr;   // shown under the pointer; null: the normal look
    int HoverTile = 1;
    bool Visible = true;
    bool Enabled = true;
    std::function<void()> OnClick;

    void Draw(Canvas& canvas, bool underPointer) const;
    bool ClickableAt(int px, int py) const { return Visible && Enabled && Contains(px, py); }
    bool Contains(int px, int py) const {
        return px >= X && py >= Y && px < X + Width && py < Y + Height;
    }
};

class GuiEdit {
public:
    float X = 0, Y = 0;
    int Width = 0, Height = 0;
    const Picture* NormalPicture = nullptr;
    int NormalTile = 0;
    std::string Text;
    int MaxLength = 12;
    int LeftMargin = 3;
    std::string CursorMark = ".";
    int CursorPos = 0;
    FontSpec Font;  // the regenerated bitmap font
    bool Focused = false;
    std::function<void()> OnClick;

    // Inserts a typed character at the cursor if it is printable ASCII (32..126) and the text
    // is shorter than MaxLength; anything else could corrupt the settings file it ends up in.
    bool Type(char c);
    void Draw(Canvas& canvas) const;
    bool Contains(int px, int py) const {
        return px >= X && py >= Y && px < X + Width && py < Y + Height;
    }
};

class Gui;

class GuiList {
public:
    GuiList(Gui& owner, std::string name) : Name(std::move(name)), owner_(&owner) {}
    std::string Name;
    GuiButton* AddButton();
    GuiEdit* AddEdit();
    void RemoveButton(GuiButton* button);
    const std::vector<std::unique_ptr<GuiButton>>& Buttons() const { return buttons_; }
    const std::vector<std::unique_ptr<GuiEdit>>& Edits() const { return edits_; }

private:
    Gui* owner_;
    std::vector<std::unique_ptr<GuiButton>> buttons_;
    std::vector<std::unique_ptr<GuiEdit>> edits_;
};

class Gui {
public:
    // A new page, brought to the front.
    GuiList* CreatePage(const std::string& name);
    // Destroys the page with its buttons and edit boxes; clicks still queued for it are dropped.
    void DestroyPage(GuiList* page);
    bool HasPages() const { return !pages_.empty(); }

    // Pointer events in surface coordinates.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    // A typed character, for the edit box that has the keyboard focus.
    void TextInput(char c);
    // Runs the click handlers queued since the last call.
    void DeliverClicks();

    // Gives the keyboard focus to an edit box (null: to none).
    void Focus(GuiEdit* edit);
    GuiEdit* FocusedEdit() const { return focused_; }

    void Draw(Canvas& canvas);

private:
    friend class GuiList;
    void ButtonRemoved(GuiButton* button);
    GuiButton* ButtonAt(int x, int y) const;
    GuiEdit* EditAt(int x, int y) const;
    void Forget(GuiList* page);

    std::vector<std::unique_ptr<GuiList>> pages_;  // back to front
    struct PendingClick {
        std::function<void()> handler;
        unsigned layoutVersion;
    };
    std::vector<PendingClick> pendingClicks_;
    GuiButton* pressed_ = nullptr;
    GuiEdit* focused_ = nullptr;
    int mouseX_ = -1, mouseY_ = -1;
    bool buttonHeld_ = false;
    unsigned layoutVersion_ = 0;  // changes whenever a page or button goes away
};

}  // namespace zb
