#include "platform/SoundClip.h"

#include <QSoundEffect>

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
