/*
 * Builds the fixed-size about dialog by hand: four centred labels and a Close button at set pixel
 * positions, then places it on screen and shows it from the constructor. The version label is
 * filled in by Event_Open after showing, from the application's long version; Close only closes,
 * and the destructor detaches the window's handlers.
 */
#include "extras/w_about.h"

#include <QPushButton>

#include "app/Cribbage.h"
#include "platform/OnScreen.h"
#include "platform/StaticText.h"
#include "platform/WindowTeardown.h"

namespace {

// Makes a label, owned by parent, centred both ways within place.
StaticText* centredLabel(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    auto* label = new StaticText(parent);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

w_about::w_about(QWidget* parent) : ModalDialog(parent)
{
    CreateControls();
    OnScreen::place(this);
    show();
    Event_Open();
}

w_about::~w_about()
{
    WindowTeardown::detachHandlers(this);
}

void w_about::CreateControls()
{
    setObjectName("w_about");
    setWindowTitle("About Zandrel!");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Fixed, so the window cannot be resized and the pixel geometries below stay in place.
    setFixedSize(325, 235);

    StaticText1 = centredLabel(this, "StaticText1", QRect(20, 5, 285, 32), "Zandrel!");
    QFont title = StaticText1->font();
    title.setPointSize(24);
    title.setBold(true);
    StaticText1->setFont(title);

    // Placeholder text until Event_Open sets the running version.
    st_version = centredLabel(this, "st_version", QRect(20, 37, 285, 12), "Version...");
    QFont small = st_version->font();
    small.setPointSize(9);
    st_version->setFont(small);

    StaticText6 = centredLabel(this, "StaticText6", QRect(20, 69, 285, 20),
                               "Send bug reports and enhancement ideas to:");
    StaticText7 = centredLabel(this, "StaticText7", QRect(20, 87, 285, 20), contactAddress);

    pb_close = new QPushButton("Close", this);
    pb_close->setObjectName("pb_close");
    pb_close->setGeometry(122, 207, 80, 20);
    setDefaultButton(pb_close);
    connect(pb_close, &QPushButton::clicked, this, &w_about::pb_close_Action);
}

void w_about::Event_Open()
{
    st_version->setText("Version " + App()->LongVersion());
}

void w_about::pb_close_Action()
{
    close();
}
