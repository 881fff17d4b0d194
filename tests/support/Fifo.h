#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace testenv {

// A FIFO at path for as long as this lives. Opening a FIFO the ordinary way waits until
// another process opens its other end, so code that did so would hang its test: when
// the test still runs after a few seconds, this opens both ends itself, which frees any
// such open (a freed reader then reads an empty file), and released() tells the test.
class Fifo {
public:
    explicit Fifo(const QString& path);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool released() const { return released_; }

private:
    void watch();

    QString path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> released_{false};
    int heldReader_ = -1;
    std::thread watcher_;
};

// Whether path itself (not what a link at path leads to) is a FIFO.
bool isFifo(const QString& path);

} // namespace testenv
