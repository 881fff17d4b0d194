#include "tests/support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

namespace {
std::unique_ptr<QTemporaryDir> tempHome;
}

void isolate()
{
    tempHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zandrel-test-XXXXXX");
    const QByteArray root = tempHome->path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_STATE_HOME", root + "/state");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(tempHome->path() + "/runtime");
    QFile::setPermissions(tempHome->path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString home()
{
    return tempHome ? tempHome->path() : QString();
}

} // namespace testenv
