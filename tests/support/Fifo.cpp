#include "tests/support/Fifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testenv {

namespace {

constexpr auto patience = std::chrono::seconds(10);

} // namespace

Fifo::Fifo(const QString& path) : path_(path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO at " + path.toStdString());
    watcher_ = std::thread([this] { watch(); });
}

Fifo::~Fifo()
{
    done_ = true;
    watcher_.join();
    if (heldReader_ >= 0)
        ::close(heldReader_);
    QFile::remove(path_);
}

void Fifo::watch()
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done_)
        return;
    released_ = true;
    // The reader stays open until the end, so that a freed writer never writes into a
    // FIFO without a reader (which would end the test program with SIGPIPE); the writer
    // closes at once, so that a freed reader reads to its end.
    const QByteArray name = QFile::encodeName(path_);
    heldReader_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
        ::close(writer);
}

bool isFifo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace testenv
