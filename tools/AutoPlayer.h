#pragma once

// Plays the player's side of a main window, one action at a time, through the entry
// points that the buttons and clicks use: the hints choose the discards and the pegging
// cards, or, when given a generator of its own, a random legal choice. Shared by the
// self-play tool and the whole-game tests.

#include <random>
#include <vector>

#include <QPushButton>

#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"

class AutoPlayer {
public:
    explicit AutoPlayer(w_main& table, std::mt19937* randomChoices = nullptr)
        : table(table), randomChoices(randomChoices)
    {
    }

    // One action of the player for the table's state; false when none was possible.
    bool act()
    {
        switch (g::state) {
        case g::stateCut:
            if (!table.pb_cut->isHidden())
                table.pbCutAction();
            else
                table.pbContinueAction();
            return true;
        case g::stateCribChoice:
            return chooseDiscards() && press(table.pb_crib);
        case g::stateSwapChoice:
            return chooseSwap() && press(table.pb_crib);
        case g::statePegging:
            if (!table.pb_continue->isHidden())
                return press(table.pb_continue);
            return playCard();
        case g::stateShow:
            return press(table.pb_continue);
        default:
            return false;
        }
    }

private:
    static bool press(QPushButton* button)
    {
        if (button->isHidden() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    int pick(int lower, int upper)
    {
        return std::uniform_int_distribution<int>(lower, upper)(*randomChoices);
    }

    bool chooseDiscards()
    {
        std::vector<int> chosen;
        if (randomChoices) {
            const int first = pick(0, 5);
            int second = pick(0, 4);
            if (second >= first)
                ++second;
            chosen = {first, second};
        } else {
            const auto hint = g::playerHand->OptimalCribCards(g::yourCrib, Strength::professor);
            chosen.assign(hint.begin(), hint.end());
        }
        for (int index : chosen)
            table.bb_player(index)->Event_MouseDown(1, 1);
        return true;
    }

    bool chooseSwap()
    {
        const int index = randomChoices ? pick(0, 5) : 5;
        table.ciw_player(index)->Event_MouseDown(1, 1);
        return true;
    }

    bool playCard()
    {
        int position = 0;
        if (randomChoices) {
            std::vector<int> legal;
            for (int i = 1; i <= 4; ++i) {
                const auto card = g::playerHand->getCard(i);
                if (!card->getIsUsed() && g::board->fits(card->getCribbageValue()))
                    legal.push_back(i);
            }
            if (legal.empty())
                return false;
            position = legal[std::size_t(pick(0, int(legal.size()) - 1))];
        } else {
            position = g::playerHand->OptimalPeggingCard(Side::player);
        }
        if (position < 1 || position > 4)
            return false;
        table.ciw_player(position - 1)->Event_MouseDown(1, 1);
        return true;
    }

    w_main& table;
    std::mt19937* randomChoices;
};
