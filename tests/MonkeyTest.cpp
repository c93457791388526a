// A monkey at the window: ten thousand random presses and answers through the real form
// and its real dialogs, each followed by a look at the house, the boxes that opened and
// the drawing area, against a small model of the rules. Compiled once for each program.
//
// GABLETON_SEED=n replays a run; a failure names its seed and step.

#include "RandomShare.h"
#include "SchemeUnderTest.h"
#include "house/uHouse.h"
#include "platform/Application.h"
#include "platform/Automation.h"
#include "uDrawVisitor.h"
#include "window/uSession.h"
#include "window/ufrmMain.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int EventCount = 10000;
constexpr std::uint64_t DefaultSeed = 20240607;
// Comparing what the drawing area shows on screen costs a repaint of it, so only now and then.
constexpr int ScreenCheckEvery = 100;

const std::string& RefusalMessage = scheme::RefusalMessage;

// The monkey finds its buttons in the window's table by their session steps.
const TButtonRow& Button(std::string_view step)
{
    const TButtonRow* button = ButtonOfStep(step);
    if (button == nullptr)
        throw std::logic_error("the window has no button for " + std::string(step));
    return *button;
}

const char* const SalesQuestion = "Do you want to replace your wooden bits with plastic?";

std::optional<std::uint64_t> Seed()
{
    const char* text = std::getenv("GABLETON_SEED");
    if (text == nullptr || *text == '\0')
        return DefaultSeed;
    char* end = nullptr;
    const std::uint64_t seed = std::strtoull(text, &end, 10);
    if (*end != '\0')
        return std::nullopt;
    return seed;
}

std::string HexColour(TColor colour)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text.data();
}

// An event in the words of a scripted session, so a failing step can be played again by hand.
std::string Describe(const TSessionStep& event)
{
    std::string word(event.Press->Step);
    switch (event.Press->Answer) {
    case TStepAnswer::None:
        return word;
    case TStepAnswer::Colour:
        return word + "=" + (event.Colour ? HexColour(*event.Colour) : "cancel");
    case TStepAnswer::YesNo:
        return word + (event.Yes ? "=yes" : "=no");
    }
    return word + "=?";
}

// Saying yes to the salesman ends the wooden house for good, and paint only takes on wood,
// so while the house is wooden the monkey says yes rarely: a good part of the run then
// paints a wooden house, the rest a plastic one.
class TMonkey
{
public:
    explicit TMonkey(std::uint64_t seed) : Random(seed) {}

    TSessionStep Next(bool houseIsWooden)
    {
        const int kind = std::uniform_int_distribution<int>(0, 9)(Random);
        if (kind < 2)
            return {&Draw, std::nullopt, false};
        if (kind < 5)
            return {&Paint, RGB(Channel(), Channel(), Channel()), false};
        if (kind < 6)
            return {&Paint, std::nullopt, false};
        const double yes = houseIsWooden ? 0.001 : 0.5;
        return {&Sell, std::nullopt, std::bernoulli_distribution(yes)(Random)};
    }

private:
    std::uint8_t Channel()
    {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(Random));
    }
    std::mt19937_64 Random;
    const TButtonRow& Draw = Button("draw");
    const TButtonRow& Paint = Button("paint");
    const TButtonRow& Sell = Button("sell");
};

// The rules told again as plainly as possible. The hole stoppers always change
// together, so one material and a colour for the windows and one for the doors say it all.
struct TExpectedHouse
{
    TMaterial Material = TMaterial::maWood;
    TColor WindowColour = clWhite;
    TColor DoorColour = clBlack;
};

// What one event should open and do.
struct TExpectedEvent
{
    std::optional<TColor> ColourDialogOn; // the colour the dialog opens on, when it opens
    bool Question = false;
    bool Refusal = false;
};

class TReference
{
public:
    TExpectedEvent Apply(const TSessionStep& event)
    {
        const bool wooden = House.Material == TMaterial::maWood;
        TExpectedEvent expected;
        bool redraws = false;
        if (event.Press == &Button("draw")) {
            redraws = true;
        } else if (event.Press == &Button("paint")) {
            expected.ColourDialogOn = DialogColour;
            if (event.Colour) {
                DialogColour = *event.Colour; // kept even when the painter refuses it
                if (wooden) {
                    House.WindowColour = House.DoorColour = *event.Colour;
                    redraws = true;
                } else {
                    expected.Refusal = true;
                }
            }
        } else if (event.Press == &Button("sell")) {
            expected.Question = wooden;
            redraws = true;
            if (wooden && event.Yes)
                House = {TMaterial::maPlastic, clWhite, clWhite};
        } else {
            ADD_FAILURE() << "the monkey's model has no rule for " << Describe(event);
        }
        Drawn = Drawn || redraws;
        return expected;
    }

    TExpectedHouse House;
    TColor DialogColour = clBlack;
    bool Drawn = false; // the drawing area has a picture once anything drew
};

// What the person at the window met during one event.
struct TBoxesSeen
{
    std::vector<TColor> ColourDialogsOn;
    std::vector<std::string> Questions;
    std::vector<std::string> ErrorCaptions;
    std::vector<std::string> Errors;
    int ModalsShown = 0; // of any kind, so a box nobody expected is counted too
};

class TModalCounter : public QObject
{
public:
    explicit TModalCounter(int& count) : Count(count) { qApp->installEventFilter(this); }
    ~TModalCounter() override { qApp->removeEventFilter(this); }
    TModalCounter(const TModalCounter&) = delete;
    TModalCounter& operator=(const TModalCounter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto* dialog = qobject_cast<QDialog*>(watched);
                dialog != nullptr && dialog->isModal())
                ++Count;
        return false;
    }

private:
    int& Count;
};

struct TShape
{
    int Top, Left, Height, Width;
    bool operator==(const TShape&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TShape& shape)
{
    return out << "{top " << shape.Top << ", left " << shape.Left << ", " << shape.Width << "x"
               << shape.Height << "}";
}

// The house, then its windows and doors in list order.
std::vector<TShape> ShapesOf(const THouse& house)
{
    std::vector<TShape> shapes{{house.Top, house.Left, house.Height, house.Width}};
    for (const auto& window : house.WindowList)
        shapes.push_back({window->Top, window->Left, window->Height, window->Width});
    for (const auto& door : house.DoorList)
        shapes.push_back({door->Top, door->Left, door->Height, door->Width});
    return shapes;
}

void ExpectHouseAsModelled(const THouse& house, const TExpectedHouse& expected,
                           const std::vector<TShape>& shapes)
{
    // The shapes hold one per element, so an element lost or gained shows here too.
    EXPECT_EQ(ShapesOf(house), shapes) << "a position or size changed";
    for (const auto& window : house.WindowList) {
        EXPECT_EQ(window->House, &house);
        EXPECT_EQ(window->Material, expected.Material) << window->Description();
        EXPECT_EQ(HexColour(window->Colour), HexColour(expected.WindowColour))
            << window->Description();
    }
    for (const auto& door : house.DoorList) {
        EXPECT_EQ(door->House, &house);
        EXPECT_EQ(door->Material, expected.Material) << door->Description();
        EXPECT_EQ(HexColour(door->Colour), HexColour(expected.DoorColour)) << door->Description();
    }
}

void ExpectBoxesAsModelled(const TBoxesSeen& seen, const TExpectedEvent& expected,
                           const std::string& errorCaption)
{
    if (expected.ColourDialogOn) {
        ASSERT_EQ(seen.ColourDialogsOn.size(), 1u) << "the colour dialog should open once";
        EXPECT_EQ(HexColour(seen.ColourDialogsOn[0]), HexColour(*expected.ColourDialogOn))
            << "the colour dialog opens on the last colour confirmed";
    } else {
        EXPECT_TRUE(seen.ColourDialogsOn.empty()) << "a colour dialog opened";
    }

    if (expected.Question) {
        ASSERT_EQ(seen.Questions.size(), 1u) << "the salesman should ask once";
        EXPECT_EQ(seen.Questions[0], SalesQuestion);
    } else {
        EXPECT_TRUE(seen.Questions.empty()) << "the salesman asked about a plastic house";
    }

    if (expected.Refusal) {
        ASSERT_EQ(seen.Errors.size(), 1u) << "painting plastic should be refused in one box";
        const std::regex refusal(std::string(RefusalMessage) +
                                 R"( \(uPainter\.cpp, line [0-9]+\)\.)");
        EXPECT_TRUE(std::regex_match(seen.Errors[0], refusal)) << seen.Errors[0];
        EXPECT_EQ(seen.ErrorCaptions[0], errorCaption);
    } else {
        EXPECT_TRUE(seen.Errors.empty()) << "unexpected error box: " << seen.Errors[0];
    }

    const int boxes = (expected.ColourDialogOn ? 1 : 0) + (expected.Question ? 1 : 0) +
                      (expected.Refusal ? 1 : 0);
    EXPECT_EQ(seen.ModalsShown, boxes) << "a box opened that nobody expected";
}

QImage FreshDrawing(THouse& house)
{
    QImage picture(601, 453, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TCanvas canvas(picture);
    DrawHouse(house, canvas);
    return picture;
}

std::string FirstDifference(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return "of another size";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + QColor(shown.pixel(x, y)).name().toStdString() + " instead of " +
                       QColor(expected.pixel(x, y)).name().toStdString();
    return "in its pixel format only";
}

// The drawing area holds what drawing the house afresh gives: every event that changes the
// house redraws it, and a refused or cancelled one changes nothing.
void ExpectPictureOfHouse(TfrmMain& form, THouse& house, bool drawn)
{
    const QImage* picture = form.Image1.Picture();
    if (!drawn) {
        EXPECT_EQ(picture, nullptr) << "the drawing area has a picture before anything drew";
        return;
    }
    ASSERT_NE(picture, nullptr) << "nothing was drawn";
    const QImage expected = FreshDrawing(house);
    EXPECT_TRUE(*picture == expected) << "the drawing area is not the house drawn afresh, "
                                      << FirstDifference(*picture, expected);
}

void ExpectScreenShowsPicture(const TfrmMain& form)
{
    const QImage* picture = form.Image1.Picture();
    if (picture == nullptr)
        return;
    const QImage screen =
        form.Image1.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(screen == *picture) << "the screen does not show the drawing area's picture, "
                                    << FirstDifference(screen, *picture);
}

TEST(Monkey, RandomEventsKeepTheHouseTheBoxesAndThePictureAsTheRulesSay)
{
    const std::optional<std::uint64_t> seed = Seed();
    ASSERT_TRUE(seed) << "GABLETON_SEED must be a whole number, not "
                      << std::getenv("GABLETON_SEED");
    std::printf("monkey seed %llu (GABLETON_SEED overrides it)\n",
                static_cast<unsigned long long>(*seed));

    // TApplication keeps a command line; the one this test was started with will do.
    std::string programName = QCoreApplication::arguments().value(0).toStdString();
    int argc = 1;
    std::array<char*, 2> argv{programName.data(), nullptr};
    auto application = std::make_unique<TApplication>(argc, argv.data());
    application->Initialize();
    TfrmMain& form = application->CreateForm<TfrmMain>();
    form.Show();

    THouse* const house = form.ShownHouse();
    ASSERT_NE(house, nullptr);
    const std::vector<TShape> shapes = ShapesOf(*house);

    const TSessionStep* playing = nullptr;
    TBoxesSeen seen;
    const TModalCounter modals(seen.ModalsShown);
    // Member by member: the answers may grow fields this test has no use for.
    TDialogAnswers answers;
    answers.Colour = [&](TColor shown) {
        seen.ColourDialogsOn.push_back(shown);
        return playing->Colour;
    };
    answers.Confirm = [&](std::string_view question) {
        seen.Questions.emplace_back(question);
        return playing->Yes;
    };
    answers.Error = [&](std::string_view caption, std::string_view text) {
        seen.ErrorCaptions.emplace_back(caption);
        seen.Errors.emplace_back(text);
    };
    TAutomation person(std::move(answers));

    TMonkey monkey(*seed);
    TReference reference;
    QElapsedTimer clock;
    clock.start();
    qint64 pictureCheckTime = 0;
    int refusals = 0, woodenEvents = 0;
    const int events = RandomShare(EventCount);
    for (int step = 1; step <= events; ++step) {
        const TSessionStep event = monkey.Next(reference.House.Material == TMaterial::maWood);
        SCOPED_TRACE(testing::Message()
                     << "seed " << *seed << ", step " << step << ": " << Describe(event));
        woodenEvents += reference.House.Material == TMaterial::maWood ? 1 : 0;
        const TExpectedEvent expected = reference.Apply(event);
        refusals += expected.Refusal ? 1 : 0;

        seen = {};
        playing = &event;
        person.Press(form.*event.Press->Button);
        QCoreApplication::processEvents(); // as the event loop would between presses

        ExpectBoxesAsModelled(seen, expected, application->Title());
        EXPECT_TRUE(form.Handle()->isVisible()) << "the window closed without Close";
        EXPECT_EQ(form.ShownHouse(), house) << "the house was replaced";
        if (form.ShownHouse() == house)
            ExpectHouseAsModelled(*house, reference.House, shapes);
        const qint64 before = clock.nsecsElapsed();
        ExpectPictureOfHouse(form, *house, reference.Drawn);
        pictureCheckTime += clock.nsecsElapsed() - before;
        if (step % ScreenCheckEvery == 0)
            ExpectScreenShowsPicture(form);
        if (HasFailure())
            return; // the first broken step says the most; the rest only repeat it
    }
    std::printf("%d events in %.2f s, %.2f s of them comparing pictures; %d on wood, %d "
                "paintings refused\n",
                events, clock.nsecsElapsed() / 1e9, pictureCheckTime / 1e9, woodenEvents,
                refusals);

    // Only Close ends the program; destroying the forms then takes the house with them.
    std::optional<const THouse*> houseWhenDestroyed;
    form.OnDestroy = [&form, &houseWhenDestroyed, destroy = form.OnDestroy] {
        destroy();
        houseWhenDestroyed = form.ShownHouse();
    };
    const QPointer<QWidget> window = form.Handle();
    person.Press(form.cmdClose);
    EXPECT_FALSE(window->isVisible()) << "Close left the window open";
    application.reset();
    EXPECT_TRUE(window.isNull()) << "the form outlived the application";
    ASSERT_TRUE(houseWhenDestroyed) << "the form was never destroyed";
    EXPECT_EQ(*houseWhenDestroyed, nullptr) << "the house outlived its form";
}

} // namespace
