#pragma once
// The GUI page of one screen ("GUI2", brought to the front), destroyed with its buttons and
// edit box when the screen goes.
#include "platform/Gui.h"

namespace zb {

class PageGui {
public:
    explicit PageGui(Gui& gui) : gui_(gui) {}
    ~PageGui() { Destroy(); }
    PageGui(const PageGui&) = delete;
    PageGui& operator=(const PageGui&) = delete;

    GuiList* Create() {
        Destroy();
        page_ = gui_.CreatePage("GUI2");
        return page_;
    }
    void Destroy() {
        if (page_) gui_.DestroyPage(page_);
        page_ = nullptr;
    }
    GuiList* Page() const { return page_; }

private:
    Gui& gui_;
    GuiList* page_ = nullptr;
};

}  // namespace zb
