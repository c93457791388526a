// The main window as a person uses it: real clicks and keys on its buttons, real answers in
// its boxes, and the picture read back from what the window shows.

#include "ModalHelpers.h"

#include "platform/Application.h"
#include "platform/Automation.h"
#include "platform/Watch.h"
#include "window/uPictureWords.h"
#include "window/uSession.h"
#include "window/ufrmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <sys/resource.h>

namespace {

struct TSpot
{
    const char* What;
    int X, Y;
};

// Points inside the drawing of the house at 25, 25, clear of every label.
constexpr TSpot Wall{"wall", 30, 30};
constexpr TSpot OutsideHouse{"outside the house", 10, 10};
constexpr TSpot Pane{"top-left pane of window 0", 140, 120};
constexpr TSpot DoorGlass{"glass of door 0", 260, 290};

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Aqua(0, 255, 255);
// Never part of the house, so it shows where the window has not drawn over it.
const QColor Marker(255, 0, 255);

std::string Name(const QColor& colour)
{
    return colour.name().toStdString();
}

std::string ColourAt(const QImage& image, const TSpot& spot)
{
    return Name(image.pixelColor(spot.X, spot.Y));
}

// The picture as the window last put it on the screen. Waits until the screen has caught
// up with the widgets, or gives up and returns the stale screen for the test to reject.
QImage Seen(const TForm& form)
{
    QWidget* const window = form.Handle();
    const auto onScreen = [window] {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage rendered = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage screen = onScreen();
    for (int round = 0; round < 100 && screen != rendered; ++round) {
        QTest::qWait(10);
        screen = onScreen();
    }
    return screen;
}

// The drawing area as seen, but for its last column, which the Sell Double Glazing button
// covers in part and whose look changes with the focus.
QImage SeenDrawing(const TfrmMain& form)
{
    return Seen(form).copy(form.Image1.Handle()->geometry().adjusted(0, 0, -1, 0));
}

// Where the house of 500 x 400 at 25, 25 is drawn: a redraw covers this and no more.
QImage HousePart(const QImage& drawing)
{
    return drawing.copy(25, 25, 500, 400);
}

// How many pixels two pictures of the same size differ in; all of them if the sizes differ.
int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return different;
}

// How wide the material label of window 0 is: it stands centred on an aqua cell in the
// gap between the window's upper and lower panes, where the frame shows on either side.
int MaterialLabelWidth(const QImage& picture)
{
    constexpr int Row = 145;
    const QRgb frame = picture.pixel(130, Row);
    int width = 0;
    for (int x = 126; x <= 223; ++x)
        width += picture.pixel(x, Row) != frame ? 1 : 0;
    return width;
}

void ExpectElements(const THouse& house, TMaterial material, TColor windows, TColor doors)
{
    for (std::size_t i = 0; i < house.WindowList.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        EXPECT_EQ(house.WindowList[i]->Material, material);
        EXPECT_EQ(house.WindowList[i]->Colour, windows);
    }
    for (std::size_t i = 0; i < house.DoorList.size(); ++i) {
        SCOPED_TRACE("door " + std::to_string(i));
        EXPECT_EQ(house.DoorList[i]->Material, material);
        EXPECT_EQ(house.DoorList[i]->Colour, doors);
    }
}

// Each frame's colour near its bottom left corner: inside the outline, below the panes or
// the glass, and clear of the labels (centred, or at the top) however narrow the frame.
void ExpectFrames(const QImage& picture, const THouse& house, const QColor& windows,
                  const QColor& doors)
{
    const auto expectFrame = [&](const THoleStopper& element, const QColor& colour,
                                 const std::string& name) {
        const QColor seen = picture.pixelColor(house.Left + element.Left + 2,
                                               house.Top + element.Top + element.Height - 3);
        EXPECT_EQ(Name(seen), Name(colour)) << "frame of " << name;
    };
    for (std::size_t i = 0; i < house.WindowList.size(); ++i)
        expectFrame(*house.WindowList[i], windows, "window " + std::to_string(i));
    for (std::size_t i = 0; i < house.DoorList.size(); ++i)
        expectFrame(*house.DoorList[i], doors, "door " + std::to_string(i));
}

void Click(const TButton& button)
{
    QTest::mouseClick(button.Handle(), Qt::LeftButton);
}

// Sets the application's name for one test; the error box takes its caption from it.
class TApplicationName
{
public:
    explicit TApplicationName(const QString& name) : Before(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(name);
    }
    ~TApplicationName() { QCoreApplication::setApplicationName(Before); }
    TApplicationName(const TApplicationName&) = delete;
    TApplicationName& operator=(const TApplicationName&) = delete;

private:
    QString Before;
};

// A window frame or door that notes in a list when it is destroyed.
template <class TElement> class TRecorded : public TElement
{
public:
    TRecorded(std::vector<std::string>& log, std::string name) : Log(log), Name(std::move(name)) {}
    ~TRecorded() override { Log.push_back(Name); }

private:
    std::vector<std::string>& Log;
    std::string Name;
};

class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
    }

    THouse& House() const { return *Form.ShownHouse(); }

    // Covers the drawing area in the marker colour, so that a redraw can be told from
    // a picture left as it was.
    void Smear() const
    {
        TCanvas& canvas = Form.Image1.Canvas();
        canvas.Brush = {RGB(static_cast<std::uint8_t>(Marker.red()),
                            static_cast<std::uint8_t>(Marker.green()),
                            static_cast<std::uint8_t>(Marker.blue())),
                        TBrushStyle::bsSolid};
        canvas.Rectangle(0, 0, 601, 453);
    }

    // Declared before the application, so it outlives any house that records into it.
    std::vector<std::string> Destroyed;

    int Argc = 1;
    std::array<char, 11> ProgramName{"WindowTest"};
    std::array<char*, 2> Argv{ProgramName.data(), nullptr};
    TApplication Application{Argc, Argv.data()};
    TfrmMain& Form = Start(Application);

private:
    static TfrmMain& Start(TApplication& application)
    {
        application.Initialize();
        return application.CreateForm<TfrmMain>();
    }
};

TEST_F(MainWindow, StartsWithThePlacedHouseUndrawnAndFocusOnClose)
{
    ASSERT_NE(Form.ShownHouse(), nullptr);
    EXPECT_EQ(House().Left, 25);
    EXPECT_EQ(House().Top, 25);
    ExpectElements(House(), TMaterial::maWood, clWhite, clBlack);

    EXPECT_EQ(Form.Image1.Picture(), nullptr);
    const QImage seen = Seen(Form);
    const QColor background = Form.Handle()->palette().color(QPalette::Window);
    const QRect sellButton = Form.cmdDoubleGlazing.Handle()->geometry();
    int otherPixels = 0;
    for (int y = 0; y < 453; ++y)
        for (int x = 0; x < 601; ++x)
            if (!sellButton.contains(x, y))
                otherPixels += seen.pixelColor(x, y) != background ? 1 : 0;
    EXPECT_EQ(otherPixels, 0) << "the drawing area should show the background " << Name(background);

    EXPECT_EQ(QApplication::focusWidget(), Form.cmdClose.Handle());
}

TEST_F(MainWindow, LayoutOfTheWindowAndItsControls)
{
    QWidget* const window = Form.Handle();
    EXPECT_EQ(window->windowTitle(), "Demo of the visitor pattern");
    EXPECT_EQ(window->size(), QSize(692, 453));
    EXPECT_EQ(window->minimumSize(), QSize(692, 453));
    EXPECT_EQ(window->maximumSize(), QSize(692, 453));

    struct TPlace
    {
        const char* Name;
        const TControl& Control;
        QRect Bounds;
        const char* Caption; // nothing for the drawing area
        int TabOrder;
    };
    const TPlace places[] = {
        {"Image1", Form.Image1, QRect(0, 0, 601, 453), nullptr, -1},
        {"cmdClose", Form.cmdClose, QRect(608, 416, 75, 25), "Close", 0},
        {"cmdDraw", Form.cmdDraw, QRect(608, 8, 75, 25), "Draw House", 1},
        {"cmdPaint", Form.cmdPaint, QRect(608, 40, 75, 25), "Paint House", 2},
        {"cmdDoubleGlazing", Form.cmdDoubleGlazing, QRect(600, 72, 97, 25), "Sell Double Glazing",
         3},
    };
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.Name);
        QWidget* const widget = place.Control.Handle();
        EXPECT_EQ(widget->parentWidget(), window);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->geometry(), place.Bounds);
        if (place.Caption != nullptr) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), place.Caption);
            EXPECT_EQ(place.Control.TabOrder(), place.TabOrder);
        } else {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(MainWindow, TabMovesTheFocusThroughTheButtonsInTabOrder)
{
    // Every button of the window's table in its tab order, and round to the first again.
    std::vector<const TButtonRow*> rows;
    for (const TButtonRow& row : WindowButtons())
        rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const TButtonRow* a, const TButtonRow* b) { return a->TabOrder < b->TabOrder; });
    std::vector<const TButton*> order;
    for (const TButtonRow* row : rows)
        order.push_back(&(Form.*row->Button));
    order.push_back(order.front());
    ASSERT_EQ(order.front(), &Form.cmdClose);
    ASSERT_EQ(QApplication::focusWidget(), order[0]->Handle());
    for (std::size_t step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[step]->Handle())
            << "after " << step << " presses of Tab, expected " << order[step]->Caption();
    }
}

struct TKeyPress
{
    const char* Button;
    int Tabs; // from Close, where the focus starts
    std::function<std::vector<TModalAnswers::TAnswer>()> Answers;
    std::function<void(const TfrmMain&)> Check;
};

// In a failure's "where GetParam() = ...", the case by its name rather than its bytes.
void PrintTo(const TKeyPress& c, std::ostream* out)
{
    *out << c.Button;
}

struct TKey
{
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

void PrintTo(const TKey& c, std::ostream* out)
{
    *out << c.Name;
}

// Space, as on every desktop, and Return and keypad Enter, as on Windows and GTK.
constexpr TKey PressingKeys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
                                 {"Return", Qt::Key_Return, Qt::NoModifier},
                                 {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}};

class KeyOnTheFocusedButton : public MainWindow,
                              public testing::WithParamInterface<std::tuple<TKeyPress, TKey>>
{
};

// Once each: a box the press opens is answered once, and no second one may open.
TEST_P(KeyOnTheFocusedButton, PressesItOnce)
{
    const auto& [press, key] = GetParam();
    for (int tab = 0; tab < press.Tabs; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->text(), press.Button);

    const TModalAnswers boxes(press.Answers());
    QTest::keyClick(QApplication::focusWidget(), key.Key, key.Modifiers);
    EXPECT_EQ(boxes.Unused(), 0u) << "the box this button opens did not open";
    EXPECT_TRUE(boxes.Unexpected().empty());
    press.Check(Form);
}

std::vector<TModalAnswers::TAnswer> NoBoxes()
{
    return {};
}

void ExpectDrawn(const TfrmMain& form)
{
    ASSERT_NE(form.Image1.Picture(), nullptr);
    EXPECT_EQ(ColourAt(Seen(form), Wall), Name(Red));
}

INSTANTIATE_TEST_SUITE_P(
    EachButtonAndKey, KeyOnTheFocusedButton,
    testing::Combine(
        testing::Values(
            TKeyPress{"Close", 0, NoBoxes,
                      [](const TfrmMain& form) { EXPECT_FALSE(form.Handle()->isVisible()); }},
            TKeyPress{"Draw House", 1, NoBoxes, ExpectDrawn},
            TKeyPress{"Paint House", 2,
                      [] { return std::vector<TModalAnswers::TAnswer>{CancelColour()}; },
                      [](const TfrmMain& form) { EXPECT_EQ(form.Image1.Picture(), nullptr); }},
            TKeyPress{"Sell Double Glazing", 3,
                      [] { return std::vector<TModalAnswers::TAnswer>{ClickBoxButton("&No")}; },
                      ExpectDrawn}),
        testing::ValuesIn(PressingKeys)),
    [](const testing::TestParamInfo<std::tuple<TKeyPress, TKey>>& info) {
        std::string name;
        for (const char* c = std::get<0>(info.param).Button; *c != '\0'; ++c)
            if (*c != ' ')
                name += *c;
        return name + "_" + std::get<1>(info.param).Name;
    });

// Other keys with Return do what they did: nothing on a button.
TEST_F(MainWindow, ReturnWithAModifierDoesNotPressTheButton)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form.cmdDraw.Handle());
    const TModalAnswers none;
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(Form.cmdDraw.Handle(), Qt::Key_Return, modifier);
    EXPECT_EQ(Form.Image1.Picture(), nullptr);
    EXPECT_TRUE(none.Unexpected().empty());
}

TEST_F(MainWindow, DrawHouseDrawsTheHouseAndAgainTheSamePicture)
{
    const TModalAnswers none;
    Click(Form.cmdDraw);
    ASSERT_NE(Form.Image1.Picture(), nullptr);
    const QImage first = SeenDrawing(Form);
    EXPECT_EQ(ColourAt(first, Wall), Name(Red));
    EXPECT_EQ(ColourAt(first, OutsideHouse), Name(White));
    EXPECT_EQ(ColourAt(first, Pane), Name(Aqua));
    EXPECT_EQ(ColourAt(first, DoorGlass), Name(Aqua));
    ExpectFrames(first, House(), White, Black);

    Click(Form.cmdDraw);
    EXPECT_EQ(DifferentPixels(SeenDrawing(Form), first), 0);
    EXPECT_TRUE(none.Unexpected().empty());
}

TEST_F(MainWindow, CloseEndsTheProgramAndDestroysTheHouse)
{
    std::vector<std::string> names; // windows, then doors, each in list order
    for (std::size_t i = 0; i < House().WindowList.size(); ++i) {
        names.push_back("window " + std::to_string(i));
        House().WindowList[i] = std::make_unique<TRecorded<TWindow>>(Destroyed, names.back());
    }
    for (std::size_t i = 0; i < House().DoorList.size(); ++i) {
        names.push_back("door " + std::to_string(i));
        House().DoorList[i] = std::make_unique<TRecorded<TDoor>>(Destroyed, names.back());
    }

    bool aliveAtClose = false;
    QTimer::singleShot(0, Form.cmdClose.Handle(), [&] {
        aliveAtClose = Form.ShownHouse() != nullptr && Destroyed.empty();
        Click(Form.cmdClose);
    });
    // Should Close not end the loop, this ends it with a code the test refuses.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10'000);

    EXPECT_EQ(Application.Run(), 0);
    EXPECT_TRUE(aliveAtClose);
    EXPECT_EQ(Destroyed, names);
}

TEST_F(MainWindow, FailedPaintShowsAnErrorBoxAndTheWindowGoesOn)
{
    const TApplicationName name("Gableton2");
    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.cmdDoubleGlazing);
    }
    Smear();
    const QImage before = SeenDrawing(Form);
    ASSERT_EQ(ColourAt(before, Wall), Name(Marker));

    TBoxSeen error;
    {
        const TModalAnswers boxes(
            {ConfirmColour(QColor(0x20, 0x40, 0x80)), ClickBoxButton("OK", &error)});
        Click(Form.cmdPaint);
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_TRUE(boxes.Unexpected().empty());
    }
    EXPECT_EQ(error.Caption, "Gableton2");
    EXPECT_EQ(error.Icon, QMessageBox::Critical);
    EXPECT_EQ(error.Buttons, QStringList{"OK"});
    const QRegularExpression text(
        R"(^TPainter - I can't paint plastic windows \(uPainter\.cpp, line [1-9][0-9]*\)\.$)");
    EXPECT_TRUE(text.match(error.Text).hasMatch()) << error.Text.toStdString();

    ExpectElements(House(), TMaterial::maPlastic, clWhite, clWhite);
    EXPECT_EQ(DifferentPixels(SeenDrawing(Form), before), 0) << "the failed paint must not redraw";

    const TModalAnswers none;
    Click(Form.cmdDraw);
    const QImage after = Seen(Form);
    EXPECT_EQ(ColourAt(after, Wall), Name(Red));
    ExpectFrames(after, House(), White, White);
    EXPECT_TRUE(none.Unexpected().empty());
}

// Saving a picture from inside: under a limit on the size of any file written, as a full disk
// would, the write fails, the earlier file stays as it was and nothing is left beside it.
TEST_F(MainWindow, APictureNotWrittenWholeLeavesTheEarlierFileAndNothingBesideIt)
{
    Click(Form.cmdDraw);
    const QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("picture.png"));
    const QByteArray earlier("an earlier picture");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    const auto contents = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto listing = [&] { return QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden); };

    std::string refused;
    {
        rlimit before = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 1024; // the drawn house takes several times that as a PNG
        const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        try {
            SaveScreenImage(Form.Image1, target.toStdString());
        } catch (const EWriteError& failure) {
            refused = failure.what();
        }
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);
    }
    EXPECT_TRUE(refused.starts_with("cannot write " + target.toStdString() + ": ")) << refused;
    EXPECT_EQ(contents(), earlier);
    EXPECT_EQ(listing(), QStringList{QStringLiteral("picture.png")});

    // Without the limit, the whole picture takes the earlier one's place.
    SaveScreenImage(Form.Image1, target.toStdString());
    EXPECT_EQ(QImage(target).convertToFormat(QImage::Format_RGB32),
              Form.Image1.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(listing(), QStringList{QStringLiteral("picture.png")});
}

// The presses a person, or a session, made.
class TPressesSeen final : public TDesktopWatcher
{
public:
    void Pressed(const TForm&, std::string_view caption) override { Presses.emplace_back(caption); }
    void PressEnded() override {}
    void ColourChosen(std::optional<TColor>) override {}
    void Asked(std::string_view) override {}
    void Answered(TModalResult) override {}
    void ErrorShown(std::string_view) override {}
    std::vector<std::string> Presses;
};

// A signal ends a session as a close step would: the press under way ends, no later step is
// played, and the program is to end with 128 + its number.
TEST_F(MainWindow, ASignalEndsASessionAfterThePressUnderWay)
{
    TPressesSeen seen;
    Application.Watcher = &seen;
    // Sent from the first event loop the session runs, the question's.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    PlaySession(Form, ParseSession("sell=yes draw"), {});
    Application.Watcher = nullptr;
    EXPECT_EQ(seen.Presses, std::vector<std::string>{"Sell Double Glazing"});
    EXPECT_TRUE(Application.Ending());
    EXPECT_EQ(Application.ExitCode(0), 143);
    // The event loops were told to end; the next test's would end at once unless one ran.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(ErrorText, AddsAFullStopUnlessTheMessageEndsASentence)
{
    struct TCase
    {
        const char* Message;
        const char* Shown;
    };
    const TCase cases[] = {
        {"", ""},
        {"TPainter - no (uPainter.cpp, line 3)", "TPainter - no (uPainter.cpp, line 3)."},
        {"Already a sentence.", "Already a sentence."},
        {"Stop!", "Stop!"},
        {"Really?", "Really?"},
        {"ends in a letter", "ends in a letter."},
        {"ends in a digit 7", "ends in a digit 7."},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(TApplication::ErrorText(test.Message), test.Shown) << '"' << test.Message << '"';
}

TEST_F(MainWindow, PaintGivesEveryWindowAndDoorTheChosenColour)
{
    // Three different bytes, so a colour read the wrong way round shows.
    const QColor chosen(0x12, 0x9A, 0xE4);
    {
        const TModalAnswers boxes({ConfirmColour(chosen)});
        Click(Form.cmdPaint);
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_TRUE(boxes.Unexpected().empty());
    }
    ExpectElements(House(), TMaterial::maWood, 0x00E49A12, 0x00E49A12);
    const QImage seen = Seen(Form);
    ExpectFrames(seen, House(), chosen, chosen);
    EXPECT_EQ(ColourAt(seen, Wall), Name(Red));
    EXPECT_EQ(ColourAt(seen, Pane), Name(Aqua));
}

TEST_F(MainWindow, PaintingAgainKeepsOnlyTheSecondColourAndTheDialogRemembersIt)
{
    const QColor first(0x80, 0x10, 0x30);
    const QColor second(0x05, 0x60, 0xA0);
    std::array<QColor, 4> shown;
    const TModalAnswers boxes({ConfirmColour(first, &shown[0]), CancelColour(&shown[1]),
                               ConfirmColour(second, &shown[2]), CancelColour(&shown[3])});
    for (int press = 0; press < 4; ++press)
        Click(Form.cmdPaint);
    EXPECT_EQ(boxes.Unused(), 0u);
    EXPECT_TRUE(boxes.Unexpected().empty());

    EXPECT_EQ(Name(shown[0]), Name(Black)) << "the first time";
    EXPECT_EQ(Name(shown[1]), Name(first)) << "after the first colour was confirmed";
    EXPECT_EQ(Name(shown[2]), Name(first)) << "a cancel does not change it";
    EXPECT_EQ(Name(shown[3]), Name(second));
    ExpectElements(House(), TMaterial::maWood, 0x00A06005, 0x00A06005);
    ExpectFrames(Seen(Form), House(), second, second);
}

TEST_F(MainWindow, CancelledPaintChangesAndDrawsNothing)
{
    const TModalAnswers boxes({CancelColour()});
    Click(Form.cmdPaint);
    EXPECT_EQ(boxes.Unused(), 0u);
    ExpectElements(House(), TMaterial::maWood, clWhite, clBlack);
    EXPECT_EQ(Form.Image1.Picture(), nullptr);
}

struct TSaleAnswer
{
    const char* Name;
    std::function<TModalAnswers::TAnswer(TBoxSeen*)> Answer;
    bool Yes;
};

// In a failure's "where GetParam() = ...", the case by its name rather than its bytes.
void PrintTo(const TSaleAnswer& c, std::ostream* out)
{
    *out << c.Name;
}

class SellingDoubleGlazing : public MainWindow, public testing::WithParamInterface<TSaleAnswer>
{
};

TEST_P(SellingDoubleGlazing, AsksAWoodenHouseAndRedraws)
{
    Click(Form.cmdDraw);
    const QImage wooden = SeenDrawing(Form);
    Smear();

    TBoxSeen question;
    {
        const TModalAnswers boxes({GetParam().Answer(&question)});
        Click(Form.cmdDoubleGlazing);
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_TRUE(boxes.Unexpected().empty());
    }
    EXPECT_EQ(question.Caption, "Confirm");
    EXPECT_EQ(question.Text, "Do you want to replace your wooden bits with plastic?");
    EXPECT_EQ(question.Icon, QMessageBox::Question);
    EXPECT_EQ(question.Buttons, (QStringList{"&Yes", "&No"}));
    EXPECT_EQ(question.DefaultButton, "&Yes");

    const QImage seen = SeenDrawing(Form);
    EXPECT_EQ(ColourAt(seen, Wall), Name(Red)) << "the house was not redrawn";
    if (GetParam().Yes) {
        ExpectElements(House(), TMaterial::maPlastic, clWhite, clWhite);
        ExpectFrames(seen, House(), White, White);
        EXPECT_GT(MaterialLabelWidth(seen), MaterialLabelWidth(wooden))
            << "\"Plastic\" should stand on a wider label than \"Wood\"";
    } else {
        ExpectElements(House(), TMaterial::maWood, clWhite, clBlack);
        EXPECT_EQ(DifferentPixels(HousePart(seen), HousePart(wooden)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SellingDoubleGlazing,
    testing::Values(
        TSaleAnswer{"ClickYes", [](TBoxSeen* seen) { return ClickBoxButton("&Yes", seen); }, true},
        TSaleAnswer{"Return", [](TBoxSeen* seen) { return PressKeyInBox(Qt::Key_Return, seen); },
                    true},
        TSaleAnswer{"ClickNo", [](TBoxSeen* seen) { return ClickBoxButton("&No", seen); }, false},
        TSaleAnswer{"Escape", [](TBoxSeen* seen) { return PressKeyInBox(Qt::Key_Escape, seen); },
                    false}),
    [](const testing::TestParamInfo<TSaleAnswer>& info) { return info.param.Name; });

// The question box is kept from one press to the next: how it was answered before must not
// change which button has the focus and Return, and which Escape chooses.
TEST_F(MainWindow, TheQuestionIsAskedAlikeEachTime)
{
    struct TAsked
    {
        TModalAnswers::TAnswer Answer;
        TMaterial After;
    };
    TBoxSeen seen[3];
    const TAsked asked[] = {
        {ClickBoxButton("&No", &seen[0]), TMaterial::maWood},
        {PressKeyInBox(Qt::Key_Escape, &seen[1]), TMaterial::maWood},
        {PressKeyInBox(Qt::Key_Return, &seen[2]), TMaterial::maPlastic},
    };
    for (std::size_t i = 0; i < std::size(asked); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const TModalAnswers boxes({asked[i].Answer});
        Click(Form.cmdDoubleGlazing);
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_EQ(seen[i].DefaultButton, "&Yes");
        EXPECT_EQ(seen[i].Buttons, (QStringList{"&Yes", "&No"}));
        EXPECT_EQ(House().WindowList[0]->Material, asked[i].After);
    }
}

// An answer given from Qt's timer must not throw through Qt: its box is dismissed, the
// handler ends as if it had been cancelled, and the press raises the failure.
TEST_F(MainWindow, AnAnswerThatFailsDismissesItsBoxAndThePressRaisesIt)
{
    TDialogAnswers failing;
    failing.Confirm = [](std::string_view) -> bool { throw std::runtime_error("no answer"); };
    TAutomation person(std::move(failing));
    try {
        person.Press(Form.cmdDoubleGlazing);
        ADD_FAILURE() << "the press did not raise the failed answer";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "no answer");
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ExpectElements(House(), TMaterial::maWood, clWhite, clBlack);

    TDialogAnswers yes;
    yes.Confirm = [](std::string_view) { return true; };
    TAutomation next(std::move(yes));
    next.Press(Form.cmdDoubleGlazing);
    ExpectElements(House(), TMaterial::maPlastic, clWhite, clWhite);
}

// When the error box itself cannot be shown, the failure still gets one plain line.
TEST_F(MainWindow, AFailureWhileShowingAFailureIsToldOnStandardError)
{
    Application.OnException = [](const std::exception&) { throw std::bad_alloc(); };
    testing::internal::CaptureStderr();
    Application.Dispatch([] { throw std::runtime_error("the walk stopped"); });
    Application.Dispatch([] { throw 42; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WindowTest: the walk stopped\n"
              "WindowTest: An unknown failure stopped the last action\n");
    Application.OnException = nullptr;
}

TEST_F(MainWindow, SellingToAPlasticHouseAsksNothingAndRedraws)
{
    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.cmdDoubleGlazing);
        ASSERT_EQ(sale.Unused(), 0u);
    }
    const QImage plastic = SeenDrawing(Form);
    Smear();

    const TModalAnswers none;
    Click(Form.cmdDoubleGlazing);
    EXPECT_TRUE(none.Unexpected().empty()) << "asked " << none.Unexpected().size() << " times";
    ExpectElements(House(), TMaterial::maPlastic, clWhite, clWhite);
    EXPECT_EQ(DifferentPixels(HousePart(SeenDrawing(Form)), HousePart(plastic)), 0);
}

TEST_F(MainWindow, DoubleGlazingAPaintedHouseMakesItWhite)
{
    const TModalAnswers boxes({ConfirmColour(QColor(0x33, 0x66, 0x99)), ClickBoxButton("&Yes")});
    Click(Form.cmdPaint);
    Click(Form.cmdDoubleGlazing);
    EXPECT_EQ(boxes.Unused(), 0u);
    EXPECT_TRUE(boxes.Unexpected().empty());
    ExpectElements(House(), TMaterial::maPlastic, clWhite, clWhite);
    ExpectFrames(Seen(Form), House(), White, White);
}

// A dark theme as the gtk3 platform theme gives one: light text on dark chrome.
QPalette DarkPalette()
{
    QPalette dark;
    const QColor back(0x35, 0x35, 0x35), text(0xF0, 0xF0, 0xF0);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, back);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, text);
    return dark;
}

// Sets the application's palette, as a change of desktop theme does, for one test.
class TThemePalette
{
public:
    explicit TThemePalette(const QPalette& palette) : Before(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~TThemePalette() { QApplication::setPalette(Before); }
    TThemePalette(const TThemePalette&) = delete;
    TThemePalette& operator=(const TThemePalette&) = delete;

private:
    QPalette Before;
};

TEST_F(MainWindow, UnderADarkThemeThePictureStaysAsUnderTheLightOneAndTheChromeFollows)
{
    const TModalAnswers none;
    Click(Form.cmdDraw);
    const QImage light = SeenDrawing(Form);
    const QPalette dark = DarkPalette();
    {
        const TThemePalette theme(dark);
        Click(Form.cmdDraw);
        EXPECT_EQ(DifferentPixels(SeenDrawing(Form), light), 0)
            << "the picture must read the same on every theme";

        // The theme came after the window was made, as when the desktop switches it.
        const QPalette chrome = Form.Handle()->palette();
        EXPECT_EQ(Name(chrome.color(QPalette::Window)), Name(dark.color(QPalette::Button)));
        EXPECT_EQ(Name(Form.cmdDraw.Handle()->palette().color(QPalette::ButtonText)),
                  Name(dark.color(QPalette::WindowText)));
    }
    // And back to the light theme's chrome with it.
    EXPECT_EQ(Name(Form.Handle()->palette().color(QPalette::Window)),
              Name(QApplication::palette().color(QPalette::Button)));
    Click(Form.cmdDraw);
    EXPECT_EQ(DifferentPixels(SeenDrawing(Form), light), 0);
    EXPECT_TRUE(none.Unexpected().empty());
}

// Roads by which a press can reach a button besides the mouse and keyboard of a person,
// which Qt already blocks under a modal box.
struct TRoad
{
    const char* Name;
    std::function<void(const TButton&)> Press;
};

// In a failure's "where GetParam() = ...", the case by its name rather than its bytes.
void PrintTo(const TRoad& c, std::ostream* out)
{
    *out << c.Name;
}

void PressByAccessibility(const TButton& button)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(button.Handle());
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action presses the button a moment later, the way a click is shown.
    QTest::qWait(250);
}

const TRoad Roads[] = {
    {"SentMouseEvents", [](const TButton& button) { Click(button); }},
    {"SentKeyEvents",
     [](const TButton& button) {
         QTest::keyClick(button.Handle(), Qt::Key_Space);
         QTest::keyClick(button.Handle(), Qt::Key_Return);
     }},
    {"Accessibility", PressByAccessibility},
    {"Automation",
     [](const TButton& button) {
         TAutomation person({});
         person.Press(button);
     }},
    {"CodeClick",
     [](const TButton& button) { qobject_cast<QAbstractButton*>(button.Handle())->click(); }},
};

// The box a press opens, the boxes before it in the same press, and what the house is
// once it is answered.
struct TOpenBox
{
    const char* Name;
    std::function<void(TfrmMain&)> SetUp; // brings the house to where the box opens
    std::function<TButton&(TfrmMain&)> Opener;
    std::function<std::vector<TModalAnswers::TAnswer>()> Earlier;
    TModalAnswers::TAnswer Answer;
    std::function<void(const THouse&)> Check;
};

void PrintTo(const TOpenBox& c, std::ostream* out)
{
    *out << c.Name;
}

class PressUnderAModalBox : public MainWindow,
                            public testing::WithParamInterface<std::tuple<TOpenBox, TRoad>>
{
};

// Every button is pressed while the box is open; none of their handlers may run, nor
// a second box open, nor Close end the program with the question unanswered.
TEST_P(PressUnderAModalBox, IsIgnoredAndLeavesTheHouseAndPictureAsTheFirstPressDid)
{
    const auto& [box, road] = GetParam();
    if (box.SetUp) {
        const TModalAnswers setUp({ClickBoxButton("&Yes")});
        box.SetUp(Form);
    }
    TButton* const buttons[] = {&Form.cmdDraw, &Form.cmdPaint, &Form.cmdDoubleGlazing,
                                &Form.cmdClose};
    std::map<const TButton*, int> ran;
    for (TButton* button : buttons)
        button->OnClick = [button, &ran, click = button->OnClick] {
            ++ran[button];
            click();
        };

    TButton& opener = box.Opener(Form);
    bool boxWasOpen = false;
    std::vector<TModalAnswers::TAnswer> answers = box.Earlier();
    std::vector<QString> nestedBoxes;
    answers.push_back([&](QWidget& modal) {
        boxWasOpen = modal.isVisible();
        // Should a press get through and open a box over this one, it is closed and told,
        // so that the test fails where it would otherwise wait for ever.
        QTimer nested;
        QObject::connect(&nested, &QTimer::timeout, [&] {
            QWidget* const active = QApplication::activeModalWidget();
            if (active != nullptr && active != &modal && active->isVisible()) {
                nestedBoxes.push_back(active->windowTitle());
                Dismiss(*active);
            }
        });
        nested.start(5);
        for (TButton* button : buttons)
            road.Press(*button);
        nested.stop();
        box.Answer(modal);
    });
    {
        const TModalAnswers boxes(std::move(answers));
        Click(opener);
        ASSERT_TRUE(boxWasOpen);
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_TRUE(boxes.Unexpected().empty()) << "a press opened another box";
    }
    EXPECT_TRUE(nestedBoxes.empty()) << "a press opened another box over the first";
    for (TButton* button : buttons)
        EXPECT_EQ(ran[button], button == &opener ? 1 : 0) << button->Caption();
    EXPECT_TRUE(Form.Handle()->isVisible()) << "Close went through";
    box.Check(House());
    const QImage left = SeenDrawing(Form);
    EXPECT_EQ(ColourAt(left, Wall), Name(Red));

    // The box gone, the window takes presses again, and draws what the first press showed.
    const TModalAnswers none;
    Click(Form.cmdDraw);
    EXPECT_EQ(ran[&Form.cmdDraw], 1);
    EXPECT_EQ(DifferentPixels(SeenDrawing(Form), left), 0);
    EXPECT_TRUE(none.Unexpected().empty());
}

std::vector<TModalAnswers::TAnswer> NoEarlierBoxes()
{
    return {};
}

const TOpenBox Boxes[] = {
    {"ColourDialog",
     {},
     [](TfrmMain& form) -> TButton& { return form.cmdPaint; },
     NoEarlierBoxes,
     ConfirmColour(QColor(0x12, 0x34, 0x56)),
     [](const THouse& house) { ExpectElements(house, TMaterial::maWood, 0x00563412, 0x00563412); }},
    {"Confirm",
     {},
     [](TfrmMain& form) -> TButton& { return form.cmdDoubleGlazing; },
     NoEarlierBoxes,
     ClickBoxButton("&Yes"),
     [](const THouse& house) { ExpectElements(house, TMaterial::maPlastic, clWhite, clWhite); }},
    // A plastic house: the paint is refused in an error box within the same press.
    {"ErrorBox", [](TfrmMain& form) { Click(form.cmdDoubleGlazing); },
     [](TfrmMain& form) -> TButton& { return form.cmdPaint; },
     [] { return std::vector<TModalAnswers::TAnswer>{ConfirmColour(QColor(0x80, 0, 0))}; },
     ClickBoxButton("OK"),
     [](const THouse& house) { ExpectElements(house, TMaterial::maPlastic, clWhite, clWhite); }},
};

INSTANTIATE_TEST_SUITE_P(EachBoxAndRoad, PressUnderAModalBox,
                         testing::Combine(testing::ValuesIn(Boxes), testing::ValuesIn(Roads)),
                         [](const testing::TestParamInfo<std::tuple<TOpenBox, TRoad>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    std::get<1>(info.param).Name;
                         });

// What assistive technology is told: the roles, names and words of the window.
TEST_F(MainWindow, TheDrawingAreaIsANamedImageWhoseDescriptionFollowsEachDrawing)
{
    QAccessibleInterface* const window = QAccessible::queryAccessibleInterface(Form.Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Demo of the visitor pattern");

    QAccessibleInterface* const picture =
        QAccessible::queryAccessibleInterface(Form.Image1.Handle());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "House picture");
    const auto description = [picture] {
        return picture->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(description(), NothingDrawnWords());

    Click(Form.cmdDraw);
    EXPECT_EQ(description(), PictureWords(House()));
    EXPECT_NE(description().find("Top left window: wood, white frame."), std::string::npos);

    {
        const TModalAnswers sale({ClickBoxButton("&Yes")});
        Click(Form.cmdDoubleGlazing);
    }
    const std::string plastic = description();
    EXPECT_EQ(plastic, PictureWords(House()));
    EXPECT_NE(plastic.find("Left door: plastic, white frame."), std::string::npos) << plastic;

    // A refused paint draws nothing new, so the words stay those of the picture on show.
    {
        const TModalAnswers boxes({ConfirmColour(QColor(0x80, 0, 0)), ClickBoxButton("OK")});
        Click(Form.cmdPaint);
    }
    EXPECT_EQ(description(), plastic);
}

// The icon is compiled into the program; the desktop entry bears the program's name.
TEST_F(MainWindow, TheWindowIconIsTheHouseInEverySizeShipped)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {64, 256}) {
        SCOPED_TRACE(size);
        // Compared as a pixmap holds them, premultiplied, where faint pixels round alike.
        const QImage shipped = QImage(QStringLiteral(":/icon/gableton-%1.png").arg(size))
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(shipped.isNull());
        const QImage shown =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(DifferentPixels(shown, shipped), 0) << "the shipped pixels must be used as made";
    }
    // Other sizes come from the scalable picture, drawn at that size.
    const QImage small = icon.pixmap(32).toImage();
    EXPECT_EQ(small.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(small.pixel(16, 16)), 0) << "the middle of the house is drawn";
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0) << "on a transparent ground";
    EXPECT_EQ(QGuiApplication::desktopFileName(), QCoreApplication::applicationName());
}
} // namespace
