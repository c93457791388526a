// The program start of Gableton2 and Gableton1.

#include "platform/Application.h"
#include "platform/Automation.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "uProgramTrace.h"
#include "uSession.h"
#include "ufrmMain.h"

#include <cstdio>

#include <optional>
#include <vector>

namespace {

// What the command line asked for, once ReadCommandLine has checked it. RunProgram reads it and
// does not change it.
struct TProgramOptions
{
    // Holds a value just when --session was given and parsed; RunProgram chooses between playing
    // steps and waiting for a person by this alone.
    std::optional<std::vector<TSessionStep>> Session;
    // An empty file name in here means that the picture was not asked for.
    TSessionOutput Output;
    std::optional<TTraceForm> Trace;
    bool Step = false;
    std::string Program; // the program's name, as its error lines start with it
};

// Joins what SessionWords() returns with commas, so the help text needs no list of its own to be
// kept in step. The separator is left out while text is still empty, that is before the first
// word.
std::string StepsInHelp()
{
    std::string text;
    for (const std::string& word : SessionWords())
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

// Reads the options, then refuses combinations that make no sense, all before RunProgram creates
// the application. The code counts on commandLine.Fail not returning: after a failed ParseSession,
// options.Session is still empty, and the check that follows the catch dereferences it.
TProgramOptions ReadCommandLine(int argc, char** argv)
{
    TCommandLine commandLine(
        "Demo of the visitor pattern: a house drawn, painted and double glazed by visitors.",
        {
            {"session", "steps",
             "Plays the steps without a person, then ends. Steps, separated by spaces: " +
                 StepsInHelp() +
                 ". Error boxes are printed on standard output. Runs unseen when no display can "
                 "be opened."},
            {"save-image", "file", "With --session: writes the drawing area to a PNG file.", true},
            {"save-window", "file", "With --session: writes the whole window to a PNG file.", true},
            {"save-error-box", "file",
             "With --session: writes each error box to a PNG file as it appears.", true},
            {"trace", "",
             "Tells on standard error, as it happens, every press and answer and every walk "
             "over the house: which Accept ran on which object, which visit it reached, what "
             "the visit decided and did, and how it changed the visitor's fields. --trace=mermaid tells the same as a Mermaid "
             "sequence diagram, at the end.",
             /*NamesAFile=*/false, /*MayHaveValue=*/true},
            {"step", "",
             "Opens the Walk window beside the main window and stops every walk before each "
             "visit: the events so far, the call about to run and the calls that lead to it, "
             "the visitor's fields, the object visited marked on the picture; Step, Finish "
             "walk and Finish press go on. Closing the Walk window stops the stepping."},
            {"save-walk-window", "file",
             "With --session and --step: writes the Walk window to a PNG file at the end.", true},
        });
    commandLine.SetEpilogue("Exit codes:\n"
                            "  0  done\n"
                            "  1  no display to open the window on, or another failure\n"
                            "  2  a bad command line or session; nothing is played or written\n"
                            "  3  a picture or the program's own output could not be written;\n"
                            "     an earlier file of that name is left as it was\n"
                            "  128 + N  ended by signal N, as by Close: 129 SIGHUP, 130 SIGINT,\n"
                            "     143 SIGTERM\n");
    commandLine.Process(argc, argv);

    TProgramOptions options;
    options.Program = commandLine.Program();
    // An option that was given yields a value here even when it came as a bare --trace, so
    // TraceFormNamed is asked in both cases, and an empty answer means the form is unknown.
    if (const auto form = commandLine.Value("trace")) {
        options.Trace = TraceFormNamed(*form);
        if (!options.Trace)
            commandLine.Fail("unknown trace form '" + Printable(*form, LongestShownWord) +
                             "': it is text or mermaid");
    }
    // An option left out becomes an empty name, which is what the checks further down test for.
    options.Output.DrawingAreaImage = commandLine.Value("save-image").value_or("");
    options.Output.WindowImage = commandLine.Value("save-window").value_or("");
    options.Output.ErrorBoxImage = commandLine.Value("save-error-box").value_or("");
    options.Output.WalkWindowImage = commandLine.Value("save-walk-window").value_or("");
    options.Step = commandLine.IsSet("step");
    if (const auto session = commandLine.Value("session")) {
        try {
            options.Session = ParseSession(*session);
        } catch (const ESessionError& error) {
            commandLine.Fail(std::string("bad session step ") + error.what());
        }
        // This has to wait until the session is parsed, since it looks at the steps themselves:
        // those that drive a stopped walk have nothing to act on unless --step stops the walks.
        if (!options.Step && StepsThroughWalks(*options.Session))
            commandLine.Fail("the session's step, finish and finish-press need --step");
    } else if (!options.Output.DrawingAreaImage.empty() || !options.Output.WindowImage.empty() ||
               !options.Output.ErrorBoxImage.empty() || !options.Output.WalkWindowImage.empty()) {
        // The output names are handed on in the session branch of RunProgram, so without --session
        // they would be silently ignored; refusing them tells the user.
        commandLine.Fail("--save-image, --save-window, --save-error-box and --save-walk-window "
                         "need --session");
    }
    // The Walk window's picture needs two options. A missing --session was caught just above; this
    // catches, for example, --session with --save-walk-window but no --step.
    if (!options.Step && !options.Output.WalkWindowImage.empty())
        commandLine.Fail("--save-walk-window needs --step");
    return options;
}

// The trace, when asked for, outlives the application, so that a diagram is written whole
// once the window and its house are gone, and before the output is checked. The Walk
// window of --step goes before the application.
int RunProgram(int argc, char* argv[], const TProgramOptions& options)
{
    std::optional<TProgramTrace> trace;
    // Either option is enough: --step alone makes a trace object with no trace form, since the
    // Walk window is opened through the same object.
    if (options.Trace || options.Step)
        trace.emplace(options.Trace, options.Step);
    TApplication Application(argc, argv);
    if (trace)
        trace->Watch(Application);
    const THouseMaker house = trace ? trace->HouseMaker() : THouseMaker{};
    if (!options.Session) {
        Application.Initialize();
        auto& frmMain = Application.CreateForm<TfrmMain>(house);
        // The name is not used again, but the variable must stay: it holds what OpenWalk returned
        // until Run is over. Being declared last, it is destroyed first, before the application
        // and the trace.
        const auto walk = trace ? trace->OpenWalk(frmMain) : nullptr;
        return Application.Run();
    }
    try {
        // Checked before the window is created and any step is played, and inside the try, so that
        // what it throws ends as a message and an exit code.
        CheckSessionOutput(options.Output);
        // A session needs no person to see it, so it accepts running unseen; the interactive
        // branch above does not ask for that.
        Application.Initialize(TApplication::TDisplay::OffscreenWhenMissing);
        auto& frmMain = Application.CreateForm<TfrmMain>(house);
        const auto walk = trace ? trace->OpenWalk(frmMain) : nullptr;
        PlaySession(frmMain, *options.Session, options.Output, trace ? trace->Walk() : nullptr);
        // Run is called from inside the try block so that the form and the Walk window are still
        // alive, and so that an exception from it is reported like one from the session.
        if (Application.StaysAfterSession())
            return Application.Run();
    } catch (const EWriteError& failure) {
        // Handlers are tried in order, so this one must stay above the one for std::exception,
        // which would otherwise take a derived write error and give it the wrong exit code.
        TellError(options.Program, failure.what());
        return ExitCannotWrite;
    } catch (const std::exception& failure) {
        TellError(options.Program, failure.what());
        return ExitNoDisplay;
    }
    return Application.ExitCode(0);
}

} // namespace

// Control passes in a line from reading the options to running the program to settling the exit
// code.
int main(int argc, char* argv[])
{
    // Comes first, before the command line is read, as that can already print help or an error.
    HoldStandardStreams();
    const TProgramOptions options = ReadCommandLine(argc, argv);
    // RunProgram is an argument here, so it has returned, and its trace has been destroyed and has
    // written what it had left, before FinishOutput starts. FinishOutput receives its exit code
    // and returns the one the process ends with.
    return FinishOutput(RunProgram(argc, argv, options), options.Program);
}
