// The program start of Gableton2 and Gableton1.

#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "trace/uProgramTrace.h"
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
    std::optional<TTraceForm> Trace;
};

TProgramOptions ReadCommandLine(int argc, char** argv)
{
    TCommandLine commandLine(
        "Demo of the visitor pattern: a house drawn, painted and double glazed by visitors.",
        {
            {"session", "steps",
             "Plays the steps without a person, then ends. Steps, separated by spaces: draw, "
             "paint=#RRGGBB, paint=cancel, sell=yes, sell=no, close. Error boxes are printed "
             "on standard output. Runs unseen when there is no display."},
            {"save-image", "file", "With --session: writes the drawing area to a PNG file."},
            {"save-window", "file", "With --session: writes the whole window to a PNG file."},
            {"save-error-box", "file",
             "With --session: writes each error box to a PNG file as it appears."},
            {"trace", "",
             "Tells on standard error, as it happens, every press and answer and every walk "
             "over the house: which Accept ran on which object, which visit it reached, what "
             "the visit decided and did. --trace=mermaid tells the same as a Mermaid "
             "sequence diagram, at the end.",
             true},
        });
    commandLine.Process(argc, argv);

    TProgramOptions options;
    if (const auto form = commandLine.Value("trace")) {
        options.Trace = TraceFormNamed(*form);
        if (!options.Trace)
            commandLine.Fail("unknown trace form '" + *form + "': it is text or mermaid");
    }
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

} // namespace

int main(int argc, char* argv[])
{
    const TProgramOptions options = ReadCommandLine(argc, argv);

    std::optional<TProgramTrace> trace;
    if (options.Trace)
        trace.emplace(*options.Trace);
    TApplication Application(argc, argv);
    if (trace)
        trace->Watch(Application);
    const THouseMaker house = trace ? trace->HouseMaker() : THouseMaker{};
    if (!options.Session) {
        Application.Initialize();
        Application.CreateForm<TfrmMain>(house);
        return Application.Run();
    }
    Application.Initialize(TApplication::TDisplay::OffscreenWhenMissing);
    auto& frmMain = Application.CreateForm<TfrmMain>(house);
    return PlaySession(frmMain, *options.Session, options.Output) ? 0 : 1;
}
