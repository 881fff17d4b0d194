/*
 * Reports the version text a test set, else "10.5"; the override is a RunValue, so each run starts
 * back at the default.
 */
#include "platform/SystemInfo.h"

#include <optional>

#include "platform/RunValue.h"

namespace {
std::optional<QString>& overridden()
{
    static RunValue<std::optional<QString>> text;
    return *text;
}
}

namespace SystemInfo {

QString osVersionText()
{
    return overridden().value_or(QStringLiteral("10.5"));
}

void setOsVersionText(const QString& text)
{
    overridden() = text;
}

void resetOsVersionText()
{
    overridden().reset();
}

} // namespace SystemInfo
