// Keys of the main window: the hidden codes typed toward codeReceiver, then the number
// keys of the crib choice, the swap choice and pegging, which make the player's choices
// of w_main_choices.cpp. The card codes themselves are read by getKeyCodeCardIndex
// (w_main_cardcode.cpp).

#include "table/w_main.h"

#include <array>

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "platform/ImageWell.h"
#include "platform/StaticText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString cheatCode()
{
    return QStringLiteral(ZANDREL_CHEAT_CODE);
}

// The number of a key "1" to `highest`, or 0 for any other key.
int numberKey(const QString& key, int highest)
{
    if (key.size() != 1 || key[0] < u'1' || key[0] > QChar(u'0' + highest))
        return 0;
    return key[0].digitValue();
}

} // namespace

bool w_main::Event_KeyDown(const QString& key)
{
    // A modifier or a key that types nothing (an arrow, a function key) is no key here.
    if (!key.isEmpty())
        keyDownCode(key);
    return false;
}

void w_main::keyDownCode(const QString& key)
{
    codeReceiver += key;
    const qsizetype n = codeReceiver.size();
    const QString code = cheatCode();
    // Letter case counts, as it does in the card codes.
    const bool towardCheat = n <= code.size() && code.left(n) == codeReceiver;
    const bool towardCard = codeReceiver.startsWith(u'#') && n <= 3;
    if (!towardCheat && !towardCard)
        codeReceiver.clear();
    if (!codeReceiver.isEmpty() && codeReceiver == code) {
        toggleCheatMode();
        codeReceiver.clear();
    }

    const int number = numberKey(key, 6);
    switch (g::state) {
    case g::stateSwapChoice:
        // Any other key takes the choice back, with the click.
        if (number)
            chooseSwapCard(number);
        else
            markSwapCard(0);
        break;
    case g::stateCribChoice:
        // Any other key leaves the marks, and Crib follows them.
        if (number)
            markForCrib(number);
        else
            setPBCribEnabled(countMarks() == 2);
        break;
    case g::statePegging:
        if (const int k = numberKey(key, 4))
            playerPlay(k);
        break;
    default:
        break;
    }
    ef_keyCode->setText(codeReceiver);
}

void w_main::toggleCheatMode()
{
    g::cheat = !g::cheat;
    if (!g::cheated)
        fireAchievement(QStringLiteral("easterEgg"));
    if (g::cheat)
        g::cheated = true;
    // The marks stay after switching off: the game remains a cheated one.
    st_cheater->show();
    iw_sheep->show();
    ef_keyCode->show();
    setWindowResizable(g::cheat);
    if (g::q)
        g::q->Play(sound_sheep(), 1);
    if (g::state == g::stateCribChoice || g::state == g::stateStarter || g::state == g::statePegging) {
        const bool continueShown = !pb_continue->isHidden() || !bb_continue->isHidden();
        UpdateBoard();
        // A pause stays a pause: Continue back, Suggest Play hidden again.
        if (continueShown)
            pauseForContinue();
    }
}
