#pragma once

#include <memory>

class QueuedSound;
class Random;

// Makes the shared objects of module g for a run, in this order: the generator, the deck
// with its cards, the log, the four hands (board, player, computer, crib) empty, the
// sound queue and the play-by-play log. The program, the developer tools and the tests
// each bring their own generator and sound queue.
void makeSharedObjects(std::shared_ptr<Random> random, std::shared_ptr<QueuedSound> sound);
