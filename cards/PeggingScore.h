#pragma once

// What the newest card on the pegging row scores, each kind apart: each kind has its own
// play-by-play line and sound.
struct PeggingScore {
    int run = 0;
    int target = 0;
    int pairs = 0;
    int flush = 0;

    int total() const { return run + target + pairs + flush; }
};
