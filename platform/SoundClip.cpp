/*
 * Wraps a QSoundEffect that is created lazily on the first play, and reads a clip's length
 * straight from the WAV file's RIFF chunks, caching it in the mutable length field, where -1 means
 * not yet read.
 */
#include "platform/SoundClip.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QtEndian>

namespace {

QString localPath(const QUrl& url)
{
    // Qt resources open through the ':' prefix, so a qrc URL with path /sounds/a.wav becomes
    // :/sounds/a.wav.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

// Walks the RIFF chunks for the byte rate ("fmt ") and the sample data's size ("data").
int wavDurationMs(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return 0;
    const char* data = bytes.constData();
    quint32 byteRate = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data + at + 4);
        if (id == "fmt " && at + 16 <= bytes.size())
            byteRate = qFromLittleEndian<quint32>(data + at + 16);
        if (id == "data")
            return byteRate == 0 ? 0 : int(quint64(size) * 1000 / byteRate);
        // Chunks are padded to an even length, so an odd size skips one byte more.
        at += 8 + size + (size & 1);
    }
    return 0;
}

} // namespace

SoundClip::SoundClip(QUrl source) : url(std::move(source)) {}

SoundClip::~SoundClip() = default;

void SoundClip::setVolume(int volume)
{
    level = volume;
    if (effect)
        effect->setVolume(level / 100.0);
}

void SoundClip::play()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(url);
    }
    effect->setVolume(level / 100.0);
    effect->play();
}

bool SoundClip::isPlaying() const
{
    return effect && effect->isPlaying();
}

int SoundClip::durationMs() const
{
    if (length < 0) {
        QFile file(localPath(url));
        length = file.open(QIODevice::ReadOnly) ? wavDurationMs(file.readAll()) : 0;
    }
    return length;
}
