#pragma once

class QWidget;
class StaticText;

// The main window as the windows it opens reach it: the preferences and the achievements
// window show a tablecloth on it, show or hide its Suggest button, greet the player on
// it and redraw its pegs. The main window names itself here when it is built, so those
// windows need not know the table.
class TableView {
public:
    virtual void setBackdrop(int index) = 0;
    virtual void setPBHelpVisible(bool visible) = 0;
    // The line beside the crib that greets the player before the first cut (st_crib).
    virtual StaticText* messageLine() = 0;
    virtual void redrawPegs() = 0;

    // The main window, nil while none exists: a window that outlives the table (closed
    // after the player quit) reaches none, and never makes one.
    static TableView* table() { return reach ? reach() : nullptr; }
    // How table() finds the main window; set by the main window's constructor.
    static inline TableView* (*reach)() = nullptr;

    // The same main window as a widget, which the floating windows stand above; nil while
    // none exists.
    static QWidget* tableWindow() { return reachWindow ? reachWindow() : nullptr; }
    // How tableWindow() finds it; set by the main window's constructor.
    static inline QWidget* (*reachWindow)() = nullptr;

protected:
    ~TableView() = default;
};
