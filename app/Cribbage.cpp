/*
 * Keeps the one application object, made on first use and dropped on request, and applies its
 * system-generation test and version text.
 */
#include "app/Cribbage.h"

#include <QStringList>

#include <limits>
#include <memory>

#include "platform/RunValue.h"
#include "platform/SystemInfo.h"

namespace {
std::unique_ptr<Cribbage>& single()
{
    static RunValue<std::unique_ptr<Cribbage>> app;
    return *app;
}

// Reads the digits at the start of the text: "12abc" gives 12, no digits give 0, and a run too
// long for int gives the int maximum.
int leadingNumber(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    if (digits == 0)
        return 0;
    bool fits = false;
    const int number = text.left(digits).toInt(&fits);
    return fits ? number : std::numeric_limits<int>::max();
}
} // namespace

Cribbage* App()
{
    if (!single())
        single() = std::make_unique<Cribbage>();
    return single().get();
}

void releaseApp()
{
    single().reset();
}

bool Cribbage::checkVersion(const QString& versionText)
{
    const QStringList fields = versionText.split(QLatin1Char('.'));
    const QString second = fields.size() >= 2 ? fields[1] : QString();
    // "10.15.7" yields second field "15", so 15 > 4 is true; "10" alone has no second field,
    // giving 0 and false.
    return leadingNumber(second) > 4;
}

bool Cribbage::checkVersion() const
{
    return checkVersion(SystemInfo::osVersionText());
}

QString Cribbage::LongVersion() const
{
    return QStringLiteral(ZANDREL_VERSION);
}
