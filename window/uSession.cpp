/*
 * Turns a session's text into steps and plays them on the window. ParseSession splits the text and
 * has ParseStep check each word, so a bad word raises before anything is pressed. PlaySession then
 * presses the buttons in order, while a TAutomation answers the boxes from the step being played.
 * A press may start a walk that pauses before the press returns; the pause handler then takes the
 * following steps itself, from the same position in the list.
 */
#include "uSession.h"

#include "platform/Automation.h"
#include "platform/Console.h"
#include "ufrmMain.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace {

// Takes exactly a hash and six hex digits in either case, and gives nothing for any other text.
// "#FF8001" gathers into 0xFF8001, which is then split into red 255, green 128 and blue 1.
std::optional<TColor> ParseColour(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    TColor rgb = 0;
    for (const char digit : text.substr(1)) {
        int value = 0;
        if (digit >= '0' && digit <= '9')
            value = digit - '0';
        else if (digit >= 'a' && digit <= 'f')
            value = digit - 'a' + 10;
        else if (digit >= 'A' && digit <= 'F')
            value = digit - 'A' + 10;
        else
            return std::nullopt;
        rgb = rgb << 4 | static_cast<TColor>(value);
    }
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// Shown safely on one line, a very long word cut short.
std::string Quoted(std::string_view word)
{
    return '\'' + Printable(word, LongestShownWord) + '\'';
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return text;
}

struct TWalkWord
{
    std::string_view Word;
    TWalkChoice Choice;
};
constexpr TWalkWord WalkWords[] = {
    {"step", TWalkChoice::Step},
    {"finish", TWalkChoice::FinishWalk},
    {"finish-press", TWalkChoice::FinishPress},
};

// Every ASCII space separates steps, so a session read from a file with CRLF lines reads
// as it was written.
constexpr std::string_view Spaces = " \t\n\v\f\r";

// Splits at the first equals sign. "paint=" therefore has an answer, an empty one, and is refused
// as not a colour, while plain "paint" is refused for having none.
TSessionStep ParseStep(std::string_view word)
{
    const auto equals = word.find('=');
    const std::string name(word.substr(0, equals));
    const bool hasAnswer = equals != std::string_view::npos;
    const std::string_view answer = hasAnswer ? word.substr(equals + 1) : std::string_view{};
    const std::string quoted = Quoted(word);

    // Walk words are matched before the window's buttons, and their steps carry a null Press, so
    // code reading Press must look at Walk or test for null first.
    for (const TWalkWord& walk : WalkWords)
        if (walk.Word == name) {
            if (hasAnswer)
                throw ESessionError(quoted + ": " + name + " takes no answer");
            return {nullptr, std::nullopt, false, walk.Choice};
        }
    const TButtonRow* button = ButtonOfStep(name);
    if (button == nullptr)
        throw ESessionError(quoted + ": unknown step; the steps are " + Listed(SessionWords()));
    switch (button->Answer) {
    case TStepAnswer::None:
        if (hasAnswer)
            throw ESessionError(quoted + ": " + name + " takes no answer");
        return {button, std::nullopt, false};
    case TStepAnswer::Colour:
        if (!hasAnswer)
            throw ESessionError(quoted + ": " + name + " needs an answer, " + name +
                                "=#RRGGBB or " + name + "=cancel");
        // Cancel is kept as a missing colour, which the colour box is later given as its answer.
        if (answer == "cancel")
            return {button, std::nullopt, false};
        if (const auto colour = ParseColour(answer))
            return {button, colour, false};
        throw ESessionError(quoted + ": not a colour; write it as #RRGGBB, e.g. " + name +
                            "=#ff8000");
    case TStepAnswer::YesNo:
        if (!hasAnswer)
            throw ESessionError(quoted + ": " + name + " needs an answer, " + name + "=yes or " +
                                name + "=no");
        if (answer == "yes" || answer == "no")
            return {button, std::nullopt, answer == "yes"};
        throw ESessionError(quoted + ": the answer to " + name + " is yes or no");
    }
    // Reached only if a row's Answer is none of the cases above.
    throw ESessionError(quoted + ": unknown step");
}

// The session answers the walk's pauses while it plays, and no longer.
class TWaitingSession
{
public:
    // The walk is null when there is no "Walk" window, and then there is nothing to hook.
    TWaitingSession(TWalkWindow* walk, std::function<void()> whileWaiting) : Walk(walk)
    {
        if (Walk != nullptr)
            Walk->OnPause = std::move(whileWaiting);
    }
    ~TWaitingSession()
    {
        // The handler refers to PlaySession's local variables, so it must be gone before they are.
        if (Walk != nullptr)
            Walk->OnPause = nullptr;
    }
    TWaitingSession(const TWaitingSession&) = delete;
    TWaitingSession& operator=(const TWaitingSession&) = delete;

private:
    TWalkWindow* const Walk;
};

} // namespace

// Also supplies the list in ParseStep's unknown step message, so a new button row shows up there
// by itself.
std::vector<std::string> SessionWords()
{
    std::vector<std::string> words;
    for (const TButtonRow& button : WindowButtons()) {
        const std::string step(button.Step);
        switch (button.Answer) {
        case TStepAnswer::None:
            words.push_back(step);
            break;
        case TStepAnswer::Colour:
            words.insert(words.end(), {step + "=#RRGGBB", step + "=cancel"});
            break;
        case TStepAnswer::YesNo:
            words.insert(words.end(), {step + "=yes", step + "=no"});
            break;
        }
    }
    for (const TWalkWord& walk : WalkWords)
        words.emplace_back(walk.Word);
    return words;
}

bool StepsThroughWalks(const std::vector<TSessionStep>& steps)
{
    return std::any_of(steps.begin(), steps.end(),
                       [](const TSessionStep& step) { return step.Walk.has_value(); });
}

std::vector<TSessionStep> ParseSession(std::string_view text)
{
    std::vector<TSessionStep> steps;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(Spaces, at);
        if (start == std::string_view::npos)
            break;
        // The last word has no space after it, so the search finds nothing and the end of the text
        // is taken. In "draw close" the words run from 0 to 4 and from 5 to 10.
        const auto end = std::min(text.find_first_of(Spaces, start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // Looks at the step before this word and comes ahead of parsing it, so whatever follows
        // close gets this message, even an unknown word.
        if (!steps.empty() && steps.back().Press != nullptr &&
            steps.back().Press->Button == &TfrmMain::cmdClose)
            throw ESessionError(Quoted(word) + ": nothing can follow close");
        steps.push_back(ParseStep(word));
        at = end;
    }
    return steps;
}

void CheckSessionOutput(const TSessionOutput& output)
{
    for (const std::string* file : {&output.DrawingAreaImage, &output.WindowImage,
                                    &output.ErrorBoxImage, &output.WalkWindowImage})
        if (!file->empty())
            CheckWritable(*file);
}

void PlaySession(TfrmMain& form, const std::vector<TSessionStep>& steps,
                 const TSessionOutput& output, TWalkWindow* walk)
{
    // A step opens at most one box, so the step being played holds its answer.
    const TSessionStep* playing = nullptr;
    // The answers are read from the current step when a box asks, so playing must be set before
    // the press that opens it.
    TAutomation person({
        .Colour = [&](TColor) { return playing->Colour; },
        .Confirm = [&](std::string_view) { return playing->Yes; },
        .Error =
            [](std::string_view, std::string_view text) {
                WriteOut(TStream::Output, "error: " + std::string(text) + '\n');
            },
        .Inform =
            [](std::string_view text) {
                WriteOut(TStream::Output, "message: " + std::string(text) + '\n');
            },
        .ErrorBoxImage = output.ErrorBoxImage,
    });

    // Set as soon as saving begins, so pictures taken during a pause are not replaced at the end
    // by ones without the waiting walk.
    bool pictured = false;
    const auto savePictures = [&] {
        pictured = true;
        if (!output.DrawingAreaImage.empty())
            SaveScreenImage(form.Image1, output.DrawingAreaImage);
        if (!output.WindowImage.empty())
            SaveScreenImage(form, output.WindowImage);
        if (walk != nullptr && !output.WalkWindowImage.empty())
            SaveScreenImage(*walk, output.WalkWindowImage);
    };

    // Shared by the main loop and the pause handler, and moved on before a step is played, because
    // playing it may run the other. With "draw step finish", if the walk pauses twice, draw leaves
    // it at 1 and the pauses take it to 2 and 3, so the main loop has nothing left to repeat.
    std::size_t next = 0;
    const auto play = [&](const TSessionStep& step) {
        // Returns before Press is used, as it is null for these steps.
        if (step.Walk) {
            if (walk != nullptr)
                walk->Press(*step.Walk);
            return;
        }
        playing = &step;
        person.Press(form.*step.Press->Button);
    };
    // Runs inside the walk that waits, from Qt's timer, which no exception may leave.
    std::exception_ptr failure;
    // Plays steps until one is a Walk button, then returns so that the walk can go on. Running out
    // of steps, or an ending application, falls through to the pictures and the end of the walk.
    const auto whileWaiting = [&]() noexcept {
        try {
            while (next < steps.size() && !form.Application().Ending()) {
                const TSessionStep& step = steps[next++];
                play(step);
                if (step.Walk)
                    return;
            }
            // Must come before the walk is abandoned, so that the pictures show it waiting.
            savePictures();
        } catch (...) {
            // Kept for the main loop, which raises it again once the press that began the walk has
            // returned.
            failure = std::current_exception();
        }
        // A session that ends while a walk waits gives it up; a page's person goes on from there.
        if (!form.Application().StaysAfterSession())
            walk->Abandon();
    };
    // Declared after all that the handler refers to, so it is destroyed first and unhooks the
    // handler while those variables still exist, also when an exception leaves.
    const TWaitingSession waiting(walk, whileWaiting);

    form.Show();
    // A signal ends the session as a close step would.
    while (next < steps.size() && !form.Application().Ending()) {
        play(steps[next++]);
        if (failure)
            std::rethrow_exception(failure);
    }
    if (!pictured)
        savePictures();
}
