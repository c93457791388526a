// Exercise 01: the Survey House button and what its box tells, on houses wooden in part.

#include "Acceptance.h"

#include <string>

namespace {

using namespace acceptance;

using SurveyButton = ProgramWindow;

TEST_F(SurveyButton, StandsUnderSellDoubleGlazingAndASessionPressesItWithSurvey)
{
    const TButtonRow* survey = ButtonCaptioned("Survey House");
    ASSERT_NE(survey, nullptr) << Program << "'s window has no button \"Survey House\"";
    const TButtonRow* sell = ButtonCaptioned("Sell Double Glazing");
    ASSERT_NE(sell, nullptr);
    // Touching is allowed: with the upper button at top 72 and height 25, a top of 97 passes and
    // 96 fails.
    EXPECT_GE(survey->Top, sell->Top + sell->Height)
        << "\"Survey House\" should stand under \"Sell Double Glazing\"";
    // The button itself is left out by address, so ButtonCaptioned has to point into the same rows
    // that WindowButtons gives.
    for (const TButtonRow& other : WindowButtons())
        if (&other != survey) {
            // Two rectangles are apart when one ends at or before the other's start, across or
            // down; one of the four tests is enough.
            const bool apart = survey->Left + survey->Width <= other.Left ||
                               other.Left + other.Width <= survey->Left ||
                               survey->Top + survey->Height <= other.Top ||
                               other.Top + other.Height <= survey->Top;
            EXPECT_TRUE(apart) << "\"Survey House\" covers \"" << other.Caption << "\"";
        }
    EXPECT_TRUE((Form.*survey->Button).Handle()->isVisible()) << "\"Survey House\" is not shown";
    EXPECT_EQ(ButtonOfStep("survey"), survey)
        << "a session's step \"survey\" should press \"Survey House\"";
}

// A house and the count its survey must tell. Wood has a letter for each window, then one for each
// door, w for wood and p for plastic: "wpwp" and "pw" make 2 + 1 = 3.
struct TSurvey
{
    const char* Name;
    TWood Wood;
    int Wooden;
};

using Surveying = OnEachHouse<TSurvey>;

// Notes each element's material and colour, presses the button, checks the one box, then compares
// the elements with the notes.
TEST_P(Surveying, TellsHowManyWindowsAndDoorsAreWoodenAndChangesNothing)
{
    const TSurvey& survey = GetParam();
    MakeWooden(House(), survey.Wood);
    std::vector<std::pair<TMaterial, TColor>> before;
    // Gathers windows first and doors after, on both calls, so that element i after the press is
    // matched with note i from before it.
    const auto elements = [this] {
        std::vector<const THoleStopper*> all;
        for (const auto& window : House().WindowList)
            all.push_back(window.get());
        for (const auto& door : House().DoorList)
            all.push_back(door.get());
        return all;
    };
    for (const THoleStopper* element : elements())
        before.emplace_back(element->Material, element->Colour);

    const TPress press = Press("Survey House", {"OK"});
    if (!press.Pressed)
        return;
    // Stops the test here unless there is exactly one box, because the lines below read Boxes[0].
    ASSERT_EQ(press.Boxes.size(), 1u) << "pressing \"Survey House\" on " << Described(survey.Wood)
                                      << " should open one box";
    EXPECT_EQ(press.Boxes[0].Text.toStdString(),
              "The house has " + std::to_string(survey.Wooden) + " wooden windows and doors")
        << "on " << Described(survey.Wood);
    EXPECT_EQ(press.Boxes[0].Buttons, QStringList{"OK"}) << "the box only informs";
    EXPECT_TRUE(press.Unexpected.empty()) << "pressing \"Survey House\" opened more than one box";

    std::size_t i = 0;
    for (const THoleStopper* element : elements()) {
        EXPECT_EQ(element->Material, before[i].first) << "the survey changed a material";
        EXPECT_EQ(element->Colour, before[i].second) << "the survey changed a colour";
        ++i;
    }
}

// The single wooden element is once the first walked and once the last, so a count that misses
// either end of the walk fails. AllPlastic asks for a told 0, not for silence.
INSTANTIATE_TEST_SUITE_P(
    Houses, Surveying,
    testing::Values(TSurvey{"Fresh", {"wwww", "ww"}, 6}, TSurvey{"AllPlastic", {"pppp", "pp"}, 0},
                    TSurvey{"OnlyTheDoors", {"pppp", "ww"}, 2},
                    TSurvey{"OnlyWindow0", {"wppp", "pp"}, 1},
                    TSurvey{"OnlyDoor1", {"pppp", "pw"}, 1},
                    TSurvey{"EveryOther", {"wpwp", "pw"}, 3}),
    NameOfCase<TSurvey>);

// One session on one house: the first survey counts 4 windows and 2 doors, sell=yes turns all six
// to plastic, and the second survey must count again and tell 0.
TEST(SurveySession, PrintsTheBoxBeforeAndAfterTheHouseIsGlazed)
{
    const TRun run = RunProgram({"--session", "survey sell=yes survey"});
    ASSERT_EQ(run.ExitCode, 0) << "the session \"survey sell=yes survey\" failed: "
                               << run.Errors.join("; ").toStdString();
    QStringList messages;
    // Other output is passed over, but the messages must be exactly these two, in this order.
    for (const QString& line : run.Output)
        if (line.startsWith("message: "))
            messages << line;
    EXPECT_EQ(messages, (QStringList{"message: The house has 6 wooden windows and doors",
                                     "message: The house has 0 wooden windows and doors"}))
        << "the session \"survey sell=yes survey\" printed: "
        << run.Output.join("; ").toStdString();
}

TEST(SurveyDiagram, TheSchemesClassDiagramDrawsTheSurveyor)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // names of the classes left out.
    EXPECT_EQ(ClassesNotDrawn(), std::vector<std::string>{})
        << "docs/diagrams/" GABLETON_SCHEME ".dot does not draw every class of the model and of "
           GABLETON_SCHEME "/; scripts/docs.sh draws it anew once the .dot has them";
}

} // namespace
