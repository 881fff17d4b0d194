#pragma once

#include "platform/ModalDialog.h"

class StaticText;
class QPushButton;

// The about box: the product's name, the running version and where to send bug reports
// and ideas. It opens as it is created and holds nothing.
class w_about : public ModalDialog {
    Q_OBJECT
public:
    explicit w_about(QWidget* parent = nullptr);
    ~w_about() override;

    // Where the box tells players to write.
    static constexpr const char* contactAddress = "support@zandrel.example";

    StaticText* StaticText1 = nullptr;
    StaticText* st_version = nullptr;
    StaticText* StaticText6 = nullptr;
    StaticText* StaticText7 = nullptr;
    QPushButton* pb_close = nullptr;

    void pb_close_Action();

private:
    void CreateControls();
    void Event_Open();
};
