// --step in-process, for each program: the main window with the "Walk" window beside it,
// walks stopped before each visit and driven by the Walk window's own buttons and keys;
// what the picture holds and shows after each step, what the Walk window lists, finishing,
// a refused painting, presses and closes while a walk waits.

#include "HouseFixtures.h"
#include "ModalHelpers.h"
#include "TraceNames.h"

#include "platform/Application.h"
#include "platform/Automation.h"
#include "rules/uDrawSteps.h"
#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "watch/uClassName.h"
#include "window/uProgramTrace.h"
#include "window/ufrmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using names::WalkOf;

// "TDrawVisitor.VisitWindow", "TDrawVisitor.Visit", "TDrawVisitor.operator()(TWindow&)".
std::string DrawingVisitOf(const std::string& kind)
{
    return names::VisitCalled("TDrawVisitor", kind);
}

const QColor HighlightBlue(0, 90, 255);

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The picture the first `visits` visits of a drawing walk draw on a fresh drawing area,
// drawn here by the drawing steps themselves, on a house like the window's.
QImage DrawnBy(int visits, const std::function<void(THouse&)>& like = {})
{
    QImage picture = fixtures::WhitePicture();
    {
        TCanvas canvas(picture);
        THouse house;
        fixtures::PlaceAt(house, 25, 25);
        if (like)
            like(house);
        if (visits > 0)
            DrawWalls(canvas, house);
        const std::vector<THoleStopper*> elements = fixtures::Elements(house);
        for (int i = 1; i < visits && i <= static_cast<int>(elements.size()); ++i) {
            THoleStopper* const element = elements[static_cast<std::size_t>(i - 1)];
            if (const auto* window = dynamic_cast<const TWindow*>(element))
                DrawWindow(canvas, *window);
            else if (const auto* door = dynamic_cast<const TDoor*>(element))
                DrawDoor(canvas, *door);
        }
    }
    return Rgb(picture);
}

// How many visits a walk makes: the house's, then each of its elements'.
int WalkVisits()
{
    const THouse house;
    return 1 + static_cast<int>(fixtures::Elements(house).size());
}

// One visit of a drawing walk as the Walk window tells it, and where it is on the picture.
struct TVisitSeen
{
    std::string Line;
    std::vector<std::string> Path;
    TRect Place;
};

std::vector<TVisitSeen> DrawingWalk()
{
    const std::string walk = WalkOf("TDrawVisitor");
    std::vector<TVisitSeen> visits{
        {"THouse: " + names::CallerOf("House") + " -> " + DrawingVisitOf("House"),
         {walk, DrawingVisitOf("House")},
         {25, 25, 525, 425}}};
    // Each element of the house as the window builds and places it, named as the trace
    // names it.
    THouse house;
    fixtures::PlaceAt(house, 25, 25);
    struct TNowhere : TTraceSink
    {
        void Tell(const TTraceEvent&) override {}
    } unheard;
    TTrace names(unheard);
    names.Watch(house);
    for (const THoleStopper* e : fixtures::Elements(house)) {
        const std::string name = names.NameOf(*e);
        const std::string kind = ClassName(typeid(*e)).substr(1); // "Window"
        const fixtures::TBox f = fixtures::FrameIn(house, *e);
        visits.push_back({name + ": " + names::CallerOf(kind) + " -> " + DrawingVisitOf(kind),
                          {walk, name + ": " + names::CallerOf(kind), DrawingVisitOf(kind)},
                          {f.X1, f.Y1, f.X2, f.Y2}});
    }
    return visits;
}

// How many visits a whole drawing walk makes: the house's and each element's.
int VisitsOfAWalk()
{
    return static_cast<int>(DrawingWalk().size());
}

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

void Click(const TButton& button)
{
    QTest::mouseClick(button.Handle(), Qt::LeftButton);
}

class Stepping : public testing::Test
{
protected:
    void SetUp() override
    {
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
        Walk().OnPause = [this] {
            const int pause = Pauses++;
            if (AtPause)
                AtPause(pause);
            // A pause nobody goes on from would wait for ever.
            if (!AtPause || HasFatalFailure())
                Walk().Close();
        };
    }
    void TearDown() override { Walk().OnPause = nullptr; }

    TWalkWindow& Walk() const { return *Trace.Walk(); }
    THouse& House() const { return *Form.ShownHouse(); }

    QPushButton& WalkButton(const char* caption) const
    {
        for (QPushButton* button : Walk().Handle()->findChildren<QPushButton*>())
            if (button->text() == QLatin1String(caption))
                return *button;
        ADD_FAILURE() << "the Walk window has no button " << caption;
        throw std::logic_error("no such button");
    }
    void ClickWalk(const char* caption) const
    {
        QTest::mouseClick(&WalkButton(caption), Qt::LeftButton);
    }
    void Choose(TWalkChoice choice) const
    {
        switch (choice) {
        case TWalkChoice::Step:
            ClickWalk("&Step");
            break;
        case TWalkChoice::FinishWalk:
            ClickWalk("Finish &walk");
            break;
        case TWalkChoice::FinishPress:
            ClickWalk("Finish &press");
            break;
        case TWalkChoice::StopStepping:
            Walk().Handle()->close();
            break;
        case TWalkChoice::Abandon:
            Walk().Abandon();
            break;
        }
    }
    std::string CurrentEvent() const
    {
        const std::vector<std::string> events = Walk().Events();
        const int current = Walk().CurrentEvent();
        return current >= 0 && current < static_cast<int>(events.size())
                   ? events[static_cast<std::size_t>(current)]
                   : std::string();
    }

    std::function<void(int pause)> AtPause;
    int Pauses = 0;

    // The trace before the application, as in the program, and the Walk window after it.
    TProgramTrace Trace{std::nullopt, true};
    int Argc = 1;
    std::array<char, 9> ProgramName{"StepTest"};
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

TEST_F(Stepping, TheWalkWindowStandsBesideTheMainWindowWithStepAsItsDefaultButton)
{
    QWidget* const walk = Walk().Handle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(walk));
    EXPECT_EQ(walk->windowTitle(), "Walk");
    const QRect main = Form.Handle()->frameGeometry();
    const QRect beside = walk->frameGeometry();
    EXPECT_TRUE(beside.left() > main.right() || beside.right() < main.left())
        << "it must not cover the main window";
    EXPECT_NEAR(walk->frameGeometry().top(), main.top(), 8) << "level with it";
    EXPECT_EQ(walk->height(), Form.Handle()->height());
    EXPECT_TRUE(WalkButton("&Step").isDefault());
    for (const char* caption : {"&Step", "Finish &walk", "Finish &press"})
        EXPECT_FALSE(WalkButton(caption).isEnabled()) << caption << " while no walk waits";

    auto* current = walk->findChild<QLabel*>(QStringLiteral("current"));
    ASSERT_NE(current, nullptr);
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(current);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Current event");

    AtPause = [&](int) {
        for (const char* caption : {"&Step", "Finish &walk", "Finish &press"})
            EXPECT_TRUE(WalkButton(caption).isEnabled()) << caption << " while a walk waits";
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
                  Trimmed(CurrentEvent()));
        Choose(TWalkChoice::FinishPress);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 1);
}

TEST_F(Stepping, EachStepDrawsOneVisitAndTheNextObjectIsMarkedOverThePicture)
{
    const std::vector<TVisitSeen> visits = DrawingWalk();
    AtPause = [&](int pause) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        ASSERT_LT(pause, static_cast<int>(visits.size()));
        const TVisitSeen& next = visits[static_cast<std::size_t>(pause)];
        const QImage* picture = Form.Image1.Picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Rgb(*picture) == DrawnBy(pause))
            << "the picture holds more or less than " << pause << " visits drew";
        EXPECT_EQ(Form.Image1.Highlight(), next.Place);
        // The mark is on the screen, just outside the object, and not in the picture.
        const QImage seen = Rgb(Form.Image1.Handle()->grab().toImage());
        const int x = next.Place.Left - 2, y = next.Place.Top + 10;
        EXPECT_EQ(seen.pixelColor(x, y), HighlightBlue);
        EXPECT_NE(picture->pixelColor(x, y), HighlightBlue);

        EXPECT_EQ(Walk().CurrentEvent() + 1, static_cast<int>(Walk().Events().size()));
        EXPECT_EQ(CurrentEvent(), "    " + next.Line) << "indented as --trace indents it";
        EXPECT_EQ(Walk().CallPath(), next.Path);

        // Return on the list presses the default button, Alt+S the mnemonic, then the mouse.
        if (pause == 0)
            QTest::keyClick(Walk().Handle()->findChild<QWidget*>(QStringLiteral("events")),
                            Qt::Key_Return);
        else if (pause == 1)
            QTest::keyClick(Walk().Handle(), Qt::Key_S, Qt::AltModifier);
        else
            Choose(TWalkChoice::Step);
    };
    const TModalAnswers none;
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, static_cast<int>(visits.size()));
    ASSERT_NE(Form.Image1.Picture(), nullptr);
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(VisitsOfAWalk()));
    EXPECT_EQ(Form.Image1.Highlight(), std::nullopt);
    EXPECT_EQ(Walk().Events().back(), "  " + WalkOf("TDrawVisitor") + ": the walk ends");
    EXPECT_TRUE(none.Unexpected().empty());
}

// How each press goes on from its pauses, and the same house and picture as without --step.
struct TFinish
{
    const char* Name;
    TButton TfrmMain::*Button;
    std::function<std::vector<TModalAnswers::TAnswer>()> Boxes;
    std::vector<TWalkChoice> Choices;  // at each pause in turn
    std::function<void(THouse&)> Same; // what the press does to a house, without the window
};

// In a failure's "where GetParam() = ...", the case by its name rather than its bytes.
void PrintTo(const TFinish& c, std::ostream* out)
{
    *out << c.Name;
}

constexpr auto SellButton = &TfrmMain::SELL_BUTTON;
constexpr TColor Chosen = RGB(0x12, 0x9A, 0xE4);

std::vector<TModalAnswers::TAnswer> NoBoxes()
{
    return {};
}

const TFinish Finishes[] = {
    {"DrawFinishWalk", &TfrmMain::cmdDraw, NoBoxes, {TWalkChoice::FinishWalk}, {}},
    {"DrawStepThenFinishPress",
     &TfrmMain::cmdDraw,
     NoBoxes,
     {TWalkChoice::Step, TWalkChoice::Step, TWalkChoice::FinishPress},
     {}},
    // The salesman's walk, the installer's after the question, and the drawing's.
    {"SellYesFinishEachWalk",
     SellButton,
     [] { return std::vector<TModalAnswers::TAnswer>{ClickBoxButton("&Yes")}; },
     {TWalkChoice::FinishWalk, TWalkChoice::FinishWalk, TWalkChoice::FinishWalk},
     InstallDoubleGlazing},
    {"SellYesFinishPress",
     SellButton,
     [] { return std::vector<TModalAnswers::TAnswer>{ClickBoxButton("&Yes")}; },
     {TWalkChoice::FinishPress},
     InstallDoubleGlazing},
    {"SellNoFinishEachWalk",
     SellButton,
     [] { return std::vector<TModalAnswers::TAnswer>{ClickBoxButton("&No")}; },
     {TWalkChoice::FinishWalk, TWalkChoice::FinishWalk},
     {}},
    {"PaintFinishPress",
     &TfrmMain::cmdPaint,
     [] { return std::vector<TModalAnswers::TAnswer>{ConfirmColour(QColor(0x12, 0x9A, 0xE4))}; },
     {TWalkChoice::FinishPress},
     [](THouse& house) { PaintHouse(house, Chosen); }},
};

class FinishingAPress : public Stepping, public testing::WithParamInterface<TFinish>
{
};

TEST_P(FinishingAPress, GivesTheHouseAndPictureOfThePressWithoutStepping)
{
    const TFinish& finish = GetParam();
    AtPause = [&](int pause) {
        ASSERT_LT(pause, static_cast<int>(finish.Choices.size())) << "one pause too many";
        Choose(finish.Choices[static_cast<std::size_t>(pause)]);
    };
    {
        const TModalAnswers boxes(finish.Boxes());
        Click(Form.*finish.Button);
        EXPECT_EQ(boxes.Unused(), 0u) << "a box did not open";
        EXPECT_TRUE(boxes.Unexpected().empty());
    }
    EXPECT_EQ(Pauses, static_cast<int>(finish.Choices.size()));

    THouse same;
    fixtures::PlaceAt(same, 25, 25);
    if (finish.Same)
        finish.Same(same);
    EXPECT_EQ(fixtures::ColoursOf(House()), fixtures::ColoursOf(same));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(House().WindowList[i]->Material, same.WindowList[i]->Material);
    ASSERT_NE(Form.Image1.Picture(), nullptr);
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(VisitsOfAWalk(), finish.Same));
    EXPECT_EQ(Form.Image1.Highlight(), std::nullopt);
}

// After a stepped press, as after one not stepped, the keyboard is on the button pressed in
// the active main window, so that the next Return presses it again, not nothing or Close.
TEST_P(FinishingAPress, LeavesTheKeyboardOnTheButtonPressed)
{
    const TFinish& finish = GetParam();
    AtPause = [&](int pause) {
        ASSERT_LT(pause, static_cast<int>(finish.Choices.size())) << "one pause too many";
        Choose(finish.Choices[static_cast<std::size_t>(pause)]);
    };
    QWidget& button = *(Form.*finish.Button).Handle();
    button.setFocus(Qt::TabFocusReason);
    {
        const TModalAnswers boxes(finish.Boxes());
        QTest::keyClick(&button, Qt::Key_Space);
        EXPECT_EQ(boxes.Unused(), 0u) << "a box did not open";
    }
    ASSERT_EQ(Pauses, static_cast<int>(finish.Choices.size()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.Handle())) << "the main window is not active";
    EXPECT_EQ(QApplication::focusWidget(), &button);
}

INSTANTIATE_TEST_SUITE_P(EachWay, FinishingAPress, testing::ValuesIn(Finishes),
                         [](const testing::TestParamInfo<TFinish>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(Stepping, ARefusedPaintingStopsAtTheFirstPlasticWindowAndShowsWhereBeforeTheErrorBox)
{
    AtPause = [&](int) { Choose(TWalkChoice::FinishPress); };
    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.*SellButton);
    }
    const QImage plastic = Rgb(*Form.Image1.Picture());
    Pauses = 0;

    std::vector<std::string> shownWithTheBox, pathWithTheBox;
    AtPause = [&](int pause) {
        ASSERT_LT(pause, 2) << "the walk went on past the refusal";
        Choose(TWalkChoice::Step);
    };
    {
        const TModalAnswers boxes({ConfirmColour(QColor(0x80, 0, 0)), [&](QWidget& modal) {
                                       shownWithTheBox = Walk().Events();
                                       pathWithTheBox = Walk().CallPath();
                                       ClickBoxButton("OK")(modal);
                                   }});
        Click(Form.cmdPaint);
        EXPECT_EQ(boxes.Unused(), 0u);
    }
    EXPECT_EQ(Pauses, 2) << "before the house's visit and before window 0's";
    const std::string refusal =
        "      failure: " + scheme::RefusalMessage + " (uPainter.cpp, line ";
    ASSERT_GE(shownWithTheBox.size(), 3u);
    const auto end = shownWithTheBox.end();
    EXPECT_EQ(end[-3].substr(0, refusal.size()), refusal);
    EXPECT_EQ(end[-2], "  " + WalkOf("TPainter") + ": the walk ends by the failure");
    EXPECT_EQ(end[-1].substr(0, 14), "  error box: \"");
    for (const std::string& line : shownWithTheBox)
        EXPECT_EQ(line.find("TWindow[1]"), std::string::npos) << "window 1 was visited";
    EXPECT_EQ(pathWithTheBox, std::vector<std::string>{}) << "the walk is over";

    EXPECT_EQ(fixtures::ColoursOf(House()), fixtures::AllIn(House(), clWhite)) << "nothing painted";
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == plastic) << "a refused painting redraws nothing";
    EXPECT_EQ(Form.Image1.Highlight(), std::nullopt);
}

// Roads by which a press can reach a button of the main window.
struct TRoad
{
    const char* Name;
    std::function<void(const TButton&)> Press;
};

const TRoad Roads[] = {
    {"Mouse", [](const TButton& button) { Click(button); }},
    // Space only: Return in the main window steps the walk that waits, as in the Walk window.
    {"Keys", [](const TButton& button) { QTest::keyClick(button.Handle(), Qt::Key_Space); }},
    {"Accessibility",
     [](const TButton& button) {
         QAccessibleInterface* const accessible =
             QAccessible::queryAccessibleInterface(button.Handle());
         ASSERT_NE(accessible, nullptr);
         accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         QTest::qWait(250); // the action presses a moment later
     }},
    {"Automation",
     [](const TButton& button) {
         TAutomation person({});
         person.Press(button);
     }},
    {"Code",
     [](const TButton& button) { qobject_cast<QAbstractButton*>(button.Handle())->click(); }},
};

TEST_F(Stepping, WhileAWalkWaitsNoButtonOfTheMainWindowTakesAPressByAnyRoad)
{
    TButton* const buttons[] = {&Form.cmdDraw, &Form.cmdPaint, &(Form.*SellButton), &Form.cmdClose};
    std::map<const TButton*, int> ran;
    for (TButton* button : buttons)
        button->OnClick = [button, &ran, click = button->OnClick] {
            ++ran[button];
            click();
        };
    const TModalAnswers noBox;
    AtPause = [&](int pause) {
        if (pause == 0)
            for (const TRoad& road : Roads)
                for (TButton* button : buttons) {
                    SCOPED_TRACE(std::string(road.Name) + " on " + button->Caption());
                    road.Press(*button);
                    EXPECT_TRUE(Walk().Paused());
                }
        Choose(TWalkChoice::FinishPress);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 1);
    for (TButton* button : buttons)
        EXPECT_EQ(ran[button], button == &Form.cmdDraw ? 1 : 0) << button->Caption();
    EXPECT_TRUE(Form.Handle()->isVisible()) << "Close went through";
    EXPECT_TRUE(noBox.Unexpected().empty()) << "a press opened a box";
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(VisitsOfAWalk()));

    // The walk done, the window takes presses again.
    AtPause = [&](int) { Choose(TWalkChoice::FinishPress); };
    Click(Form.cmdDraw);
    EXPECT_EQ(ran[&Form.cmdDraw], 2);
}

TEST_F(Stepping, TwoStepsBeforeTheWalkGoesOnAreOneAndAWalkStartedMeanwhileDoesNotWait)
{
    std::vector<std::string> secondPause;
    int picturesDrawnMeanwhile = 0;
    AtPause = [&](int pause) {
        if (pause == 0) {
            Choose(TWalkChoice::Step);
            Choose(TWalkChoice::Step);
            return;
        }
        if (pause == 1) {
            secondPause = Walk().CallPath();
            // A handler run by code while the walk waits walks the house through at once.
            Application.Dispatch([&] { Form.cmdDrawClick(); });
            picturesDrawnMeanwhile =
                Rgb(*Form.Image1.Picture()) == DrawnBy(VisitsOfAWalk()) ? 1 : 0;
        }
        Choose(TWalkChoice::FinishPress);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 2);
    ASSERT_FALSE(secondPause.empty());
    EXPECT_EQ(secondPause.back(), DrawingVisitOf("Window"))
        << "the second pause is before window 0's visit";
    EXPECT_EQ(picturesDrawnMeanwhile, 1);
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(VisitsOfAWalk()));
}

// Ways to close the main window while a walk waits: the program ends, the walk's other
// visits never run.
struct TClosing
{
    const char* Name;
    std::function<void(TfrmMain&, TWalkWindow&, QPushButton& step)> Close;
    int ExitCode = 0;
};

void PrintTo(const TClosing& c, std::ostream* out)
{
    *out << c.Name;
}

const TClosing Closings[] = {
    {"MainWindow", [](TfrmMain& form, TWalkWindow&, QPushButton&) { form.Handle()->close(); }},
    // The Walk window's close lets the walk run on, but the main window's, before it does,
    // gives it up.
    {"BothAndTwice",
     [](TfrmMain& form, TWalkWindow& walk, QPushButton&) {
         walk.Handle()->close();
         form.Handle()->close();
         walk.Handle()->close();
     }},
    {"StepThenMainWindow",
     [](TfrmMain& form, TWalkWindow&, QPushButton& step) {
         step.click();
         form.Handle()->close();
     }},
    {"ProgramEnding", [](TfrmMain&, TWalkWindow&, QPushButton&) { QCoreApplication::exit(0); }},
    // As a person at a terminal, a session's end or a service manager ends it.
    {"Interrupted", [](TfrmMain&, TWalkWindow&, QPushButton&) { std::raise(SIGINT); }, 130},
    {"HungUp", [](TfrmMain&, TWalkWindow&, QPushButton&) { std::raise(SIGHUP); }, 129},
    {"Terminated", [](TfrmMain&, TWalkWindow&, QPushButton&) { std::raise(SIGTERM); }, 143},
};

class ClosingWhileAWalkWaits : public Stepping, public testing::WithParamInterface<TClosing>
{
};

TEST_P(ClosingWhileAWalkWaits, AbandonsTheWalkAndEndsTheProgram)
{
    AtPause = [&](int pause) {
        if (pause == 0)
            Choose(TWalkChoice::Step);
        else
            GetParam().Close(Form, Walk(), WalkButton("&Step"));
    };
    bool pressReturned = false;
    QImage left;
    QTimer::singleShot(0, Form.Handle(), [&] {
        Click(Form.cmdDraw);
        pressReturned = true;
        left = Rgb(*Form.Image1.Picture());
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10'000);

    EXPECT_EQ(Application.Run(), GetParam().ExitCode);
    EXPECT_TRUE(pressReturned);
    EXPECT_EQ(Pauses, 2);
    EXPECT_TRUE(left == DrawnBy(1)) << "only the house's own visit may have drawn";
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosingWhileAWalkWaits, testing::ValuesIn(Closings),
                         [](const testing::TestParamInfo<TClosing>& info) {
                             return std::string(info.param.Name);
                         });

// ---- Closing the Walk window --------------------------------------------------------

// Closing the Walk window stops the stepping: the walk that waits runs to its end unpaused,
// and the program goes on as without --step.
struct TStopping
{
    const char* Name;
    int ClosedAtPause; // -1: between two presses, when no walk waits
    bool StepFirst;    // Step pressed, then the window closed in the same moment
};

void PrintTo(const TStopping& c, std::ostream* out)
{
    *out << c.Name;
}

const TStopping Stoppings[] = {
    {"AtTheFirstPause", 0, false},
    {"AtTheThirdPause", 2, false},
    {"StepThenClose", 1, true},
    {"WhenNoWalkWaits", -1, false},
};

class ClosingTheWalkWindow : public Stepping, public testing::WithParamInterface<TStopping>
{
};

TEST_P(ClosingTheWalkWindow, StopsSteppingTheWalkRunsOnAndTheProgramGoesOn)
{
    const TStopping stop = GetParam();
    AtPause = [&](int pause) {
        if (pause < stop.ClosedAtPause) {
            Choose(TWalkChoice::Step);
            return;
        }
        if (stop.StepFirst)
            WalkButton("&Step").click();
        Choose(TWalkChoice::StopStepping);
    };
    if (stop.ClosedAtPause < 0) {
        AtPause = [&](int) { Choose(TWalkChoice::FinishPress); };
        Click(Form.cmdDraw);
        ASSERT_EQ(Pauses, 1);
        Choose(TWalkChoice::StopStepping);
    }
    bool quit = false;
    const QMetaObject::Connection quitting = QObject::connect(
        QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [&] { quit = true; });
    const int pausesBefore = Pauses;
    {
        const TModalAnswers none;
        Click(Form.cmdDraw);
        EXPECT_TRUE(none.Unexpected().empty());
    }
    EXPECT_EQ(Pauses - pausesBefore, stop.ClosedAtPause < 0 ? 0 : stop.ClosedAtPause + 1);
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(WalkVisits())) << "the walk ran to its end";
    EXPECT_EQ(Form.Image1.Highlight(), std::nullopt);
    EXPECT_TRUE(Walk().Closed());
    EXPECT_FALSE(Walk().Handle()->isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(quit) << "the program is ending";
    EXPECT_TRUE(Form.Handle()->isVisible());
    for (const TButtonRow& row : WindowButtons())
        EXPECT_TRUE((Form.*row.Button).Handle()->isEnabled()) << row.Caption;

    // The next press goes through at once, as without --step.
    const int pausesThen = Pauses;
    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.*SellButton);
        EXPECT_EQ(sale.Unused(), 0u);
    }
    EXPECT_EQ(Pauses, pausesThen);
    EXPECT_EQ(House().WindowList[0]->Material, TMaterial::maPlastic);
    QObject::disconnect(quitting);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosingTheWalkWindow, testing::ValuesIn(Stoppings),
                         [](const testing::TestParamInfo<TStopping>& info) {
                             return std::string(info.param.Name);
                         });

// ---- What the Walk window shows ------------------------------------------------------

// The call path is the current call's: none once a walk has ended, and none carried into
// the next press, nor under the salesman's question.
TEST_F(Stepping, TheCallPathIsClearedWhenAWalkEndsAndNotCarriedIntoTheNextPress)
{
    AtPause = [&](int) { Choose(TWalkChoice::FinishPress); };
    Click(Form.cmdDraw);
    EXPECT_EQ(Walk().CallPath(), std::vector<std::string>{});

    {
        const TModalAnswers cancelled({CancelColour()});
        Click(Form.cmdPaint);
    }
    EXPECT_EQ(Walk().Events().back(), "  colour dialog: cancelled");
    EXPECT_EQ(Walk().CallPath(), std::vector<std::string>{});

    std::vector<std::string> pathUnderTheQuestion{"not seen"};
    {
        const TModalAnswers sale({[&](QWidget& modal) {
            pathUnderTheQuestion = Walk().CallPath();
            ClickBoxButton("&No")(modal);
        }});
        Click(Form.*SellButton);
        EXPECT_EQ(sale.Unused(), 0u);
    }
    EXPECT_EQ(pathUnderTheQuestion, std::vector<std::string>{});
}

// A row the person selects does not keep the bold of the current event: one row is bold.
TEST_F(Stepping, OnlyTheCurrentEventIsBoldWhateverRowThePersonSelected)
{
    auto* const events = Walk().Handle()->findChild<QListWidget*>(QStringLiteral("events"));
    ASSERT_NE(events, nullptr);
    const auto boldRows = [&] {
        std::vector<int> rows;
        for (int row = 0; row < events->count(); ++row)
            if (events->item(row)->font().bold())
                rows.push_back(row);
        return rows;
    };
    AtPause = [&](int pause) {
        SCOPED_TRACE("pause " + std::to_string(pause));
        EXPECT_EQ(boldRows(), std::vector<int>{events->count() - 1});
        if (pause == 3) {
            Choose(TWalkChoice::FinishPress);
            return;
        }
        events->setCurrentRow(0); // as a click on the press's first line
        Choose(TWalkChoice::Step);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 4);
    EXPECT_EQ(boldRows(), std::vector<int>{events->count() - 1});
}

// At the Walk window's own size, the current event is always wholly on show, and no line of
// the events or the call path is cut: each wraps within the list.
TEST_F(Stepping, TheCurrentEventIsWhollyVisibleAndNoLineIsCutAtTheDefaultSize)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Walk().Handle()));
    auto* const events = Walk().Handle()->findChild<QListWidget*>(QStringLiteral("events"));
    auto* const path = Walk().Handle()->findChild<QLabel*>(QStringLiteral("path"));
    ASSERT_NE(events, nullptr);
    ASSERT_NE(path, nullptr);
    const auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        const QRect shown = events->viewport()->rect();
        QListWidgetItem* const current = events->item(Walk().CurrentEvent());
        ASSERT_NE(current, nullptr);
        const QRect at = events->visualItemRect(current);
        EXPECT_TRUE(shown.contains(at)) << current->text().toStdString() << " at y " << at.top()
                                        << " to " << at.bottom() << " of " << shown.height();
        for (int row = 0; row < events->count(); ++row) {
            QListWidgetItem* const item = events->item(row);
            const QRect rect = events->visualItemRect(item);
            const QFontMetrics metrics(item->font());
            const QRect needs = metrics.boundingRect(QRect(0, 0, rect.width(), 10'000),
                                                     Qt::TextWordWrap, item->text());
            EXPECT_LE(rect.right(), shown.right()) << item->text().toStdString();
            EXPECT_LE(needs.width(), rect.width()) << item->text().toStdString();
            EXPECT_LE(needs.height(), rect.height()) << item->text().toStdString();
        }
        const QFontMetrics metrics(path->font());
        const QRect needs = metrics.boundingRect(QRect(0, 0, path->contentsRect().width(), 10'000),
                                                 Qt::TextWordWrap, path->text());
        EXPECT_LE(needs.height(), path->contentsRect().height()) << path->text().toStdString();
    };
    // The salesman's walk first, then a painting refused at window 0: the call path grows
    // from two lines to three and more, and the failure is the longest line there is.
    AtPause = [&](int pause) {
        check("pause " + std::to_string(pause));
        Choose(TWalkChoice::Step);
    };
    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.*SellButton);
    }
    check("after the sale");
    {
        const TModalAnswers boxes({ConfirmColour(QColor(0x80, 0, 0)), ClickBoxButton("OK")});
        Click(Form.cmdPaint);
        EXPECT_EQ(boxes.Unused(), 0u);
    }
    check("after the refusal");
}

// While a walk waits the main window shows it: its buttons disabled, and the Walk window
// says how to go on; between presses it says what to do, and names no visitor walking.
TEST_F(Stepping, WhileAWalkWaitsTheMainWindowShowsItAndBetweenPressesTheWalkWindowSaysWhatToDo)
{
    const std::string between = "Press a button in the main window to walk the house.";
    EXPECT_EQ(Walk().Hint(), between);
    auto* const visitor = Walk().Handle()->findChild<QLabel*>(QStringLiteral("visitor"));
    ASSERT_NE(visitor, nullptr);
    std::vector<QPalette> before;
    for (const TButtonRow& row : WindowButtons())
        before.push_back((Form.*row.Button).Handle()->palette());
    AtPause = [&](int pause) {
        for (const TButtonRow& row : WindowButtons()) {
            const QWidget* const button = (Form.*row.Button).Handle();
            EXPECT_FALSE(button->isEnabled()) << row.Caption;
            // And it looks so: its words are not in the colour they have when enabled.
            EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                      button->palette().color(QPalette::Active, QPalette::ButtonText))
                << row.Caption;
        }
        EXPECT_EQ(Walk().Hint(), "Step, Finish walk or Finish press to go on.");
        EXPECT_EQ(visitor->text().toStdString(), "walking: TDrawVisitor");
        Choose(pause < 2 ? TWalkChoice::Step : TWalkChoice::FinishPress);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 3);
    std::size_t i = 0;
    for (const TButtonRow& row : WindowButtons()) {
        EXPECT_TRUE((Form.*row.Button).Handle()->isEnabled()) << row.Caption;
        EXPECT_EQ((Form.*row.Button).Handle()->palette(), before[i++]) << row.Caption;
    }
    EXPECT_EQ(Walk().Hint(), between);
    EXPECT_EQ(visitor->text().toStdString().find("walking"), std::string::npos);
    for (const char* caption : {"&Step", "Finish &walk", "Finish &press"})
        EXPECT_FALSE(WalkButton(caption).isEnabled()) << caption << " between presses";
}

// The focus stays on Step through a walk: the buttons are not disabled under it, so a
// screen reader is not sent from Step to the next button, the list and an item of it.
TEST_F(Stepping, TheFocusStaysOnStepThroughAWalk)
{
    QPushButton& step = WalkButton("&Step");
    int lost = 0;
    struct TFocusOut : QObject
    {
        int& Lost;
        explicit TFocusOut(int& lost) : Lost(lost) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            Lost += event->type() == QEvent::FocusOut ? 1 : 0;
            return false;
        }
    } watching(lost);
    AtPause = [&](int pause) {
        if (pause == 0) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(Walk().Handle()));
            ASSERT_EQ(QApplication::focusWidget(), &step);
            step.installEventFilter(&watching);
        }
        EXPECT_EQ(QApplication::focusWidget(), &step) << "pause " << pause;
        EXPECT_EQ(lost, 0) << "the focus left Step before pause " << pause;
        QTest::keyClick(&step, Qt::Key_Return);
    };
    Click(Form.cmdDraw);
    step.removeEventFilter(&watching);
    EXPECT_EQ(Pauses, WalkVisits());
}

// Lines of code and trace read left to right on a right-to-left desktop too (-reverse): each
// event starts at the list's left edge, with the indentation that shows its call depth.
TEST_F(Stepping, TheWalkWindowReadsLeftToRightOnARightToLeftDesktop)
{
    struct TRightToLeft
    {
        TRightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
        ~TRightToLeft() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    } const reversed;
    TWalkWindow walk(Form);
    // Each short enough to stand on one line.
    walk.AddEvent("press \"Draw House\"");
    walk.AddEvent("    TWindow[0]: TWindow.Accept");
    walk.Show();
    auto* const events = walk.Handle()->findChild<QListWidget*>(QStringLiteral("events"));
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(walk.Handle()));
    const QImage shot = events->viewport()->grab().toImage();
    // Where each row's first dark pixel is, from the left.
    std::vector<int> ink;
    for (int row = 0; row < events->count(); ++row) {
        const QRect rect = events->visualItemRect(events->item(row));
        int first = rect.right() + 1;
        for (int x = rect.left(); x <= rect.right() && first > rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < 96) {
                    first = x;
                    break;
                }
        ink.push_back(first);
    }
    ASSERT_EQ(ink.size(), 2u);
    EXPECT_LT(ink[0], events->viewport()->width() / 8) << "the first event does not start left";
    EXPECT_GT(ink[1], ink[0] + 10) << "the indented event lost its indentation";
}

// The boxes a press opens while it is stepped stand over the main window, not over the
// events that explain them.
TEST_F(Stepping, TheQuestionAndTheErrorBoxStandOverTheMainWindow)
{
    AtPause = [&](int) { Choose(TWalkChoice::FinishPress); };
    std::vector<const QWidget*> over;
    const auto seeOver = [&](const char* button) {
        return [&over, button](QWidget& modal) {
            over.push_back(modal.parentWidget() != nullptr ? modal.parentWidget()->window()
                                                           : nullptr);
            ClickBoxButton(button)(modal);
        };
    };
    {
        const TModalAnswers sale({seeOver("&Yes")});
        Click(Form.*SellButton);
    }
    {
        const TModalAnswers boxes({ConfirmColour(QColor(0x80, 0, 0)), seeOver("OK")});
        Click(Form.cmdPaint);
        EXPECT_EQ(boxes.Unused(), 0u);
    }
    EXPECT_EQ(over, (std::vector<const QWidget*>{Form.Handle(), Form.Handle()}));
}

// The Visitor panel: each field with its value, the one the last visit changed marked.
TEST_F(Stepping, TheVisitorPanelShowsEachFieldAndMarksTheOneTheLastVisitChanged)
{
    std::vector<std::vector<TWalkField>> seen;
    AtPause = [&](int pause) {
        seen.push_back(Walk().VisitorFields());
        Choose(pause < WalkVisits() - 1 ? TWalkChoice::Step : TWalkChoice::FinishPress);
    };
    {
        const TModalAnswers sale({ClickBoxButton("&No")});
        Click(Form.*SellButton);
    }
    ASSERT_EQ(static_cast<int>(seen.size()), WalkVisits());
    const TWalkField unchangedFalse{"FoundWood = false", false};
    const TWalkField justFound{"FoundWood = true  (just changed)", true};
    const TWalkField stillTrue{"FoundWood = true", false};
    // Before the house's visit, before window 0's, before window 1's and so on, on the
    // wooden house: window 0 finds wood, and every element after it is wooden too.
    std::vector<std::vector<TWalkField>> expected{{unchangedFalse}, {unchangedFalse}, {justFound}};
    expected.resize(seen.size(), {stillTrue});
    // FoundWood's line, whatever other fields he may come to keep.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto found = std::find_if(seen[i].begin(), seen[i].end(), [](const TWalkField& f) {
            return f.Text.rfind("FoundWood = ", 0) == 0;
        });
        ASSERT_NE(found, seen[i].end()) << "pause " << i;
        EXPECT_EQ(found->Text, expected[i][0].Text) << "pause " << i;
        EXPECT_EQ(found->Changed, expected[i][0].Changed) << "pause " << i;
    }
}

// Where the Walk window cannot take the focus (Wayland), the keys work from the main window
// too while a walk waits: Return steps, Alt+W finishes the walk.
TEST_F(Stepping, WhileAWalkWaitsTheMainWindowsKeysGoOnAsTheWalkWindowsDo)
{
    AtPause = [&](int pause) {
        QWidget* const form = Form.Handle();
        if (pause == 0)
            QTest::keyClick(form, Qt::Key_Return);
        else if (pause == 1)
            QTest::keyClick(Form.cmdDraw.Handle(), Qt::Key_S, Qt::AltModifier);
        else
            QTest::keyClick(form, Qt::Key_W, Qt::AltModifier);
    };
    Click(Form.cmdDraw);
    EXPECT_EQ(Pauses, 3);
    EXPECT_TRUE(Rgb(*Form.Image1.Picture()) == DrawnBy(WalkVisits()));
    // And between presses a Return there is the window's own again, not a step.
    EXPECT_FALSE(Walk().Paused());
}

// Each key of a waiting walk, in either window, pressed before the first visit of a press of
// two walks, the painter's and then the drawing's: Step's keys go on to the painter's next
// visit, Finish walk's to the drawing's first, Finish press's to the press's end.
enum class TWhere
{
    MainWindow,
    WalkWindow
};

struct TNextVisit
{
    const char* Object;
    const char* Kind;
    const char* Visitor;
};

// As the Walk window shows it: "    TWindow[0]: TWindow.Accept -> TPainter.VisitWindow".
std::string VisitLine(const TNextVisit& visit)
{
    return "    " + std::string(visit.Object) + ": " + names::CallerOf(visit.Kind) + " -> " +
           names::VisitCalled(visit.Visitor, visit.Kind);
}

struct TKey
{
    const char* Name;
    TWhere Where;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::optional<TNextVisit> Next; // none when the press ran to its end
};

void PrintTo(const TKey& key, std::ostream* os)
{
    *os << key.Name;
}

const TNextVisit PaintersWindow0{"TWindow[0]", "Window", "TPainter"};
const TNextVisit DrawersHouse{"THouse", "House", "TDrawVisitor"};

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

class SteppingKeys : public Stepping
{
protected:
    // Where the person's key goes: the widget with the focus in that window, made active.
    QWidget& Receiver(TWhere where) const
    {
        QWidget* const window = where == TWhere::MainWindow ? Form.Handle() : Walk().Handle();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* const focused = window->focusWidget();
        return focused != nullptr ? *focused : *window;
    }
};

class SteppingByKey : public SteppingKeys, public testing::WithParamInterface<TKey>
{
};

TEST_P(SteppingByKey, GoesOnFromAWaitingPaintAsItsButtonDoes)
{
    const TKey& key = GetParam();
    std::optional<std::string> next;
    bool ignored = false;
    // A key that did nothing leaves the walk waiting: it is let go on unstepped.
    QTimer stillWaiting;
    stillWaiting.setSingleShot(true);
    QObject::connect(&stillWaiting, &QTimer::timeout, [&] {
        if (Pauses == 1 && Walk().Paused()) {
            ignored = true;
            Walk().Close();
        }
    });
    AtPause = [&](int pause) {
        if (pause == 0) {
            QTest::keyClick(&Receiver(key.Where), key.Key, key.Modifiers);
            stillWaiting.start(500);
            return;
        }
        next = CurrentEvent();
        Choose(TWalkChoice::StopStepping); // the rest of the press runs unstepped
    };
    {
        const TModalAnswers colour({ConfirmColour(QColor(0x12, 0x9A, 0xE4))});
        Click(Form.cmdPaint);
        EXPECT_EQ(colour.Unused(), 0u) << "the colour dialog did not open";
    }
    EXPECT_FALSE(ignored) << "the walk still waited after the key";
    EXPECT_EQ(next, key.Next ? std::optional(VisitLine(*key.Next)) : std::nullopt);
    // However it went on, the press painted and drew the house.
    EXPECT_EQ(House().WindowList[0]->Colour, Chosen);
}

INSTANTIATE_TEST_SUITE_P(EachKey, SteppingByKey, testing::ValuesIn(Keys),
                         [](const testing::TestParamInfo<TKey>& info) {
                             return std::string(info.param.Name);
                         });

// Once the press is over, the main window's keys are its own again: Return presses the button
// with the focus, and the walk it starts waits as any other.
TEST_F(SteppingKeys, ReturnInTheMainWindowBetweenPressesPressesTheButtonWithTheFocus)
{
    std::vector<std::string> firsts;
    AtPause = [&](int) {
        firsts.push_back(CurrentEvent());
        QTest::keyClick(&Receiver(TWhere::MainWindow), Qt::Key_P, Qt::AltModifier);
    };
    Click(Form.cmdDraw);
    Form.cmdDraw.Handle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Receiver(TWhere::MainWindow), Qt::Key_Return);
    EXPECT_EQ(firsts, std::vector<std::string>(2, VisitLine(DrawersHouse))) << "the second press";
}

} // namespace
