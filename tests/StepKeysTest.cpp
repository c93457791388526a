// --step's keys, in the Walk window and in the main window, pressed while a Paint House
// press waits before its first visit: the press has two walks, the painter's and then the
// drawing's, so a key that finishes the walk and one that finishes the press part ways.
// The keys belong to the platform, the same in each program: Gableton2 tries them.

#include "ModalHelpers.h"

#include "platform/Application.h"
#include "window/uProgramTrace.h"
#include "window/ufrmMain.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class TWhere
{
    MainWindow,
    WalkWindow
};

struct TKey
{
    const char* Name;
    TWhere Where;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The event the Walk window shows at the next pause; none when the press went on to
    // its end.
    std::optional<std::string> Next;
};

const std::string PaintersWindow0 = "    TWindow[0]: TWindow.Accept -> TPainter.VisitWindow";
const std::string DrawersHouse = "    THouse: THouse.Accept -> TDrawVisitor.VisitHouse";

void PrintTo(const TKey& key, std::ostream* os)
{
    *os << key.Name;
}

// clang-format off
const TKey Keys[] = {
    {"MainReturn",      TWhere::MainWindow, Qt::Key_Return, Qt::NoModifier,     PaintersWindow0},
    {"MainKeypadEnter", TWhere::MainWindow, Qt::Key_Enter,  Qt::KeypadModifier, PaintersWindow0},
    {"MainAltS",        TWhere::MainWindow, Qt::Key_S,      Qt::AltModifier,    PaintersWindow0},
    {"MainAltW",        TWhere::MainWindow, Qt::Key_W,      Qt::AltModifier,    DrawersHouse},
    {"MainAltP",        TWhere::MainWindow, Qt::Key_P,      Qt::AltModifier,    std::nullopt},
    {"WalkReturn",      TWhere::WalkWindow, Qt::Key_Return, Qt::NoModifier,     PaintersWindow0},
    {"WalkKeypadEnter", TWhere::WalkWindow, Qt::Key_Enter,  Qt::KeypadModifier, PaintersWindow0},
    {"WalkAltS",        TWhere::WalkWindow, Qt::Key_S,      Qt::AltModifier,    PaintersWindow0},
    {"WalkAltW",        TWhere::WalkWindow, Qt::Key_W,      Qt::AltModifier,    DrawersHouse},
    {"WalkAltP",        TWhere::WalkWindow, Qt::Key_P,      Qt::AltModifier,    std::nullopt},
};
// clang-format on

class SteppingKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
    }
    void TearDown() override { Walk().OnPause = nullptr; }

    TWalkWindow& Walk() const { return *Trace.Walk(); }

    // Where the person's key goes: the widget with the focus in that window, made active.
    QWidget& Receiver(TWhere where) const
    {
        QWidget* const window = where == TWhere::MainWindow ? Form.Handle() : Walk().Handle();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* const focused = window->focusWidget();
        return focused != nullptr ? *focused : *window;
    }

    std::string CurrentEvent() const
    {
        const std::vector<std::string> events = Walk().Events();
        const int current = Walk().CurrentEvent();
        return current >= 0 && current < static_cast<int>(events.size())
                   ? events[static_cast<std::size_t>(current)]
                   : std::string();
    }

    TProgramTrace Trace{std::nullopt, true};
    int Argc = 1;
    std::array<char, 13> ProgramName{"StepKeysTest"};
    std::array<char*, 2> Argv{ProgramName.data(), nullptr};
    TApplication Application{Argc, Argv.data()};
    TfrmMain& Form = Start(Application, Trace);
    const std::unique_ptr<TOpenedWalk> Opened = Trace.OpenWalk(Form);

private:
    static TfrmMain& Start(TApplication& application, TProgramTrace& trace)
    {
        application.Initialize();
        trace.Watch(application);
        return application.CreateForm<TfrmMain>(trace.HouseMaker());
    }
};

class SteppingKey : public SteppingKeys, public testing::WithParamInterface<TKey>
{
};
using SteppingKeyBetweenPresses = SteppingKeys;

TEST_P(SteppingKey, GoesOnFromAWaitingPaintAsItsButtonDoes)
{
    const TKey& key = GetParam();
    int pauses = 0;
    std::optional<std::string> next;
    bool ignored = false;
    // A key that did nothing leaves the walk waiting: it is let go on unstepped.
    QTimer stillWaiting;
    stillWaiting.setSingleShot(true);
    QObject::connect(&stillWaiting, &QTimer::timeout, [&] {
        if (pauses == 1 && Walk().Paused()) {
            ignored = true;
            Walk().Close();
        }
    });
    Walk().OnPause = [&] {
        if (pauses++ == 0) {
            QTest::keyClick(&Receiver(key.Where), key.Key, key.Modifiers);
            stillWaiting.start(500);
            return;
        }
        next = CurrentEvent();
        Walk().Close(); // the rest of the press runs unstepped
    };
    {
        const TModalAnswers colour({ConfirmColour(QColor(0x12, 0x9A, 0xE4))});
        QTest::mouseClick(Form.cmdPaint.Handle(), Qt::LeftButton);
        EXPECT_EQ(colour.Unused(), 0u) << "the colour dialog did not open";
    }
    EXPECT_FALSE(ignored) << "the walk still waited after the key";
    EXPECT_EQ(next, key.Next);
    // However it went on, the press painted and drew the house.
    EXPECT_EQ(Form.ShownHouse()->WindowList[0]->Colour, RGB(0x12, 0x9A, 0xE4));
}

INSTANTIATE_TEST_SUITE_P(EachKey, SteppingKey, testing::ValuesIn(Keys),
                         [](const testing::TestParamInfo<TKey>& info) {
                             return std::string(info.param.Name);
                         });

// Once the press is over, the main window's keys are its own again: Return presses the button
// with the focus, and the walk it starts waits as any other.
TEST_F(SteppingKeyBetweenPresses, ReturnInTheMainWindowPressesTheButtonWithTheFocus)
{
    std::vector<std::string> firsts;
    Walk().OnPause = [&] {
        firsts.push_back(CurrentEvent());
        QTest::keyClick(&Receiver(TWhere::MainWindow), Qt::Key_P, Qt::AltModifier);
    };
    QTest::mouseClick(Form.cmdDraw.Handle(), Qt::LeftButton);
    Form.cmdDraw.Handle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Receiver(TWhere::MainWindow), Qt::Key_Return);
    EXPECT_EQ(firsts, std::vector<std::string>(2, DrawersHouse)) << "the second press";
}

} // namespace
