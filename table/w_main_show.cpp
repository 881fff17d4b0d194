// The show: the non-dealer's hand, the dealer's hand and the crib, counted in that order
// and stopped by the first side to reach 121.

#include "table/w_main.h"

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "platform/Files.h"
#include "records/StandingsFiles.h"
#include "records/w_record.h"
#include "table/DigitText.h"
#include "table/w_previousHands.h"

void w_main::countHands()
{
    // The show rewrites the averages five times, and may end the game: their folder is
    // synced once, at the end of the hand.
    const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
    playerUpdatePeggingAverage();
    opponentUpdatePeggingAverage();
    w_previousHands::keepShow();

    const auto starter = g::mainDeck->getCard(13);
    bool playerWon = false;
    bool opponentWon = false;
    int playerCount = 0;
    int opponentCount = 0;
    const auto countPlayer = [&] {
        g::playerHand->cutCard = starter;
        playerCount = g::playerHand->Evaluate();
        st_playerScore->SetDisplay(playerCount);
        playerWon = playerScore(playerCount, ScoreKind::hand);
    };
    const auto countOpponent = [&] {
        g::opponentHand->cutCard = starter;
        opponentCount = g::opponentHand->Evaluate();
        st_opponentScore->SetDisplay(opponentCount);
        opponentWon = opponentScore(opponentCount, ScoreKind::hand);
    };
    if (g::yourCrib) {
        countOpponent();
        if (!opponentWon)
            countPlayer();
    } else {
        countPlayer();
        if (!playerWon)
            countOpponent();
    }

    if (!playerWon && !opponentWon) {
        g::crib->cutCard = starter;
        g::crib->isCrib = true;
        const int cribCount = g::crib->Evaluate();
        st_digits->SetDisplay(cribCount);
        g::progressionControl->AddProgression(
            g::playerProfile + "'s hand scores " + QString::number(playerCount) + " points.");
        g::progressionControl->AddProgression(
            g::opponentProfile + "'s hand scores " + QString::number(opponentCount) + " points.");
        const QString cribLine = " scores " + QString::number(cribCount) + " in the crib.";
        if (g::yourCrib) {
            if (g::crib->FlushPoints() == 5)
                fireAchievement("cribFlush");
            playerWon = playerScore(cribCount, ScoreKind::crib);
            g::progressionControl->AddProgression(g::playerProfile + cribLine);
        } else {
            opponentWon = opponentScore(cribCount, ScoreKind::crib);
            g::progressionControl->AddProgression(g::opponentProfile + cribLine);
        }
        g::yourCrib = !g::yourCrib;
        g::lastCard = g::noSide;
        for (int i = 1; i <= 4; ++i) {
            g::playerHand->getCard(i)->setIsUsed(false);
            g::opponentHand->getCard(i)->setIsUsed(false);
        }
        UpdateBoard();
    }

    ++g::handCount;
    if (g::statsWindowOpen && g::statsWindow)
        g::statsWindow->RefreshStats();
    if (playerWon)
        playerWins();
    else if (opponentWon)
        opponentWins();
}
