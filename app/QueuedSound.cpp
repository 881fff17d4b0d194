/*
 * Plays sounds on the event loop through one single-shot timer. Stack() appends a sound and its
 * rank to two parallel vectors and starts the timer if it is idle. Each timer step either waits on
 * the head or starts it, drops it once it ends or when its rank is too high, and schedules the
 * next step, until the queue is empty and drained() is emitted. Play(sound, rank) skips the queue
 * entirely.
 */
#include "app/QueuedSound.h"

#include <algorithm>

#include "app/Logger.h"

namespace {
// How often a sound that has reached its length is asked again whether it still plays.
constexpr int pollMs = 10;
}

QueuedSound::QueuedSound(QObject* parent)
    : QObject(parent)
{
    // Single shot, so each step must restart the timer itself; nothing runs between steps.
    worker.setSingleShot(true);
    connect(&worker, &QTimer::timeout, this, [this] { Play(); });
}

void QueuedSound::Stack(Sound sound, int rank)
{
    if (!sound) {
        mainLog(QStringLiteral("A nil sound was sent to the stack of QueuedSound.  This sound is being ignored."));
        return;
    }
    Queue.push_back(std::move(sound));
    SoundRank.push_back(rank);
    // Only a Stack() on an idle queue starts the worker; later ones just append, and the running
    // chain reaches them in turn.
    if (!running) {
        running = true;
        worker.start(0);
    }
}

void QueuedSound::Play(Sound sound, int rank)
{
    if (!sound) {
        mainLog(QStringLiteral("A nil sound was sent to QueuedSound:Play(sound,rank)"));
        return;
    }
    sound->setVolume(settings.volume);
    // For example, an effect (rank 2) at minimal sound (soundStatus 1) gets its volume but is not
    // heard.
    if (rank <= settings.soundStatus)
        sound->play();
}

void QueuedSound::stop()
{
    worker.stop();
    Queue.clear();
    SoundRank.clear();
    running = false;
    headPlaying = false;
}

void QueuedSound::Play()
{
    if (headPlaying) {
        waitForHead();
        return;
    }
    if (Queue.empty()) {
        running = false;
        emit drained();
        return;
    }
    startHead();
}

void QueuedSound::startHead()
{
    const Sound& head = Queue.front();
    head->setVolume(settings.volume);
    // A sound above the current level is dropped unplayed, and the next step runs at the next
    // event.
    if (SoundRank.front() > settings.soundStatus) {
        dropHead();
        return;
    }
    head->play();
    headPlaying = true;
    // A negative duration is clamped to 0, so polling begins at once.
    headLength = std::max(0, head->durationMs());
    headClock.start();
    worker.start(headLength);
}

void QueuedSound::waitForHead()
{
    const qint64 elapsed = headClock.elapsed();
    // For example, with a 500 ms sound still reporting playing at 520 ms, the wait polls every 10
    // ms until 560 ms.
    const bool ended = !Queue.front()->isPlaying() || elapsed >= headLength + endMarginMs;
    if (elapsed >= headLength && ended) {
        headPlaying = false;
        dropHead();
        return;
    }
    worker.start(pollMs);
}

void QueuedSound::dropHead()
{
    // Queue and SoundRank hold one entry per index, so both must be erased together.
    Queue.erase(Queue.begin());
    SoundRank.erase(SoundRank.begin());
    worker.start(0);
}
