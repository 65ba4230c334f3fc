// The counter control's numbers, timer and events, driven tick by tick through
// TimerExpired; and its forced size.
#include "controls/ComponentPalette.h"
#include "controls/Digitbox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Writes each event as it happens, with the numbers the control holds then.
class EventLog {
public:
    // The lambdas hold this log by address while their context object is the box, so the
    // connections end with the box and not with the log. The log must therefore stay where it was
    // built, and the box must raise no event once the log is gone.
    explicit EventLog(TDigitBox& box)
    {
        QObject::connect(&box, &TDigitBox::OnValueChange, &box, [this, &box](TDigitBox* sender) {
            Add(sender == &box, "value " + std::to_string(box.Value()));
        });
        QObject::connect(&box, &TDigitBox::OnTargetChange, &box, [this, &box](TDigitBox* sender) {
            // Target is read inside the handler and still gives the old number, because the event
            // comes before the new target is stored. Going from 0 to 3 therefore logs "target
            // change from 0".
            Add(sender == &box, "target change from " + std::to_string(box.Target()));
        });
        QObject::connect(&box, &TDigitBox::OnTargetReach, &box, [this, &box](TDigitBox* sender) {
            Add(sender == &box, "reach " + std::to_string(box.Value()));
        });
    }

    void Mark(const std::string& text) { Entries.push_back(text); }
    void Clear() { Entries.clear(); }
    const std::vector<std::string>& Events() const { return Entries; }

private:
    // A wrong sender alters the text, so the plain comparison of event lists fails without a check
    // of its own in each test.
    void Add(bool fromBox, std::string text) { Entries.push_back(fromBox ? text : text + " (wrong sender)"); }

    std::vector<std::string> Entries;
};

using Events = std::vector<std::string>;

class DigitBoxCounting : public testing::Test {
protected:
    void Tick()
    {
        log.Mark("tick");
        // Calling the handler directly makes each step synchronous, so the results do not depend
        // on the real interval or on an event loop.
        box.TimerExpired();
    }
    // Value and Target both n, the timer stopped, the log empty.
    void Settle(std::uint32_t n)
    {
        // One expiry is enough because both numbers are already equal: it steps nothing, reports
        // the target reached and stops the timer. With unequal numbers it would move the value by
        // one only.
        box.setValue(n);
        box.setTarget(n);
        box.TimerExpired();
        log.Clear();
    }

    TDigitBox box;
    // Must follow box, since its initializer connects to it; members are built in order of
    // declaration.
    EventLog log{box};
};

TEST_F(DigitBoxCounting, StartsRedOnBlackWithThreeDigitsAndItsTimerRunning)
{
    EXPECT_EQ(box.Color1(), QColor(255, 0, 0));
    EXPECT_EQ(box.Color2(), QColor(0, 0, 0));
    EXPECT_EQ(box.Digits(), 3u);
    EXPECT_EQ(box.Value(), 0u);
    EXPECT_EQ(box.Target(), 0u);
    EXPECT_EQ(box.Delay(), 100u);
    EXPECT_TRUE(box.TimerEnabled());
    EXPECT_TRUE(box.TimerTicking());
    EXPECT_EQ(box.size(), QSize(41, 25));

    // The timer starts enabled although 0 already equals 0, so the first tick reports a reach
    // without any value event before it.
    Tick();
    EXPECT_EQ(log.Events(), (Events{"tick", "reach 0"})) << "the first tick finds the target reached";
    EXPECT_FALSE(box.TimerEnabled());
}

TEST_F(DigitBoxCounting, CountsUpToTargetOneStepPerTick)
{
    box.setTarget(3);
    EXPECT_EQ(box.Value(), 0u);
    Tick();
    Tick();
    // Two of three steps are done here, so the timer must still be on. The third tick both steps
    // to 3 and reports the reach; no extra tick is needed to notice it.
    EXPECT_TRUE(box.TimerEnabled());
    Tick();
    EXPECT_EQ(log.Events(), (Events{"target change from 0", "tick", "value 1", "tick", "value 2", "tick", "value 3",
                                    "reach 3"}));
    EXPECT_FALSE(box.TimerEnabled());
    EXPECT_FALSE(box.TimerTicking());
}

TEST_F(DigitBoxCounting, ShowsAHigherValueAtOnceThenCountsBackDown)
{
    Settle(5);
    // Setting the value leaves the target at 5 and restarts the stopped timer, and 9 - 5 gives the
    // four ticks below.
    box.setValue(9);
    EXPECT_TRUE(box.TimerEnabled());
    for (int i = 0; i < 4; ++i) {
        Tick();
    }
    EXPECT_EQ(log.Events(), (Events{"value 9", "tick", "value 8", "tick", "value 7", "tick", "value 6", "tick",
                                    "value 5", "reach 5"}));
    EXPECT_EQ(box.Target(), 5u);
}

struct JumpCase {
    const char* name;
    std::function<void(TDigitBox&)> action;
    Events expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class DigitBoxWithoutDelay : public testing::TestWithParam<JumpCase> {};

TEST_P(DigitBoxWithoutDelay, JumpsAndReportsOnlyTheSetterEvent)
{
    TDigitBox box;
    // Set before the log is attached, so only events from the setter under test are recorded. With
    // no delay either setter brings both numbers to 42, but the number that merely follows raises
    // no event, and neither does the reach.
    box.setDelay(0);
    EventLog log(box);
    GetParam().action(box);
    EXPECT_EQ(box.Value(), 42u);
    EXPECT_EQ(box.Target(), 42u);
    EXPECT_EQ(log.Events(), GetParam().expected);
    EXPECT_FALSE(box.TimerTicking());
}

INSTANTIATE_TEST_SUITE_P(Setters, DigitBoxWithoutDelay,
                         testing::Values(JumpCase{"SetTarget", [](TDigitBox& box) { box.setTarget(42); },
                                                  {"target change from 0"}},
                                         JumpCase{"SetValue", [](TDigitBox& box) { box.setValue(42); },
                                                  {"value 42"}}),
                         [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST_F(DigitBoxCounting, DelayZeroWhileCountingShowsTheTargetAndHoldsTheTimerUntilDelayReturns)
{
    box.setTarget(10);
    // One tick leaves the value at 1 of 10, so the delay changes in the middle of a count.
    Tick();
    log.Clear();

    box.setDelay(0);
    EXPECT_EQ(box.Value(), 10u);
    EXPECT_TRUE(log.Events().empty());
    // Enabled and ticking are separate states: the timer stays switched on, yet does not run while
    // its interval is 0.
    EXPECT_TRUE(box.TimerEnabled());
    EXPECT_FALSE(box.TimerTicking()) << "an interval of 0 means no ticks";

    // A non-zero interval sets the enabled timer running again. The value already jumped to 10, so
    // the next tick reports only the reach and switches the timer off.
    box.setDelay(50);
    EXPECT_TRUE(box.TimerTicking());
    Tick();
    EXPECT_EQ(log.Events(), (Events{"tick", "reach 10"}));
    EXPECT_FALSE(box.TimerEnabled());
}

TEST_F(DigitBoxCounting, DecAndIncWrapAroundIn32Bits)
{
    Settle(0);
    // 0 - 1 wraps to 4294967295. The comparison is unsigned, so that target lies above 0 and the
    // next tick steps up to 1 instead of wrapping down.
    box.dec(1);
    EXPECT_EQ(box.Target(), 4294967295u);
    EXPECT_TRUE(box.TimerEnabled());
    Tick();
    EXPECT_EQ(log.Events(), (Events{"target change from 0", "tick", "value 1"})) << "counts upward";

    // 4294967295 + 3 wraps to 2.
    box.inc(3);
    EXPECT_EQ(box.Target(), 2u);
}

TEST_F(DigitBoxCounting, SettingTheSameTargetStillReportsTheChangeAndLeavesTheTimer)
{
    Settle(7);
    // The event does not depend on a real change, but the timer does: value and target are both 7,
    // so it stays off.
    box.setTarget(7);
    EXPECT_EQ(log.Events(), (Events{"target change from 7"}));
    EXPECT_FALSE(box.TimerEnabled());
}

TEST_F(DigitBoxCounting, AHandlerMayMoveTheTargetWhileTheCounterSteps)
{
    box.setTarget(2);
    // Connected after the log's handler, and Qt calls slots in order of connection, so "value 1"
    // is logged before this one moves the target. The tick then compares with the new target, 1,
    // and reports the reach at once; a target read before the event would have left the count
    // running.
    QObject::connect(&box, &TDigitBox::OnValueChange, &box, [](TDigitBox* sender) {
        if (sender->Value() == 1) {
            sender->setTarget(1);
        }
    });
    Tick();
    EXPECT_EQ(log.Events(), (Events{"target change from 0", "tick", "value 1", "target change from 2", "reach 1"}));
}

TEST_F(DigitBoxCounting, PropertiesReadTheNumbersAndWriteThroughTheSetters)
{
    // setProperty with an undeclared name would only create a dynamic property, so the result is
    // read through the getter. The clamp from 20 to 11 shows that the write passes through the
    // setter.
    box.setProperty("Digits", 20u);
    EXPECT_EQ(box.Digits(), 11u);
    box.setProperty("Target", 4u);
    EXPECT_EQ(log.Events(), (Events{"target change from 0"}));
    EXPECT_EQ(box.property("Target").toUInt(), 4u);
    box.setProperty("Color2", QColor(Qt::blue));
    EXPECT_EQ(box.property("Color2").value<QColor>(), QColor(Qt::blue));
}

struct DigitsCase {
    // The largest value would be -1 as a signed number and slip under an upper limit, so that row
    // holds the clamp to unsigned arithmetic.
    std::uint32_t requested;
    std::uint32_t stored;
    // Pixels, 13 for each stored digit plus 2: 5 digits give 67 and the limit of 11 gives 145.
    // Rows above the limit keep the width of 11 digits.
    int width;
};

void PrintTo(const DigitsCase& c, std::ostream* out) { *out << c.requested; }

class DigitBoxDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(DigitBoxDigits, ClampsAtElevenAndSetsTheWidth)
{
    TDigitBox box;
    box.setDigits(GetParam().requested);
    EXPECT_EQ(box.Digits(), GetParam().stored);
    EXPECT_EQ(box.size(), QSize(GetParam().width, 25));
}

INSTANTIATE_TEST_SUITE_P(Counts, DigitBoxDigits,
                         testing::Values(DigitsCase{0, 0, 2}, DigitsCase{5, 5, 67}, DigitsCase{11, 11, 145},
                                         DigitsCase{12, 11, 145}, DigitsCase{4294967295u, 11, 145}),
                         [](const testing::TestParamInfo<DigitsCase>& info) {
                             // Test names must be unique within the suite, so no two rows may
                             // request the same count.
                             return "Digits" + std::to_string(info.param.requested);
                         });

struct ResizeCase {
    const char* name;
    std::function<void(TDigitBox&, QWidget& parent)> attempt;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class DigitBoxResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(DigitBoxResize, EndsAtThirteenPerDigitPlusTwoByTwentyFive)
{
    QWidget parent;
    parent.resize(400, 300);
    // The parent owns the control and deletes it at the end of the test.
    auto* box = new TDigitBox(&parent);
    box->setDigits(5);
    parent.show();
    GetParam().attempt(*box, parent);
    // Delivers posted layout and resize events, so the size is checked after any late change has
    // taken effect.
    QCoreApplication::processEvents();
    EXPECT_EQ(box->size(), QSize(67, 25));
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, DigitBoxResize,
    testing::Values(ResizeCase{"Resize", [](TDigitBox& box, QWidget&) { box.resize(200, 100); }},
                    ResizeCase{"SetGeometry", [](TDigitBox& box, QWidget&) { box.setGeometry(10, 10, 3, 3); }},
                    ResizeCase{"StretchingLayout",
                               [](TDigitBox& box, QWidget& parent) {
                                   // The stretch factor asks for the whole row of the 400 pixel
                                   // wide parent, and activate applies the layout at once.
                                   auto* layout = new QHBoxLayout(&parent);
                                   layout->addWidget(&box, 1);
                                   layout->activate();
                               }},
                    ResizeCase{"LoosenedLimits",
                               [](TDigitBox& box, QWidget&) {
                                   // With the limits lifted QWidget no longer clamps the resize to
                                   // 300 x 90, so the control itself has to restore its size.
                                   box.setMinimumSize(0, 0);
                                   box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                                   box.resize(300, 90);
                               }}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(DigitBoxRegister, RecordsTheCounterOnceOnTheSamplesPage)
{
    Register();
    Register();
    int entries = 0;
    // Counts entries because a lookup by name would return one match and hide a duplicate from the
    // second Register.
    for (const PaletteEntry& entry : RegisteredComponents()) {
        entries += entry.ClassName == QStringLiteral("TDigitBox") ? 1 : 0;
    }
    EXPECT_EQ(entries, 1);

    const PaletteEntry* entry = FindComponent(QStringLiteral("TDigitBox"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Page, QStringLiteral("Samples"));
    EXPECT_EQ(entry->IncludeFile, QStringLiteral("controls/Digitbox.h"));
    QWidget parent;
    // The new widget is freed with the parent, which the check of its parent below confirms.
    QWidget* made = entry->Create(&parent);
    EXPECT_NE(qobject_cast<TDigitBox*>(made), nullptr);
    EXPECT_EQ(made->parent(), &parent);
}

} // namespace
