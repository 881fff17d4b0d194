#include "table/w_main.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "app/Catalog.h"
#include "app/g.h"
#include "platform/BackdropPane.h"
#include "platform/StaticText.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"

// A number stands on its indicator's light face while the indicator shows, and on the
// cloth once the indicator is hidden (a card played, the crib's places during pegging).
void w_main::letterIndicatorNumber(int index)
{
    const bevelButtonImageWell* indicator = bb_player(index);
    StaticText* number = indicatorNumbers[std::size_t(index)];
    if (indicator->isHidden())
        number->setPictureUnder(pane->backdrop());
    else
        number->setPictureUnder(indicator->image(), indicator->pos());
}

bool w_main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        for (const bevelButtonImageWell* indicator : bb_player) {
            if (watched == indicator)
                letterIndicatorNumber(indicator->index());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

Picture w_main::backdropPicture(int index)
{
    const auto& cloths = Catalog::tablecloths;
    const bool known = index >= 0 && index < int(cloths.size());
    return (known ? cloths[std::size_t(index)] : cloths.front()).picture();
}

// The tablecloth to keep is the caller's (g::tableBackdrop); this only shows one.
void w_main::setBackdrop(int index)
{
    pane->setBackdrop(backdropPicture(index));
    letterTextsForCloth();
}

// The layout shows its first cloth before the texts exist.
void w_main::letterTextsForCloth()
{
    for (int i = 0; i < int(indicatorNumbers.size()); ++i) {
        if (indicatorNumbers[std::size_t(i)])
            letterIndicatorNumber(i);
    }
    for (StaticText* text : {st_crib, st_15, st_31, st_cheater, static_cast<StaticText*>(st_15sumDesired),
                             static_cast<StaticText*>(st_31sumDesired), static_cast<StaticText*>(st_opponentScore),
                             static_cast<StaticText*>(st_digits), static_cast<StaticText*>(st_playerScore)}) {
        if (text)
            text->setPictureUnder(pane->backdrop());
    }
}

void w_main::setPBCutVisible(bool visible)
{
    pb_cut->setVisible(visible);
}

void w_main::setPBCutDefault(bool isDefault)
{
    pb_cut->setDefault(isDefault);
}

void w_main::setPBContinueVisible(bool visible)
{
    pb_continue->setVisible(visible);
}

void w_main::setPBCribVisible(bool visible)
{
    pb_crib->setVisible(visible);
}

void w_main::setPBCribEnabled(bool enabled)
{
    pb_crib->setEnabled(enabled);
    bb_crib->setEnabled(enabled);
}

void w_main::setPBCribCaption(const QString& caption)
{
    pb_crib->setText(caption);
}

// The push button serves a supported system, its bevel twin an older one; the menu item
// is offered exactly while the button is.
void w_main::setPBHelpVisible(bool visible)
{
    if (g::runningLeopard) {
        pb_help->setVisible(visible);
        bb_help->setVisible(false);
    } else {
        bb_help->setVisible(visible);
        pb_help->setVisible(false);
    }
    m_help()->setVisible(visible);
}

int w_main::countBooleans(const std::vector<bool>& flags)
{
    return int(std::count(flags.begin(), flags.end(), true));
}

bool w_main::pressDefaultButton()
{
    for (QPushButton* button : {pb_crib, pb_cut, pb_continue}) {
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
