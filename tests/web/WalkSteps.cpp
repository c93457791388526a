// What the desktop's Walk window shows at each pause of one press after a session, as JSON
// lines, for the browser test to hold each page's Walk panel against:
//   WalkSteps SESSION PRESS     e.g.  WalkSteps "" draw,  WalkSteps "draw finish-press" sell
// Each pause is answered with Step until the press ends.

#include "platform/Application.h"
#include "platform/Automation.h"
#include "platform/WalkWindow.h"
#include "uProgramTrace.h"
#include "uSession.h"
#include "ufrmMain.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Json(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += {'\\', c};
        else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else
            quoted += c;
    }
    return quoted + "\"";
}

std::string Json(const std::vector<std::string>& lines)
{
    std::string list;
    for (const std::string& line : lines)
        list += (list.empty() ? "" : ",") + Json(line);
    return "[" + list + "]";
}

void Print(const TWalkWindow& walk)
{
    std::vector<std::string> fields, changed;
    for (const TWalkField& field : walk.VisitorFields())
        (field.Changed ? changed : fields).push_back(field.Text);
    std::printf("{\"events\":%s,\"current\":%d,\"path\":%s,\"fields\":%s,\"changed\":%s}\n",
                Json(walk.Events()).c_str(), walk.CurrentEvent(), Json(walk.CallPath()).c_str(),
                Json(fields).c_str(), Json(changed).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: WalkSteps SESSION PRESS\n", stderr);
        return 2;
    }
    TProgramTrace trace(std::nullopt, true);
    TApplication application(argc, argv);
    trace.Watch(application);
    application.Initialize(TApplication::TDisplay::OffscreenWhenMissing);
    auto& form = application.CreateForm<TfrmMain>(trace.HouseMaker());
    const auto opened = trace.OpenWalk(form);
    TWalkWindow& walk = *trace.Walk();
    PlaySession(form, ParseSession(argv[1]), {}, &walk);
    walk.OnPause = [&] {
        Print(walk);
        walk.Press(TWalkChoice::Step);
    };
    TAutomation person({.Colour = [](TColor) { return std::optional<TColor>(RGB(0x3a, 0x7b, 0xd5)); },
                        .Confirm = [](std::string_view) { return true; },
                        .Error = {},
                        .Inform = {},
                        .ErrorBoxImage = {}});
    person.Press(form.*ButtonOfStep(argv[2])->Button);
    return 0;
}
