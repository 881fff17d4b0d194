/*
 * Maps numeric ids to files in the Qt resource system, pictures under :/pictures and sounds under
 * :/sounds. The store in use lives in one function-local shared pointer, which install swaps.
 */
#include "platform/ResourceStore.h"

#include <QFile>

namespace {
std::shared_ptr<ResourceStore>& current()
{
    static std::shared_ptr<ResourceStore> store = std::make_shared<ResourceStore>();
    return store;
}
}

Picture ResourceStore::picture(int id)
{
    const QString path = QStringLiteral(":/pictures/%1.png").arg(id);
    if (!QFile::exists(path))
        return nullptr;
    // The 52 faces are fetched at start and shown only from the first deal on.
    return Picture::readOnFirstUse(
        [path] { return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied); });
}

Sound ResourceStore::sound(int id)
{
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(id);
    if (!QFile::exists(path))
        return nullptr;
    // The media URL needs the qrc scheme, so ":/sounds/3.wav" becomes "qrc:/sounds/3.wav".
    return std::make_shared<SoundClip>(QUrl(QStringLiteral("qrc") + path));
}

ResourceStore* ResourceStore::instance()
{
    return current().get();
}

std::shared_ptr<ResourceStore> ResourceStore::install(std::shared_ptr<ResourceStore> store)
{
    std::swap(current(), store);
    return store;
}
