/*
 * Tests Cribbage::checkVersion on OS version texts, where support needs a leading "10" and a
 * second numeric field above 4, and tests that App() gives one shared object until releaseApp.
 */
#include <gtest/gtest.h>

#include "app/Cribbage.h"
#include "platform/SystemInfo.h"

namespace {

TEST(CheckVersion, SupportedWhenTheSecondFieldIsAboveFour)
{
    // Trailing text after the second field's digits is accepted ("10.5beta"), while "10.x5", "10."
    // and "11.0" are not supported.
    const std::pair<const char*, bool> cases[] = {
        {"10.5.8", true}, {"10.4.11", false}, {"10.10", true}, {"10.6", true},
        {"10", false}, {"", false}, {"10.", false}, {"10.x5", false},
        {"10.5beta", true}, {"10.4beta", false}, {"11.0", false}, {"10.99999999999", true},
    };
    for (const auto& [text, supported] : cases)
        EXPECT_EQ(Cribbage::checkVersion(QString::fromLatin1(text)), supported) << text;
}

TEST(CheckVersion, ThisSystemCountsAsSupportedUnlessToldOtherwise)
{
    EXPECT_TRUE(App()->checkVersion());
    // The override must be reset, or later tests would see "10.4.11" instead of this system's
    // version.
    SystemInfo::setOsVersionText(QStringLiteral("10.4.11"));
    EXPECT_FALSE(App()->checkVersion());
    SystemInfo::resetOsVersionText();
    EXPECT_TRUE(App()->checkVersion());
}

TEST(Application, OneObjectUntilReleased)
{
    Cribbage* app = App();
    EXPECT_EQ(App(), app);
    EXPECT_FALSE(app->gb_doNotOpen);
    EXPECT_FALSE(app->LongVersion().isEmpty());
    releaseApp();
}

} // namespace
