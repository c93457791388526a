// Each button of the real window, pressed as a person would, from the click until the
// drawing area shows the new picture: the handler with its visitors and any box it opens
// (answered at once), then the repaint it asked for. Offscreen, in this process.

#include "Offscreen.h"
#include "house/uParts.h"
#include "platform/Application.h"
#include "platform/Automation.h"
#include "rules/uRules.h"
#include "window/ufrmMain.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// Changes the given house in place; wood sets only the material, so colours left by an earlier
// case stay.
void MakeHouse(THouse& house, TMaterial material)
{
    const auto make = [material](THoleStopper& element) {
        if (material == TMaterial::maPlastic)
            FitPlastic(element);
        else
            element.Material = TMaterial::maWood;
    };
    ForEachPart(house, [&](auto& part, const TPartPlace&) {
        // Parts that are not hole stoppers, such as the house itself, are dropped at compile time,
        // as make cannot take them.
        if constexpr (std::is_base_of_v<THoleStopper, std::remove_cvref_t<decltype(part)>>)
            make(part);
    });
}

// What the person saw while pressing, and the colours it confirms, in turn.
struct TPerson
{
    std::array<TColor, 2> Colours{RGB(0xFF, 0x80, 0x00), RGB(0x12, 0x34, 0x56)};
    std::size_t ColoursGiven = 0;
    int Questions = 0;
    std::string Error;
    // Declared last, because Answers hands it callbacks that use the fields above; they hold this,
    // so a TPerson must stay where it was made.
    TAutomation Hands;

    explicit TPerson(bool answer) : Hands(Answers(answer)) {}

private:
    TDialogAnswers Answers(bool answer)
    {
        TDialogAnswers answers;
        answers.Colour = [this](TColor) -> std::optional<TColor> {
            // Successive paints get different colours: requests 0, 1 and 2 take entries 0, 1 and
            // 0.
            return Colours[ColoursGiven++ % Colours.size()];
        };
        answers.Confirm = [this, answer](std::string_view) {
            ++Questions;
            return answer;
        };
        answers.Error = [this](std::string_view, std::string_view text) { Error = text; };
        return answers;
    }
};

struct TPressCase
{
    const char* Name;
    TButton TfrmMain::*Button;
    TMaterial HouseBefore;
    bool Answer;
    int QuestionsPerPress;
};

// The first window's frame, inside its outline, as the drawing area shows it.
TColor ShownFrameColour(const TfrmMain& form)
{
    // The caller must have checked that there is a picture, since it is dereferenced here
    // unchecked.
    const QImage* picture = form.Image1.Picture();
    const THouse& house = *form.ShownHouse();
    const TWindow& window = *house.WindowList[0];
    // Five pixels in from the corner is past the one-pixel outline and short of the panes, which
    // start ten in.
    const QRgb pixel = picture->pixel(house.Left + window.Left + 5, house.Top + window.Top + 5);
    // QRgb keeps red in its high colour byte and TColor in its low one, so the channels are
    // repacked before comparing.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void PressButton(benchmark::State& state, TfrmMain& form, const TPressCase& press)
{
    // The cases share one form, and a benchmark may be run several times to settle its iterations,
    // so every run sets the materials again.
    MakeHouse(*form.ShownHouse(), press.HouseBefore);
    TPerson person(press.Answer);
    const TButton& button = form.*press.Button;
    for (auto _ : state) {
        person.Hands.Press(button);
        // Delivers the repaint inside the timed loop; without this the press would be timed
        // without its picture.
        QApplication::processEvents();
    }
    const auto presses = static_cast<int>(state.iterations());
    // Checked after the loop, so untimed: three presses at one question each must have asked
    // exactly three times.
    if (!person.Error.empty())
        state.SkipWithError(("an error box: " + person.Error).c_str());
    else if (person.Questions != presses * press.QuestionsPerPress)
        state.SkipWithError("the salesman asked when he should not have, or did not ask");
    else if (form.Image1.Picture() == nullptr ||
             ShownFrameColour(form) != form.ShownHouse()->WindowList[0]->Colour)
        state.SkipWithError("the drawing area does not show the house as it is");
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the application, since Qt reads the platform variable when it starts, and so is
    // destroyed after it.
    const TOffscreenSession offscreen;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TApplication application(argc, argv);
    application.Initialize(TApplication::TDisplay::OffscreenWhenMissing);
    auto& form = application.CreateForm<TfrmMain>();
    form.Show();
    QApplication::processEvents();

    using enum TMaterial;
    // Static because the registered lambdas keep references to the entries. Answering no keeps the
    // house wooden, so each press asks again.
    static constexpr std::array Cases{
        TPressCase{"Press/Draw", &TfrmMain::cmdDraw, maWood, false, 0},
        TPressCase{"Press/PaintColourChosen", &TfrmMain::cmdPaint, maWood, false, 0},
        TPressCase{"Press/SellWoodAnsweredNo", &TfrmMain::cmdDoubleGlazing, maWood, false, 1},
        TPressCase{"Press/SellPlasticNoQuestion", &TfrmMain::cmdDoubleGlazing, maPlastic, true, 0},
    };
    for (const TPressCase& press : Cases)
        benchmark::RegisterBenchmark(press.Name, [&form, &press](benchmark::State& state) {
            PressButton(state, form, press);
        })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
