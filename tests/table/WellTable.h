#pragma once

#include <gtest/gtest.h>

#include <QPushButton>

#include <initializer_list>
#include <memory>

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/SoundRecorder.h"

// The rows of controls a click can land on; the deck well is element 6 of the computer's row.
enum class Row { player, opponent, deck, pub, indicator };

inline ImageWell* control(const w_main& table, Row row, int index)
{
    switch (row) {
    case Row::player:
        return table.ciw_player(index);
    case Row::opponent:
        return table.ciw_opponent(index);
    case Row::deck:
        return table.ciw_opponent(6);
    case Row::pub:
        return table.ciw_public(index);
    case Row::indicator:
        return table.bb_player(index);
    }
    return nullptr;
}

// A main window as a deal leaves it: six cards in each hand, every well and indicator
// shown, no card marked, a whole pack in the deck; sounds recorded.
class WellTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        g::r = std::make_shared<Random>(1214u);
        g::mainDeck = std::make_shared<Deck>();
        g::mainDeck->Initialize(1);
        g::playerHand = hand({ 1, 15, 29, 43, 5, 19 });
        g::opponentHand = hand({ 33, 47, 9, 23, 37, 51 });
        g::cheat = false;
        g::playerCardToSwap = 0;
        table.reset(); // the new window must be the only one
        table = std::make_unique<w_main>();
        for (int i = 0; i < 6; ++i) {
            table->ciw_player(i)->setCard(g::playerHand->getCard(i + 1)->GetIndex());
            table->ciw_opponent(i)->setCard(0);
            table->bb_player(i)->show();
            table->bb_player(i)->setValue(false);
        }
        table->ciw_opponent(6)->setCard(0);
        for (int i = 0; i < 8; ++i)
            table->ciw_public(i)->setCard(0);
        sounds.requests().clear();
    }
    void TearDown() override
    {
        table.reset();
        g::state = g::stateCribChoice;
        g::cheat = false;
    }

    static std::shared_ptr<Hand> hand(std::initializer_list<int> indices)
    {
        auto cards = std::make_shared<Hand>();
        cards->Resize(0);
        for (int index : indices) {
            auto card = std::make_shared<CribbageCard>();
            card->setCard(index);
            cards->appendCard(card);
        }
        return cards;
    }

    // The indicators that are on, bit i for indicator i.
    unsigned marks() const
    {
        unsigned on = 0;
        for (int i = 0; i < 6; ++i)
            on |= table->bb_player(i)->value ? 1u << i : 0u;
        return on;
    }
    void setMarks(unsigned on)
    {
        for (int i = 0; i < 6; ++i)
            table->bb_player(i)->setValue(on & (1u << i));
    }
    // Each indicator's picture says what its value says.
    bool picturesMatchMarks() const
    {
        for (int i = 0; i < 6; ++i)
            if (table->bb_player(i)->image() != (table->bb_player(i)->value ? bb_true() : BB_false()))
                return false;
        return true;
    }
    std::vector<SoundRecorder::Request> clicks(int n) const
    {
        return SoundRecorder::times(n, { sound_click(), 1, false });
    }

    RecordedSounds sounds;
    std::unique_ptr<w_main> table;
};
