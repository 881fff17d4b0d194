/*
 * Tests a sound queue. Stack adds a sound with a rank and returns at once; the entries then play
 * one after another from the event loop, and the queue emits drained when it empties. Play starts
 * a sound at once without touching the queue. FakeClip stands in for a real clip: it records its
 * name and volume at each play into the fixture's list, and it times its own length. drain runs
 * the event loop until drained, then checks that the queue is idle and empty. A sound plays only
 * when its rank is within settings.soundStatus, and it gets the settings volume even when it is
 * dropped.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

#include "app/Catalog.h"
#include "app/Logger.h"
#include "app/QueuedSound.h"
#include "app/g.h"

namespace {

// One recorded play; the defaulted == lets whole vectors of plays be compared in EXPECT_EQ.
struct Heard {
    QString name;
    int volume;
    bool operator==(const Heard&) const = default;
};

// A sound that records each play in a shared list instead of reaching an audio device.
class FakeClip : public SoundClip {
public:
    // With playsForever, isPlaying stays true once play() was called, modelling a clip that never
    // reports its end.
    FakeClip(QString name, std::vector<Heard>& heard, int lengthMs, bool playsForever = false)
        : SoundClip(QUrl()), name(std::move(name)), heard(heard), lengthMs(lengthMs),
          stuck(playsForever)
    {
    }
    void play() override
    {
        // volume() is read at play time, so the entry holds whatever volume the queue set just
        // before playing.
        heard.push_back({name, volume()});
        clock.start();
    }
    bool isPlaying() const override
    {
        // A clip never played has an invalid clock and counts as not playing; after play() it
        // plays for lengthMs, or for ever when stuck.
        return clock.isValid() && (stuck || clock.elapsed() < lengthMs);
    }
    int durationMs() const override { return lengthMs; }

private:
    QString name;
    // A reference to the fixture's list, so a clip must not outlive the fixture that owns that
    // list.
    std::vector<Heard>& heard;
    int lengthMs;
    bool stuck;
    QElapsedTimer clock;
};

// Keeps each logged message in order so a test can compare the exact texts.
class LogRecorder : public Logger {
public:
    QStringList lines;
    void Log(const QString& message) override { lines << message; }
};

class QueuedSoundTest : public ::testing::Test {
protected:
    // The 5 ms default keeps queue tests fast; every clip made here writes to the same heard list.
    Sound clip(const QString& name, int lengthMs = 5, bool stuck = false)
    {
        return std::make_shared<FakeClip>(name, heard, lengthMs, stuck);
    }
    void drain()
    {
        // The spy exists before the check, so a drained emitted during the wait is caught.
        QSignalSpy spy(&q, &QueuedSound::drained);
        // When the queue is already idle no further drained is expected, and waiting would only
        // time out.
        if (q.isRunning()) {
            ASSERT_TRUE(spy.wait(5000));
        }
        EXPECT_FALSE(q.isRunning());
        EXPECT_EQ(q.pending(), 0);
    }
    // heard is declared before q, so q and the clips it holds are destroyed first and never write
    // to a destroyed list.
    std::vector<Heard> heard;
    QueuedSound q;
};

} // namespace

TEST_F(QueuedSoundTest, StartsWithFullSoundAtHalfVolume)
{
    EXPECT_EQ(q.settings.soundStatus, 2);
    EXPECT_EQ(q.settings.volume, 50);
    EXPECT_FALSE(q.isRunning());
}

TEST_F(QueuedSoundTest, StackReturnsAtOnceAndPlaysInOrder)
{
    Sound peg = clip("peg");
    // The same clip object is stacked three times; each entry plays it again, so "peg" appears
    // three times in heard.
    q.Stack(peg, 1);
    q.Stack(peg, 1);
    q.Stack(clip("run"), 2);
    q.Stack(peg, 1);
    // Stack plays nothing itself; playing waits for the event loop, which drain runs.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(q.pending(), 4);
    drain();
    const std::vector<Heard> expected{{"peg", 50}, {"peg", 50}, {"run", 50}, {"peg", 50}};
    EXPECT_EQ(heard, expected);
}

TEST_F(QueuedSoundTest, EachSoundIsHeardToItsEndBeforeTheNext)
{
    Sound longOne = clip("long", 80);
    q.Stack(longOne, 1);
    q.Stack(clip("next"), 1);
    QSignalSpy spy(&q, &QueuedSound::drained);
    // Spin the event loop until the second sound starts or the queue drains, so the check below
    // happens right at the second play.
    while (heard.size() < 2 && spy.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(heard.size(), 2u);
    // When "next" was played, the 80 ms clip had already finished.
    EXPECT_FALSE(longOne->isPlaying());
    drain();
}

TEST_F(QueuedSoundTest, SoundThatReportsPlayingForEverDoesNotStallTheQueue)
{
    // The stuck clip reports playing for ever, yet the queue must still reach "after" within
    // drain's 5 s wait.
    q.Stack(clip("stuck", 10, true), 1);
    q.Stack(clip("after"), 1);
    drain();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].name, "after");
}

TEST_F(QueuedSoundTest, RankAboveTheSoundSettingIsDroppedUnplayed)
{
    struct Case {
        int soundStatus;
        std::vector<QString> expected;
    };
    // A level that no sound button stores (an older settings file) obeys the same rule.
    const std::vector<Case> cases{
        {-1, {}},
        {0, {}},
        {1, {"click", "peg"}},
        {2, {"click", "pair", "peg"}},
        {3, {"click", "pair", "peg"}},
    };
    // A sound plays only when its rank is at most soundStatus: at 1 the rank-2 "pair" is dropped,
    // at 0 or -1 all three are, at 2 or 3 all three play.
    for (const Case& c : cases) {
        heard.clear();
        q.settings.soundStatus = c.soundStatus;
        Sound pair = clip("pair");
        q.Stack(clip("click"), 1);
        q.Stack(pair, 2);
        q.Stack(clip("peg"), 1);
        drain();
        std::vector<QString> names;
        for (const Heard& h : heard)
            names.push_back(h.name);
        EXPECT_EQ(names, c.expected) << "soundStatus " << c.soundStatus;
        EXPECT_EQ(pair->volume(), 50) << "the volume is set even on a dropped sound";
    }
}

TEST_F(QueuedSoundTest, VolumeIsReadWhenEachEntryReachesTheHead)
{
    q.Stack(clip("first", 40), 1);
    q.Stack(clip("second"), 1);
    q.Stack(clip("third"), 1);
    QSignalSpy spy(&q, &QueuedSound::drained);
    // Wait until "first" starts; it lasts 40 ms, so the volume change below lands while it is
    // still playing.
    while (heard.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // "second" and "third" get 20 because the volume is read when each entry reaches the head, not
    // when it is stacked.
    q.settings.volume = 20;
    drain();
    const std::vector<Heard> expected{{"first", 50}, {"second", 20}, {"third", 20}};
    EXPECT_EQ(heard, expected);
}

TEST_F(QueuedSoundTest, StackAfterTheQueueDrainedStartsItAgain)
{
    q.Stack(clip("one"), 1);
    drain();
    q.Stack(clip("two"), 1);
    EXPECT_TRUE(q.isRunning());
    drain();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(QueuedSoundTest, PlayStartsAtOnceWithoutDisturbingTheQueue)
{
    q.Stack(clip("queued", 40), 2);
    q.settings.volume = 70;
    // Play is synchronous: "card" is heard before it returns, at the volume current at the call,
    // and the stacked entry stays pending.
    q.Play(clip("card"), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (Heard{"card", 70}));
    EXPECT_EQ(q.pending(), 1);

    q.settings.soundStatus = 1;
    Sound toomuch = clip("toomuch");
    q.settings.volume = 30;
    // Rank 2 is above soundStatus 1, so nothing is heard, yet the clip still receives volume 30.
    q.Play(toomuch, 2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(toomuch->volume(), 30);
    drain();
}

TEST_F(QueuedSoundTest, NilSoundsAreLoggedAndIgnored)
{
    auto log = std::make_shared<LogRecorder>();
    // The global logger is swapped for the recorder and restored afterwards, so other tests keep
    // the previous logger.
    const auto previous = std::exchange(g::mainLogger, log);
    q.Stack(nullptr, 1);
    q.Play(nullptr, 1);
    g::mainLogger = previous;
    EXPECT_FALSE(q.isRunning());
    EXPECT_EQ(q.pending(), 0);
    const QStringList expected{
        "A nil sound was sent to the stack of QueuedSound.  This sound is being ignored.",
        "A nil sound was sent to QueuedSound:Play(sound,rank)",
    };
    EXPECT_EQ(log->lines, expected);
}

TEST_F(QueuedSoundTest, RealSoundsWithoutAnAudioDeviceStillDrain)
{
    // Clears the cached catalog sounds so the real sounds are built fresh; they must still finish
    // playing for drain to return.
    Catalog::releaseAll();
    Sound peg = sound_peg();
    ASSERT_NE(peg, nullptr);
    q.Stack(peg, 1);
    q.Stack(sound_lowpeg(), 1);
    q.Play(sound_click(), 1);
    drain();
}

TEST_F(QueuedSoundTest, StopDropsWhatIsQueued)
{
    q.Stack(clip("a", 50), 1);
    q.Stack(clip("b"), 1);
    // stop drops both entries; the 100 ms wait confirms that no drained follows and that nothing,
    // not even "a", was played.
    q.stop();
    EXPECT_FALSE(q.isRunning());
    EXPECT_EQ(q.pending(), 0);
    QSignalSpy spy(&q, &QueuedSound::drained);
    EXPECT_FALSE(spy.wait(100));
    EXPECT_TRUE(heard.empty());
}
