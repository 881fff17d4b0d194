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
    QImage image(QStringLiteral(":/pictures/%1.png").arg(id));
    if (image.isNull())
        return nullptr;
    return std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

Sound ResourceStore::sound(int id)
{
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(id);
    if (!QFile::exists(path))
        return nullptr;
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
