// Picture buttons and edit boxes: clicks, looks, typing.
#include <gtest/gtest.h>

#include "platform/Gui.h"
#include "platform/NullPlatform.h"
#include "support/MenuPictures.h"

namespace zb {
namespace {

// A two-tile sheet named "b_ok". The recorded tile strings read "b_ok:0" for the first tile and
// "b_ok:1" for the second.
const Picture kButtonPicture = test::Sheet("b_ok", 100, 40, 2);

// Records which tile of which picture was drawn.
class TileCanvas : public NullCanvas {
public:
    // Records each tile as "picture name:tile index", ignoring where it was drawn.
    void drawTile(const Picture& p, int tile, float, float, float, float, const DrawParams&) override {
        tiles.push_back(p.name + ":" + std::to_string(tile));
    }
    void drawText(const FontSpec&, int x, int, std::string_view text) override {
        texts.push_back(std::to_string(x) + ":" + std::string(text));
    }
    std::vector<std::string> tiles;
};

struct GuiFixture : ::testing::Test {
    // The button is sized to one tile of the sheet and uses the same sheet for its normal and
    // hover looks. Its handler records the button, so a test can tell which one was clicked.
    GuiButton* AddButton(GuiList* page, float x, float y) {
        GuiButton* b = page->AddButton();
        b->X = x;
        b->Y = y;
        b->Width = kButtonPicture.tileWidth;
        b->Height = kButtonPicture.tileHeight;
        b->NormalPicture = b->HoverPicture = &kButtonPicture;
        b->OnClick = [this, b] { clicked.push_back(b); };
        return b;
    }
    Gui gui;
    // Declared after gui on purpose: members are built in declaration order, and the page needs
    // gui to exist first.
    GuiList* page = gui.CreatePage("GUI2");
    std::vector<GuiButton*> clicked;
};

TEST_F(GuiFixture, ClickIsPressAndReleaseOverTheSameButtonDeliveredBetweenFrames) {
    GuiButton* a = AddButton(page, 0, 0);
    GuiButton* b = AddButton(page, 200, 0);

    // Press and release land on different points of the same button, which still counts as a
    // click.
    gui.MouseDown(10, 10);
    gui.MouseUp(20, 20);
    EXPECT_TRUE(clicked.empty()) << "handlers wait for DeliverClicks";
    gui.DeliverClicks();
    EXPECT_EQ(clicked, std::vector<GuiButton*>{a});

    clicked.clear();
    gui.MouseDown(10, 10);  // pressed on a, released on b
    gui.MouseUp(210, 10);
    // Pressing on empty space and releasing on a button gives no click either.
    gui.MouseDown(150, 10);  // pressed between the buttons, released on b
    gui.MouseUp(210, 10);
    gui.DeliverClicks();
    EXPECT_TRUE(clicked.empty());
    (void)b;
}

TEST_F(GuiFixture, HiddenOrDisabledButtonsTakeNoClicks) {
    GuiButton* hidden = AddButton(page, 0, 0);
    hidden->Visible = false;
    GuiButton* disabled = AddButton(page, 200, 0);
    disabled->Enabled = false;
    for (int x : {10, 210}) {
        gui.MouseDown(x, 10);
        gui.MouseUp(x, 10);
    }
    gui.DeliverClicks();
    EXPECT_TRUE(clicked.empty());
}

// Button a's handler replaces the page. The click on the second button, and the repeat click on a,
// were queued against the old page and must be dropped rather than run.
TEST_F(GuiFixture, HandlerMayDestroyThePageOfLaterQueuedClicks) {
    GuiButton* a = AddButton(page, 0, 0);
    AddButton(page, 200, 0);
    a->OnClick = [this] {
        gui.DestroyPage(page);
        page = gui.CreatePage("GUI2");
    };
    for (int x : {10, 210, 10}) {
        gui.MouseDown(x, 10);
        gui.MouseUp(x, 10);
    }
    gui.DeliverClicks();
    EXPECT_TRUE(clicked.empty()) << "clicks queued for the destroyed page are dropped";
    EXPECT_TRUE(page->Buttons().empty());
}

TEST_F(GuiFixture, ButtonLooks) {
    GuiButton* b = AddButton(page, 0, 0);
    // The sheet has only two tiles, so asking for tile 7 shows tile 1.
    b->HoverTile = 7;  // past the last tile: the last tile is shown
    TileCanvas canvas;
    auto drawn = [&] {
        canvas.tiles.clear();
        gui.Draw(canvas);
        return canvas.tiles;
    };
    // With the mouse far outside the button, the normal tile 0 is drawn.
    gui.MouseMove(500, 500);
    EXPECT_EQ(drawn(), std::vector<std::string>{"b_ok:0"});
    gui.MouseMove(10, 10);
    EXPECT_EQ(drawn(), std::vector<std::string>{"b_ok:1"});
    gui.MouseDown(10, 10);
    EXPECT_EQ(drawn(), std::vector<std::string>{"b_ok:0"}) << "held down shows the normal look";
    gui.MouseUp(10, 10);
    b->Visible = false;
    EXPECT_TRUE(drawn().empty());
}

// Characters ' ' to '~' are accepted. Control codes, DEL and bytes above 127 are refused with
// false. The box stops at 12 characters, so of "abcdefghijk" only "abcdefghij" fits after " ~".
TEST(GuiEditBox, TypesOnlyPrintableAsciiUpToItsLength) {
    GuiEdit e;
    EXPECT_TRUE(e.Type(' '));
    EXPECT_TRUE(e.Type('~'));
    for (char c : {'\0', '\b', '\t', '\r', '\n', '\x1b', '\x7f', static_cast<char>(0xE9), static_cast<char>(0xFF)})
        EXPECT_FALSE(e.Type(c)) << static_cast<int>(static_cast<unsigned char>(c));
    EXPECT_EQ(e.Text, " ~");
    for (char c : std::string("abcdefghijk")) e.Type(c);
    EXPECT_EQ(e.Text.size(), 12u);
    EXPECT_EQ(e.Text, " ~abcdefghij");
}

TEST(GuiEditBox, InsertsAtTheCursorWhereverItStands) {
    GuiEdit e;
    e.Text = "ac";
    e.CursorPos = 1;
    e.Type('b');
    EXPECT_EQ(e.Text, "abc");
    // A cursor past the end of the text makes typing append.
    e.CursorPos = 99;
    e.Type('d');
    EXPECT_EQ(e.Text, "abcd");
}

TEST_F(GuiFixture, EditBoxTakesFocusOnClickAndShowsItsMark) {
    GuiEdit* e = page->AddEdit();
    e->X = 100;
    e->Y = 100;
    e->Width = 200;
    e->Height = 40;
    e->Font.size = 10;
    e->Text = "Ann";
    e->CursorPos = 3;
    int editClicks = 0;
    e->OnClick = [&] { ++editClicks; };

    gui.TextInput('x');
    EXPECT_EQ(e->Text, "Ann") << "no focus, no typing";

    TileCanvas canvas;
    gui.Draw(canvas);
    // Unfocused, only the text is drawn, at X + 3.
    EXPECT_EQ(canvas.texts, std::vector<std::string>{"103:Ann"});

    gui.MouseDown(150, 110);
    gui.MouseUp(150, 110);
    gui.DeliverClicks();
    EXPECT_EQ(editClicks, 1);
    EXPECT_TRUE(e->Focused);
    gui.TextInput('e');
    EXPECT_EQ(e->Text, "Anne");

    canvas.texts.clear();
    gui.Draw(canvas);
    // Once focused, a second text (the mark) is drawn right after the end of "Anne".
    EXPECT_EQ(canvas.texts, (std::vector<std::string>{"103:Anne", "127:."}));

    // Destroying the page must clear the focus, so later typing cannot reach the freed box.
    gui.DestroyPage(page);
    EXPECT_EQ(gui.FocusedEdit(), nullptr);
    gui.TextInput('z');  // must not reach the freed box
}

}  // namespace
}  // namespace zb
