// The program start of Gableton2 and Gableton1.

#include "platform/Application.h"
#include "platform/Automation.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "trace/uTracedHouse.h"
#include "uSession.h"
#include "ufrmMain.h"

#include <cstdio>

#include <optional>
#include <vector>

namespace {

struct TProgramOptions
{
    std::optional<std::vector<TSessionStep>> Session;
    TSessionOutput Output;
    bool Trace = false;
    std::string Program; // the program's name, as its error lines start with it
};

std::string StepsInHelp()
{
    std::string text;
    for (const std::string& word : SessionWords())
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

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
             "Tells on standard error every step of every walk over the house: which Accept "
             "ran on which object and which visit it reached."},
        });
    commandLine.SetEpilogue("Exit codes:\n"
                            "  0  done\n"
                            "  1  no display to open the window on, or another failure\n"
                            "  2  a bad command line or session; nothing is played or written\n"
                            "  3  a picture or the program's own output could not be written;\n"
                            "     an earlier file of that name is left as it was\n");
    commandLine.Process(argc, argv);

    TProgramOptions options;
    options.Program = commandLine.Program();
    options.Trace = commandLine.IsSet("trace");
    options.Output.DrawingAreaImage = commandLine.Value("save-image").value_or("");
    options.Output.WindowImage = commandLine.Value("save-window").value_or("");
    options.Output.ErrorBoxImage = commandLine.Value("save-error-box").value_or("");
    if (const auto session = commandLine.Value("session")) {
        try {
            options.Session = ParseSession(*session);
        } catch (const ESessionError& error) {
            commandLine.Fail(std::string("bad session step ") + error.what());
        }
    } else if (!options.Output.DrawingAreaImage.empty() || !options.Output.WindowImage.empty() ||
               !options.Output.ErrorBoxImage.empty()) {
        commandLine.Fail("--save-image, --save-window and --save-error-box need --session");
    }
    return options;
}

THouseMaker HouseMaker(bool trace)
{
    if (!trace)
        return {};
    return [] {
        return std::make_unique<TTracedHouse>([](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
        });
    };
}

void WarnWhenFontsAreMissing(const std::string& program)
{
    if (const std::string warning = MissingFontsWarning(); !warning.empty())
        TellError(program, "warning: " + warning);
}

} // namespace

int main(int argc, char* argv[])
{
    HoldStandardStreams();
    const TProgramOptions options = ReadCommandLine(argc, argv);

    TApplication Application(argc, argv);
    if (!options.Session) {
        Application.Initialize();
        WarnWhenFontsAreMissing(options.Program);
        Application.CreateForm<TfrmMain>(HouseMaker(options.Trace));
        return FinishOutput(Application.Run(), options.Program);
    }
    try {
        CheckSessionOutput(options.Output);
        Application.Initialize(TApplication::TDisplay::OffscreenWhenMissing);
        WarnWhenFontsAreMissing(options.Program);
        auto& frmMain = Application.CreateForm<TfrmMain>(HouseMaker(options.Trace));
        PlaySession(frmMain, *options.Session, options.Output);
    } catch (const EWriteError& failure) {
        TellError(options.Program, failure.what());
        return FinishOutput(ExitCannotWrite, options.Program);
    } catch (const std::exception& failure) {
        TellError(options.Program, failure.what());
        return FinishOutput(ExitNoDisplay, options.Program);
    }
    return FinishOutput(0, options.Program);
}
