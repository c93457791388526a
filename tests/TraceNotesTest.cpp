// The notes of a trace as a person reads them: what a Gableton3 visit returned, told in the
// text trace and drawn in the Mermaid diagram; and text from outside (a learner's returned
// text, a caption, an error's words, a field's value) drawn in a note exactly as it is,
// whatever it holds of Mermaid's own syntax. The diagrams are rendered with the npm mermaid
// package and their notes read back as drawn.

#include "house/uHouse.h"
#include "trace/uTrace.h"
#include "trace/uTraceForms.h"
#include "uWalk.h"
#include "watch/uWalkWatcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#ifndef GABLETON_MERMAID_NOTES
#error "GABLETON_MERMAID_NOTES must name tests/guide/mermaid_notes.mjs"
#endif

namespace {

// Each line of each note of the diagram, as mermaid draws it, in the diagram's order.
std::vector<std::string> DrawnNoteLines(const std::vector<std::string>& diagram)
{
    QByteArray source;
    for (const std::string& line : diagram)
        source += QByteArray::fromStdString(line) + '\n';
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(GABLETON_MERMAID_NOTES)});
    node.write(source);
    node.closeWriteChannel();
    if (!node.waitForFinished(60000) || node.exitStatus() != QProcess::NormalExit ||
        node.exitCode() != 0) {
        ADD_FAILURE() << "the diagram does not render: "
                      << node.readAllStandardError().toStdString() << "\n"
                      << source.toStdString();
        return {};
    }
    std::vector<std::string> lines;
    for (const auto note : QJsonDocument::fromJson(node.readAllStandardOutput()).array())
        for (const auto line : note.toArray())
            lines.push_back(line.toString().toStdString());
    return lines;
}

// The trace of one session in both forms at once.
struct TBothForms final : TTraceSink
{
    std::vector<std::string> Text, Diagram;
    TTextTrace TextForm{[this](const std::string& line) { Text.push_back(line); }};
    TMermaidTrace MermaidForm{[this](const std::string& line) { Diagram.push_back(line); }};
    void Tell(const TTraceEvent& event) override
    {
        TextForm.Tell(event);
        MermaidForm.Tell(event);
    }
};

std::vector<std::string> Containing(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

// Visitors of the kind a learner writes, each returning a value from every visit, on a house
// whose window 2 is plastic.
struct TIsWooden
{
    bool operator()(THouse&) { return false; }
    bool operator()(THoleStopper& element) { return element.Material == TMaterial::maWood; }
};
struct TPricer
{
    int operator()(THouse&) { return 0; }
    int operator()(THoleStopper& element)
    {
        return element.Material == TMaterial::maWood ? 500 : 0;
    }
};
struct TRemarker
{
    std::string operator()(THouse&) { return "walls; #1 \"red\""; }
    std::string operator()(THoleStopper&) { return "pane #2; \"clear\""; }
};

struct TReturning
{
    const char* Name;
    std::function<void(THouse&)> Walk;
    // What the visit of each object returned.
    std::map<std::string, std::string> Returned;
};

void PrintTo(const TReturning& row, std::ostream* os)
{
    *os << row.Name;
}

const TReturning Returnings[] = {
    {"TruthValues",
     [](THouse& house) {
         TIsWooden visitor;
         Walk(house, visitor);
     },
     {{"THouse", "false"},
      {"TWindow[0]", "true"},
      {"TWindow[1]", "true"},
      {"TWindow[2]", "false"},
      {"TWindow[3]", "true"},
      {"TDoor[0]", "true"},
      {"TDoor[1]", "true"}}},
    {"Numbers",
     [](THouse& house) {
         TPricer visitor;
         Walk(house, visitor);
     },
     {{"THouse", "0"}, {"TWindow[0]", "500"}, {"TWindow[2]", "0"}, {"TDoor[1]", "500"}}},
    {"TextWithMermaidsSigns",
     [](THouse& house) {
         TRemarker visitor;
         Walk(house, visitor);
     },
     {{"THouse", "walls; #1 \"red\""}, {"TWindow[1]", "pane #2; \"clear\""}}},
};

class ReturnedValue : public testing::TestWithParam<TReturning>
{
};

TEST_P(ReturnedValue, IsToldInTheTextTraceAndDrawnInTheDiagramAsItWas)
{
    TBothForms forms;
    {
        TTrace trace(forms);
        const TWatchingWalks watching(trace);
        const auto house = std::make_unique<THouse>();
        trace.Watch(*house);
        house->WindowList[2]->Material = TMaterial::maPlastic;
        GetParam().Walk(*house);
    }
    forms.MermaidForm.Finish();

    // Each value told inside its visit, under the line that names the object visited.
    std::map<std::string, std::string> told;
    std::vector<std::string> drawn;
    std::string visited;
    for (const std::string& line : forms.Text) {
        if (line.starts_with("  ") && !line.starts_with("   ") &&
            line.find(": std::visit") != std::string::npos)
            visited = line.substr(2, line.find(':') - 2);
        else if (line.starts_with("    returns ")) {
            told[visited] = line.substr(12);
            drawn.push_back(line.substr(4));
        }
    }
    for (const auto& [object, value] : GetParam().Returned)
        EXPECT_EQ(told[object], value) << object;
    // The diagram draws each in the visitor's note, in the same order.
    EXPECT_EQ(Containing(DrawnNoteLines(forms.Diagram), "returns "), drawn);
    EXPECT_EQ(drawn.size(), told.size());
}

INSTANTIATE_TEST_SUITE_P(EachKind, ReturnedValue, testing::ValuesIn(Returnings),
                         [](const testing::TestParamInfo<TReturning>& info) {
                             return std::string(info.param.Name);
                         });

// A note that holds text from outside, and the lines a person reads in it.
struct TOutsideText
{
    TTraceEvent Event;
    std::vector<std::string> Drawn;
};

TTraceEvent EventOf(TTraceEvent::TKind kind, std::string text)
{
    TTraceEvent event{};
    event.Kind = kind;
    event.Window = "TfrmMain";
    event.Visitor = "TLearnersVisitor";
    event.Text = std::move(text);
    return event;
}

TTraceEvent ChosenColour(std::string colour)
{
    TTraceEvent event = EventOf(TTraceEvent::TKind::ColourChosen, std::move(colour));
    event.Answer = true;
    return event;
}

TTraceEvent FieldChange(std::string before, std::string after)
{
    TTraceEvent event = EventOf(TTraceEvent::TKind::VisitorChange, "Remark");
    event.Before = std::move(before);
    event.After = std::move(after);
    return event;
}

TTraceEvent FieldsAtStart(std::string value)
{
    TTraceEvent event = EventOf(TTraceEvent::TKind::VisitorFields, {});
    event.FieldsDeclared = true;
    event.Fields = {{"Remark", std::move(value)}};
    return event;
}

TEST(OutsideTextInANote, IsDrawnAsItIs)
{
    using TKind = TTraceEvent::TKind;
    const std::string words = "can't; #2 \"now\"";
    const TOutsideText texts[] = {
        {EventOf(TKind::Returned, "a; b"), {"returns a; b"}},
        {EventOf(TKind::Returned, "#1"), {"returns #1"}},
        {EventOf(TKind::Returned, "say \"no\""), {"returns say \"no\""}},
        {EventOf(TKind::Returned, "#35; is a hash"), {"returns #35; is a hash"}},
        {EventOf(TKind::Returned, "<b>bold</b> <br/> end"), {"returns <b>bold</b> <br/> end"}},
        {EventOf(TKind::Returned, "a\\nb"), {"returns a\\nb"}},
        {EventOf(TKind::Returned, "two\nlines"), {"returns two", "lines"}},
        {EventOf(TKind::Press, "Survey; #1"), {"press Survey; #1"}},
        {EventOf(TKind::Question, words), {"Confirm: " + words}},
        {EventOf(TKind::ErrorBox, words), {"error box: " + words}},
        {EventOf(TKind::Failure, words), {"failure: " + words}},
        {ChosenColour("#ff8000"), {"colour dialog: #ff8000 chosen"}},
        {FieldsAtStart("\"a; b\""), {"Remark = \"a; b\""}},
        {FieldChange("#1", "#2;"), {"Remark: #1 -> #2;"}},
    };
    std::vector<std::string> diagram;
    std::vector<std::string> drawn;
    {
        TMermaidTrace mermaid([&](const std::string& line) { diagram.push_back(line); });
        for (const TOutsideText& text : texts) {
            mermaid.Tell(EventOf(TKind::Press, "Next")); // each in a note of its own
            mermaid.Tell(text.Event);
            drawn.push_back("press Next");
            drawn.insert(drawn.end(), text.Drawn.begin(), text.Drawn.end());
        }
    }
    EXPECT_EQ(DrawnNoteLines(diagram), drawn);
}

} // namespace
