#pragma once

// --trace and --step in a program: the trace of the whole session on standard error, in the
// form asked, and the walks stepped through in the "Walk" window.

#include "trace/uStepper.h"
#include "trace/uTrace.h"
#include "trace/uTraceForms.h"
#include "ufrmMain.h"
#include "watch/uWalkWatcher.h"

#include <memory>
#include <optional>
#include <string_view>

enum class TTraceForm
{
    Text,
    Mermaid
};

// --trace, --trace=text, --trace=mermaid; nothing for another word.
std::optional<TTraceForm> TraceFormNamed(std::string_view name);

// Made before the application and so ended after it, when the window and its house are
// gone; a diagram is written then, whole.
class TProgramTrace
{
public:
    // Printed in the form given, if any; stepped through when asked.
    TProgramTrace(std::optional<TTraceForm> form, bool step);
    ~TProgramTrace();
    TProgramTrace(const TProgramTrace&) = delete;
    TProgramTrace& operator=(const TProgramTrace&) = delete;

    // The window's house, made a plain one, and watched: its walks are traced.
    THouseMaker HouseMaker();
    // The person's presses, the colour chosen, the question and answer and the error boxes.
    void Watch(TApplication& application);
    // When stepping: the "Walk" window beside the window, for as long as what this gives
    // lives; nothing otherwise.
    std::unique_ptr<TOpenedWalk> OpenWalk(TfrmMain& form);
    TWalkWindow* Walk() const;

private:
    class TSinks;
    std::unique_ptr<TTraceSink> Printed;
    std::unique_ptr<TStepper> Stepper;
    std::unique_ptr<TSinks> Sinks;
    TTrace Trace;
    const TWatchingWalks Watching{Trace}; // the walks' decisions, told to the trace
};
