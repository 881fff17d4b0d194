#pragma once

// The sound queue, held in g::q. Stack() queues a sound to be heard after those before
// it, each to its end; Play() starts a sound at once, over whatever the queue plays.
// Each request carries a rank (1 interface sound, 2 effect), heard only when it is at
// most the settings' soundStatus (0 off, 1 minimal, 2 full). The queue holds the sound
// settings, which start at their start values, a first start's: full, at half volume;
// the volume is given to each sound just before it may play.
//
// The queue works on the event loop: a single-shot timer takes the head, starts it,
// waits for its end and moves on, so every step runs whole between two events and
// needs no lock. Without an audio device Qt's player may report "playing" for ever,
// so the wait for a sound's end never runs past the sound's own length plus a margin.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

#include "app/g.h"
#include "platform/ResourceStore.h"

class QueuedSound : public QObject {
    Q_OBJECT
public:
    explicit QueuedSound(QObject* parent = nullptr);

    // Queues a sound; returns at once. A nil sound is logged and ignored.
    virtual void Stack(Sound sound, int rank);
    // Plays a sound now, not queued; returns at once. A nil sound is logged and ignored.
    virtual void Play(Sound sound, int rank);

    // Drops everything queued and halts the worker; the program calls it at exit.
    void stop();

    // True from the Stack() that starts the worker until it finds the queue empty.
    bool isRunning() const { return running; }
    // The entries not yet finished, the one playing included.
    int pending() const { return int(Queue.size()); }

    // How long past its own length a sound that still reports playing is waited for.
    static constexpr int endMarginMs = 60;

    // The level and the volume, which the settings file and the preferences window set.
    g::SoundSettings settings = g::startValues<g::SoundSettings>();

signals:
    // The worker found the queue empty and stopped.
    void drained();

private:
    void Play();   // one step of the worker, run by the timer
    void startHead();
    void waitForHead();
    void dropHead();

    std::vector<Sound> Queue;
    std::vector<int> SoundRank;
    bool running = false;
    bool headPlaying = false;
    int headLength = 0;
    QElapsedTimer headClock;
    QTimer worker;
};
