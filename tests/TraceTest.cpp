// The trace of walks in each program, and whether it tells the truth: every visitor on
// every kind of object, wood and plastic, with what the trace says each visit did set
// against what really changed (the fields, the pixels, the failure raised).

#include "HouseFixtures.h"
#include "TraceNames.h"
#include "platform/Check.h"
#include "trace/uTrace.h"
#include "trace/uTraceForms.h"
#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uSalesman.h"
#include "watch/uClassName.h"
#include "watch/uWalkWatcher.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using TKind = TTraceEvent::TKind;
using fixtures::Elements;
using fixtures::TBox;

constexpr TColor Teal = RGB(0, 128, 128);

struct TRecorder : TTraceSink
{
    std::vector<TTraceEvent> Events;
    void Tell(const TTraceEvent& event) override { Events.push_back(event); }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        TTextTrace text([&](const std::string& line) { lines.push_back(line); });
        for (const TTraceEvent& event : Events)
            text.Tell(event);
        return lines;
    }
};

struct TTracedWalk : testing::Test
{
    TRecorder Recorder;
    TTrace Trace{Recorder, scheme::VisitorFields};
    const TWatchingWalks Watching{Trace};
    THouse House;
    QImage Picture = fixtures::WhitePicture();
    TCanvas Canvas{Picture};

    TTracedWalk()
    {
        Trace.Watch(House);
        fixtures::PlaceAt(House, 25, 25);
    }
};

// ---- Whole walks -----------------------------------------------------------------------

using names::WalkOf;
using scheme::WalkWith;
constexpr bool Single = scheme::TestsClasses;

// What the trace says of one visit, after the object's name: "TWindow.Accept ->
// TPainter.VisitWindow", "THoleStopper.Accept -> TPainter.Visit", "std::visit ->
// TPainter.operator()(TWindow&)". Kind is "House", "Window" or "Door".
std::string VisitOf(const std::string& visitor, const std::string& kind)
{
    return names::CallerOf(kind) + " -> " + names::VisitCalled(visitor, kind);
}

// One element of a fresh house's walk, as the trace names it, and what it is as built.
struct TWalked
{
    std::string Name;
    std::string Kind; // "Window", as the schemes' tables name the kinds
    bool Window;
    TColor Colour;
};

std::vector<TWalked> WalkedElements()
{
    const THouse house;
    TRecorder unused;
    TTrace names(unused);
    names.Watch(house);
    std::vector<TWalked> walked;
    for (const THoleStopper* e : Elements(house))
        walked.push_back({names.NameOf(*e), ClassName(typeid(*e)).substr(1),
                          dynamic_cast<const TWindow*>(e) != nullptr, e->Colour});
    return walked;
}

std::string ColourText(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text;
}

// A walk's lines, as the text trace prints a walk begun outside any press: the visitor's
// fields as it sets out, if it has any, the house's visit, then each element's, each
// followed by what it decided and did.
std::vector<std::string>
WalkLines(const std::string& visitor, const std::string& fields,
          const std::vector<std::string>& houseLines,
          const std::function<std::vector<std::string>(const TWalked&)>& element)
{
    std::vector<std::string> lines{WalkOf(visitor) + ": the walk begins"};
    if (!fields.empty())
        lines.push_back("  " + visitor + ": " + fields);
    lines.push_back("  THouse: " + VisitOf(visitor, "House"));
    for (const std::string& line : houseLines)
        lines.push_back("    " + line);
    for (const TWalked& walked : WalkedElements()) {
        lines.push_back("  " + walked.Name + ": " + VisitOf(visitor, walked.Kind));
        for (const std::string& line : element(walked))
            lines.push_back("    " + line);
    }
    lines.push_back(WalkOf(visitor) + ": the walk ends");
    return lines;
}

std::vector<std::string> IfSingle(std::vector<std::string> lines)
{
    return Single ? lines : std::vector<std::string>{};
}

TEST_F(TTracedWalk, DrawingTellsEachVisitAndTheStepItTook)
{
    DrawHouse(House, Canvas);
    const std::vector<std::string> house =
        Single ? std::vector<std::string>{"is THouse? yes", "DrawWalls"}
               : std::vector<std::string>{"DrawWalls"};
    const auto expected =
        WalkLines("TDrawVisitor", "Canvas = a TCanvas", house, [](const TWalked& e) {
            std::vector<std::string> lines = IfSingle({"is THouse? no"});
            if (Single)
                lines.push_back(e.Window ? "is TWindow? yes" : "is TWindow? no");
            if (Single && !e.Window)
                lines.push_back("is TDoor? yes");
            lines.push_back("Draw" + e.Kind);
            return lines;
        });
    EXPECT_EQ(Recorder.Lines(), expected);
}

TEST_F(TTracedWalk, PaintingTellsTheRulesAskedAndEachColourChanged)
{
    PaintHouse(House, Teal);
    std::vector<std::string> house = IfSingle({"is THoleStopper? no", "no class test matched"});
    const auto expected =
        WalkLines("TPainter", "Colour = #008080, HasColour = true", house, [](const TWalked& e) {
            std::vector<std::string> lines = IfSingle({"is THoleStopper? yes"});
            lines.insert(lines.end(), {"IsWooden? yes", "CanPaint? yes"});
            if (Single)
                lines.push_back(e.Window ? "is TWindow? yes" : "is TWindow? no");
            if (Single && !e.Window)
                lines.push_back("is TDoor? yes");
            lines.push_back("Paint");
            lines.push_back(e.Name + ".Colour: " + ColourText(e.Colour) + " -> #008080");
            return lines;
        });
    EXPECT_EQ(Recorder.Lines(), expected);
}

TEST_F(TTracedWalk, TheSalesmansWalkTellsWhatHeFoundAndTheInstallersWhatChanged)
{
    House.DoorList[0]->Material = TMaterial::maPlastic;
    TDoubleGlazingSalesman salesman;
    WalkWith(House, salesman);
    std::vector<std::string> house = IfSingle({"is THoleStopper? no", "no class test matched"});
    // What he found is what the last one visited said: the plastic door takes it back, the
    // wooden one after it sets it again.
    bool found = false;
    EXPECT_EQ(
        Recorder.Lines(),
        WalkLines("TDoubleGlazingSalesman", "FoundWood = false", house, [&](const TWalked& e) {
            std::vector<std::string> lines = IfSingle({"is THoleStopper? yes"});
            const bool wooden = e.Name != "TDoor[0]";
            lines.push_back(wooden ? "IsWooden? yes" : "IsWooden? no");
            if (wooden != found)
                lines.push_back(std::string("TDoubleGlazingSalesman."
                                            "FoundWood: ") +
                                (found ? "true -> false" : "false -> true"));
            found = wooden;
            return lines;
        }));
    EXPECT_TRUE(salesman.FoundWood);

    Recorder.Events.clear();
    InstallDoubleGlazing(House);
    EXPECT_EQ(Recorder.Lines(),
              WalkLines("TDoubleGlazingInstaller", "", house, [](const TWalked& e) {
                  std::vector<std::string> lines = IfSingle({"is THoleStopper? yes"});
                  lines.push_back("FitPlastic");
                  if (e.Name != "TDoor[0]")
                      lines.push_back(e.Name + ".Material: maWood -> maPlastic");
                  if (e.Colour != clWhite)
                      lines.push_back(e.Name + ".Colour: " + ColourText(e.Colour) + " -> #ffffff");
                  return lines;
              }));
}

TEST_F(TTracedWalk, ARefusedPaintingEndsWhereTheCheckFailedAndSaysNoMore)
{
    for (auto& window : House.WindowList)
        window->Material = TMaterial::maPlastic;
    EXPECT_THROW(PaintHouse(House, clRed), ECheckFailed);
    const std::vector<std::string> lines = Recorder.Lines();
    std::vector<std::string> expected{WalkOf("TPainter") + ": the walk begins",
                                      "  TPainter: Colour = #ff0000, HasColour = true"};
    if (Single) {
        expected.insert(expected.end(),
                        {"  THouse: THouse.Accept -> TPainter.Visit", "    is THoleStopper? no",
                         "    no class test matched",
                         "  TWindow[0]: THoleStopper.Accept -> TPainter.Visit",
                         "    is THoleStopper? yes", "    IsWooden? no", "    CanPaint? no"});
    } else {
        expected.insert(expected.end(), {"  THouse: " + VisitOf("TPainter", "House"),
                                         "  TWindow[0]: " + VisitOf("TPainter", "Window"),
                                         "    IsWooden? no", "    CanPaint? no"});
    }
    ASSERT_EQ(lines.size(), expected.size() + 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_TRUE(
        fixtures::IsCheckFailure(lines[expected.size()].substr(std::string("    failure: ").size()),
                                 Single ? "TPainter - I can't paint plastic things"
                                        : "TPainter - I can't paint plastic windows",
                                 "uPainter.cpp"))
        << lines[expected.size()];
    EXPECT_EQ(lines.back(), WalkOf("TPainter") + ": the walk ends by the failure");
    EXPECT_EQ(House.WindowList[0]->Colour, clWhite);
}

TEST_F(TTracedWalk, TracingChangesNothingTheWalkDraws)
{
    DrawHouse(House, Canvas);
    THouse plain;
    fixtures::PlaceAt(plain, 25, 25);
    QImage plainPicture = fixtures::WhitePicture();
    TCanvas plainCanvas(plainPicture);
    DrawHouse(plain, plainCanvas);
    EXPECT_TRUE(Picture == plainPicture);
}

// ---- Visitors and kinds the tracer has never heard of ---------------------------------

class TBayWindow : public TWindow
{
};

TEST_F(TTracedWalk, AVisitorAndAKindAddedLaterAreToldAsTheyAre)
{
    fixtures::ReplaceWindow<TBayWindow>(House, 1);
    TWindowCounter counter(Teal);
    WalkWith(House, counter);
    const std::vector<THoleStopper*> elements = Elements(House);
    EXPECT_EQ(counter.Windows, std::count_if(elements.begin(), elements.end(), [](const auto* e) {
                  return dynamic_cast<const TWindow*>(e) != nullptr;
              }));
    const std::vector<std::string> lines = Recorder.Lines();
    ASSERT_GE(lines.size(), 10u);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Its Accept is the one it inherits, and the trace names that one: TWindow's in
    // Gableton2, THoleStopper's in Gableton1. In Gableton3 it is held as a TWindow* and goes
    // to the window's overload.
    EXPECT_TRUE(has("  TBayWindow[1]: " + scheme::BayWindowCaller + " -> TWindowCounter." +
                    scheme::StrangerVisit))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("    TDoor[1].Colour: #000000 -> #008080"));
    EXPECT_EQ(has("    no class test matched"), Single); // on the house
    EXPECT_EQ(has("    is TDoor? yes"), Single);
}

// ---- The table: what the trace says each visit did, against what it did ----------------

enum class TVisitorKind
{
    Draw,
    Paint,
    Install,
    Sell
};
enum class TTarget
{
    House,
    Window,
    Door,
    Unknown // a hole stopper of a kind no visitor knows, in the house's wall but in no list
};

std::string Name(TVisitorKind kind)
{
    switch (kind) {
    case TVisitorKind::Draw:
        return "TDrawVisitor";
    case TVisitorKind::Paint:
        return "TPainter";
    case TVisitorKind::Install:
        return "TDoubleGlazingInstaller";
    case TVisitorKind::Sell:
        return "TDoubleGlazingSalesman";
    }
    return "";
}

std::string Name(TTarget target)
{
    switch (target) {
    case TTarget::House:
        return "house";
    case TTarget::Window:
        return "window";
    case TTarget::Door:
        return "door";
    case TTarget::Unknown:
        return "unknown";
    }
    return "";
}

struct TCase
{
    TVisitorKind Visitor;
    TTarget Target;
    TMaterial Material;
};

std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    return Name(info.param.Visitor) + "_" + Name(info.param.Target) + "_" +
           (info.param.Material == TMaterial::maWood ? "wood" : "plastic");
}

std::vector<TCase> AllCases()
{
    std::vector<TCase> cases;
    for (const TVisitorKind visitor :
         {TVisitorKind::Draw, TVisitorKind::Paint, TVisitorKind::Install, TVisitorKind::Sell})
        for (const TTarget target :
             {TTarget::House, TTarget::Window, TTarget::Door, TTarget::Unknown})
            for (const TMaterial material : {TMaterial::maWood, TMaterial::maPlastic})
                cases.push_back({visitor, target, material});
    return cases;
}

// What each visit really does, written from the programs' rules, not read from the trace.
enum class TOutcome
{
    Nothing,
    DrawsWalls,
    DrawsFrame,
    Paints,
    Refuses,
    FitsPlastic,
    FindsWood,
    FindsNoWood
};

TOutcome Expected(const TCase& c)
{
    const bool wood = c.Material == TMaterial::maWood;
    // Typed visiting: the unknown kind's Accept has no visit of its own to call; and no
    // THouseElement can hold it, so std::visit never sees it.
    if (c.Target == TTarget::Unknown && !scheme::StrangerIsVisited)
        return TOutcome::Nothing;
    const bool house = c.Target == TTarget::House;
    switch (c.Visitor) {
    case TVisitorKind::Draw:
        return house                          ? TOutcome::DrawsWalls
               : c.Target == TTarget::Unknown ? TOutcome::Nothing
                                              : TOutcome::DrawsFrame;
    case TVisitorKind::Paint:
        if (house)
            return TOutcome::Nothing;
        if (!wood)
            return TOutcome::Refuses;
        return c.Target == TTarget::Unknown ? TOutcome::Nothing : TOutcome::Paints;
    case TVisitorKind::Install:
        return house ? TOutcome::Nothing : TOutcome::FitsPlastic;
    case TVisitorKind::Sell:
        return house ? TOutcome::Nothing : wood ? TOutcome::FindsWood : TOutcome::FindsNoWood;
    }
    return TOutcome::Nothing;
}

class TUnknownKind : public scheme::TPlainHoleStopper
{
};

// "#rrggbb", as a session writes a colour.
std::string Hash(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text;
}

struct TFieldsOf
{
    TMaterial Material;
    TColor Colour;
    int Top, Left, Height, Width;
};

TFieldsOf FieldsOf(const THoleStopper& e)
{
    return {e.Material, e.Colour, e.Top, e.Left, e.Height, e.Width};
}

class TraceTable : public testing::TestWithParam<TCase>
{
protected:
    TRecorder Recorder;
    TTrace Trace{Recorder, scheme::VisitorFields};
    const TWatchingWalks Watching{Trace};
    THouse House;
    TUnknownKind Unknown;
    QImage Picture = fixtures::WhitePicture();
    TCanvas Canvas{Picture};

    TraceTable()
    {
        Trace.Watch(House);
        fixtures::PlaceAt(House, 25, 25);
        fixtures::TakeOverPlace(*House.WindowList[3], Unknown);
        Unknown.Top -= 60; // clear of window 3, as if in the wall above it
    }

    // Every hole stopper there is, the unknown one last.
    std::vector<THoleStopper*> All()
    {
        std::vector<THoleStopper*> all = Elements(House);
        all.push_back(&Unknown);
        return all;
    }
    std::string NameOf(const THoleStopper* e)
    {
        if (e == &Unknown)
            return "TUnknownKind";
        const std::vector<THoleStopper*> listed = Elements(House);
        const auto at = std::find(listed.begin(), listed.end(), e) - listed.begin();
        return WalkedElements().at(static_cast<std::size_t>(at)).Name;
    }
    THoleStopper* Target(TTarget target)
    {
        switch (target) {
        case TTarget::Window:
            return House.WindowList[2].get();
        case TTarget::Door:
            return House.DoorList[1].get();
        case TTarget::Unknown:
            return &Unknown;
        case TTarget::House:
            break;
        }
        return nullptr;
    }
    // The box a drawing step may draw in: the frame, or the walls.
    static TBox BoxOf(const THoleStopper* e)
    {
        const int x = 25 + e->Left, y = 25 + e->Top;
        return {x, y, x + e->Width, y + e->Height};
    }
};

// Whether the visited object is of the class a class test asked for, found without the
// trace: the classes the trace may name, asked of the object itself.
std::optional<bool> IsOfClass(const std::string& asked, const THoleStopper* element)
{
    if (asked == "THouse")
        return element == nullptr;
    if (asked == "THoleStopper")
        return element != nullptr;
    if (asked == "TWindow")
        return dynamic_cast<const TWindow*>(element) != nullptr;
    if (asked == "TDoor")
        return dynamic_cast<const TDoor*>(element) != nullptr;
    return std::nullopt;
}

TEST_P(TraceTable, WhatTheTraceSaysTheVisitDidIsWhatChanged)
{
    const TCase c = GetParam();
    for (THoleStopper* e : All())
        e->Material = c.Material;
    THoleStopper* const target = Target(c.Target);

    TDrawVisitor drawer;
    drawer.Canvas = &Canvas;
    TPainter painter;
    painter.SetColour(Teal);
    TDoubleGlazingInstaller installer;
    TDoubleGlazingSalesman salesman;
    // The opposite of what a visit to this target would find, so that finding shows.
    salesman.FoundWood = c.Material != TMaterial::maWood;
    const bool foundBefore = salesman.FoundWood;
    const auto run = [&](auto& visitor) { scheme::TracedVisit(House, target, visitor); };
    const auto runChosen = [&] {
        switch (c.Visitor) {
        case TVisitorKind::Draw:
            return run(drawer);
        case TVisitorKind::Paint:
            return run(painter);
        case TVisitorKind::Install:
            return run(installer);
        case TVisitorKind::Sell:
            return run(salesman);
        }
    };

    // What was, then the visit, then what is.
    std::vector<TFieldsOf> before;
    for (THoleStopper* e : All())
        before.push_back(FieldsOf(*e));
    const QImage pictureBefore = Picture.copy();
    std::string raised;
    try {
        runChosen();
    } catch (const std::exception& failure) {
        raised = failure.what();
    }

    // The real changes, in the trace's words.
    std::set<std::string> changed;
    const std::vector<THoleStopper*> all = All();
    const auto material = [](TMaterial m) {
        return m == TMaterial::maWood ? "maWood" : "maPlastic";
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TFieldsOf now = FieldsOf(*all[i]);
        const std::string name = NameOf(all[i]);
        if (now.Material != before[i].Material)
            changed.insert(name + ".Material: " + material(before[i].Material) + " -> " +
                           material(now.Material));
        if (now.Colour != before[i].Colour)
            changed.insert(name + ".Colour: " + Hash(before[i].Colour) + " -> " + Hash(now.Colour));
        if (now.Top != before[i].Top || now.Left != before[i].Left ||
            now.Height != before[i].Height || now.Width != before[i].Width)
            changed.insert(name + " moved");
    }
    std::optional<TBox> drawnIn;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (Picture.pixel(x, y) != pictureBefore.pixel(x, y)) {
                if (!drawnIn)
                    drawnIn = TBox{x, y, x + 1, y + 1};
                drawnIn = TBox{std::min(drawnIn->X1, x), std::min(drawnIn->Y1, y),
                               std::max(drawnIn->X2, x + 1), std::max(drawnIn->Y2, y + 1)};
            }

    // What the trace says, event by event.
    std::set<std::string> told;
    std::string toldFailure;
    std::vector<std::string> steps;
    int visits = 0, classTests = 0, matched = 0;
    bool afterFailure = false;
    for (const TTraceEvent& event : Recorder.Events) {
        if (afterFailure && event.Kind != TKind::VisitEnds)
            ADD_FAILURE() << "told after the failure: " << TTextTrace::LineOf(event);
        switch (event.Kind) {
        case TKind::VisitBegins:
            ++visits;
            EXPECT_EQ(event.Object, target != nullptr ? NameOf(target) : "THouse");
            EXPECT_EQ(event.Visitor, Name(c.Visitor));
            break;
        case TKind::ClassTest: {
            ++classTests;
            matched += *event.Answer ? 1 : 0;
            const std::optional<bool> truth = IsOfClass(event.Text, target);
            ASSERT_TRUE(truth.has_value()) << "a class test of " << event.Text;
            EXPECT_EQ(*event.Answer, *truth) << "is " << event.Text << "?";
            break;
        }
        case TKind::Step:
            steps.push_back(event.Text);
            EXPECT_EQ(event.Object, "") << event.Text << " ran on another object";
            if (event.Text == "IsWooden" || event.Text == "CanPaint") {
                EXPECT_EQ(*event.Answer, target->Material == TMaterial::maWood) << event.Text;
            }
            break;
        case TKind::Change:
            told.insert(event.Object + "." + event.Text + ": " + event.Before + " -> " +
                        event.After);
            break;
        case TKind::Failure:
            toldFailure = event.Text;
            afterFailure = true;
            break;
        case TKind::NoClassTestMatched:
            EXPECT_GT(classTests, 0);
            EXPECT_EQ(matched, 0);
            break;
        default:
            break;
        }
    }

    // The two set side by side.
    EXPECT_EQ(told, changed);
    EXPECT_EQ(toldFailure, raised);
    const auto took = [&](const std::string& step) {
        return std::count(steps.begin(), steps.end(), step);
    };
    const bool drawStep = took("DrawWalls") + took("DrawWindow") + took("DrawDoor") > 0;
    EXPECT_EQ(drawStep, drawnIn.has_value());
    if (took("DrawWalls") > 0) {
        EXPECT_TRUE(drawnIn && drawnIn->X1 >= 25 && drawnIn->Y1 >= 25 && drawnIn->X2 <= 525 &&
                    drawnIn->Y2 <= 425);
    }
    if (took("DrawWindow") + took("DrawDoor") > 0) {
        const TBox box = BoxOf(target);
        EXPECT_TRUE(drawnIn && drawnIn->X1 >= box.X1 && drawnIn->Y1 >= box.Y1 &&
                    drawnIn->X2 <= box.X2 && drawnIn->Y2 <= box.Y2);
    }
    if (took("Paint") > 0) {
        EXPECT_EQ(target->Colour, Teal);
    }
    if (took("FitPlastic") > 0) {
        EXPECT_TRUE(target->Material == TMaterial::maPlastic && target->Colour == clWhite);
    }
    if (c.Visitor == TVisitorKind::Sell) {
        const auto asked = std::find(steps.rbegin(), steps.rend(), "IsWooden");
        EXPECT_EQ(salesman.FoundWood,
                  asked == steps.rend() ? foundBefore : target->Material == TMaterial::maWood);
    }

    // And what really happened is what the programs' rules say: the table is not empty.
    const TOutcome outcome = Expected(c);
    EXPECT_EQ(visits, c.Target == TTarget::Unknown && !scheme::StrangerIsVisited ? 0 : 1);
    EXPECT_EQ(drawnIn.has_value(),
              outcome == TOutcome::DrawsWalls || outcome == TOutcome::DrawsFrame);
    EXPECT_EQ(!raised.empty(), outcome == TOutcome::Refuses) << raised;
    EXPECT_EQ(took("Paint") > 0, outcome == TOutcome::Paints);
    EXPECT_EQ(took("FitPlastic") > 0, outcome == TOutcome::FitsPlastic);
    if (c.Visitor == TVisitorKind::Sell) {
        EXPECT_EQ(salesman.FoundWood,
                  outcome == TOutcome::FindsWood || (outcome == TOutcome::Nothing && foundBefore));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryVisitorOnEveryKind, TraceTable, testing::ValuesIn(AllCases()),
                         CaseName);

// ---- The visitor's own fields: every visitor on every house -----------------------------

enum class TWalker
{
    Draw,
    Paint,
    Install,
    Sell,
    Count // a visitor of the tests' own that computes, and declares its count
};
enum class THouseKind
{
    Wood,    // as built
    Plastic, // every window and door
    Mixed    // window 1 and door 0 plastic
};

struct TFieldsCase
{
    TWalker Visitor;
    THouseKind House;
};

std::string Name(TWalker walker)
{
    switch (walker) {
    case TWalker::Draw:
        return "TDrawVisitor";
    case TWalker::Paint:
        return "TPainter";
    case TWalker::Install:
        return "TDoubleGlazingInstaller";
    case TWalker::Sell:
        return "TDoubleGlazingSalesman";
    case TWalker::Count:
        return "TWoodCounter";
    }
    return "";
}

std::string FieldsCaseName(const testing::TestParamInfo<TFieldsCase>& info)
{
    const char* const house[] = {"wood", "plastic", "mixed"};
    return Name(info.param.Visitor) + "_" + house[static_cast<int>(info.param.House)];
}

std::vector<TFieldsCase> AllFieldsCases()
{
    std::vector<TFieldsCase> cases;
    for (const TWalker visitor :
         {TWalker::Draw, TWalker::Paint, TWalker::Install, TWalker::Sell, TWalker::Count})
        for (const THouseKind house : {THouseKind::Wood, THouseKind::Plastic, THouseKind::Mixed})
            cases.push_back({visitor, house});
    return cases;
}

bool WoodenIn(THouseKind house, int element) // 0 to 3 the windows, 4 and 5 the doors
{
    return house == THouseKind::Wood ||
           (house == THouseKind::Mixed && element != 1 && element != 4);
}

// What the visitor holds as it sets out, and each change a visit makes to it, as "TWindow[0]:
// FoundWood: false -> true", written from the programs' rules.
struct TFieldsSeen
{
    std::string AtStart;
    std::vector<std::string> Changes;
    bool operator==(const TFieldsSeen&) const = default;
};

void PrintTo(const TFieldsSeen& seen, std::ostream* out)
{
    *out << "start {" << seen.AtStart << "} changes " << testing::PrintToString(seen.Changes);
}

// A field's value as the trace writes it.
std::string ValueText(bool value)
{
    return value ? "true" : "false";
}
std::string ValueText(int value)
{
    return std::to_string(value);
}

// Every field a visitor declares, with its value as the trace writes it.
template <class TVisitor>
std::vector<std::pair<std::string, std::string>> DeclaredFields(const TVisitor& visitor)
{
    std::vector<std::pair<std::string, std::string>> named;
    std::apply(
        [&](const auto&... field) {
            (named.push_back({field.first, ValueText(visitor.*field.second)}), ...);
        },
        TVisitor::Fields);
    return named;
}

// A walk of a house like the case's by a visitor of the test's own, one visit at a time with
// no trace, and the changes of its declared fields after each visit.
template <class TVisitor> TFieldsSeen FieldsOfOwnWalk(const TFieldsCase& c, TVisitor visitor)
{
    TFieldsSeen seen;
    THouse like;
    const std::vector<THoleStopper*> elements = Elements(like);
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i]->Material =
            WoodenIn(c.House, static_cast<int>(i)) ? TMaterial::maWood : TMaterial::maPlastic;
    // Each named as the trace names it, by its place in the house.
    TRecorder unused;
    TTrace names(unused);
    names.Watch(like);
    for (const auto& [name, value] : DeclaredFields(visitor))
        seen.AtStart += (seen.AtStart.empty() ? "" : ", ") + name + " = " + value;
    scheme::VisitOne(like, nullptr, visitor);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto before = DeclaredFields(visitor);
        scheme::VisitOne(like, elements[i], visitor);
        const auto after = DeclaredFields(visitor);
        for (std::size_t f = 0; f < before.size(); ++f)
            if (before[f].second != after[f].second)
                seen.Changes.push_back(names.NameOf(*elements[i]) + ": " + before[f].first + ": " +
                                       before[f].second + " -> " + after[f].second);
    }
    return seen;
}

TFieldsSeen ExpectedFields(const TFieldsCase& c)
{
    TFieldsSeen seen;
    switch (c.Visitor) {
    case TWalker::Draw:
        seen.AtStart = "Canvas = a TCanvas";
        break;
    case TWalker::Paint:
        // Set by SetColour before the walk; no visit changes it, and on plastic the walk
        // ends at window 0.
        seen.AtStart = "Colour = #008080, HasColour = true";
        break;
    case TWalker::Install:
        break; // holds nothing
    case TWalker::Sell:
        // What he finds is his rule's business, and what the counter counts its own: one of
        // their own, visit by visit on a house like it, tells what each visit changes.
        return FieldsOfOwnWalk(c, TDoubleGlazingSalesman{});
    case TWalker::Count:
        return FieldsOfOwnWalk(c, TWoodCounter{});
    }
    return seen;
}

class VisitorFieldsTable : public TTracedWalk, public testing::WithParamInterface<TFieldsCase>
{
};

TEST_P(VisitorFieldsTable, TheTraceTellsTheVisitorsFieldsAndEachChangeAsItHappened)
{
    const TFieldsCase c = GetParam();
    const std::vector<THoleStopper*> elements = Elements(House);
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i]->Material =
            WoodenIn(c.House, static_cast<int>(i)) ? TMaterial::maWood : TMaterial::maPlastic;

    TWoodCounter counter;
    try {
        switch (c.Visitor) {
        case TWalker::Draw:
            DrawHouse(House, Canvas);
            break;
        case TWalker::Paint:
            PaintHouse(House, Teal);
            break;
        case TWalker::Install:
            InstallDoubleGlazing(House);
            break;
        case TWalker::Sell: {
            TDoubleGlazingSalesman salesman;
            WalkWith(House, salesman);
            break;
        }
        case TWalker::Count:
            WalkWith(House, counter);
            break;
        }
    } catch (const ECheckFailed&) {
        EXPECT_TRUE(c.Visitor == TWalker::Paint && c.House != THouseKind::Wood);
    }

    TFieldsSeen told;
    std::string visited;
    for (const TTraceEvent& event : Recorder.Events) {
        if (event.Kind == TKind::WalkBegins) {
            EXPECT_EQ(event.Visitor, Name(c.Visitor));
            EXPECT_TRUE(event.FieldsDeclared);
        }
        if (event.Kind == TKind::VisitBegins)
            visited = event.Object;
        if (event.Kind == TKind::VisitorFields) {
            EXPECT_TRUE(event.FieldsDeclared);
            told.AtStart = TTextTrace::LineOf(event).substr(Name(c.Visitor).size() + 2);
        }
        if (event.Kind == TKind::VisitorChange) {
            EXPECT_EQ(event.Visitor, Name(c.Visitor));
            told.Changes.push_back(visited + ": " + event.Text + ": " + event.Before + " -> " +
                                   event.After);
        }
    }
    EXPECT_EQ(told, ExpectedFields(c));
    if (c.Visitor == TWalker::Count) {
        const auto wooden = std::count_if(elements.begin(), elements.end(), [](const auto* e) {
            return e->Material == TMaterial::maWood;
        });
        EXPECT_EQ(counter.Wooden, wooden);
    }

    // The diagram tells the same of the visitor, as notes over it.
    std::vector<std::string> diagram;
    {
        TMermaidTrace mermaid([&](const std::string& line) { diagram.push_back(line); });
        for (const TTraceEvent& event : Recorder.Events)
            mermaid.Tell(event);
    }
    std::string notes;
    const std::string over = "    Note over " + Name(c.Visitor) + ": ";
    for (const std::string& line : diagram)
        if (line.rfind(over, 0) == 0)
            notes += line.substr(over.size()) + "\n";
    const TFieldsSeen expected = ExpectedFields(c);
    std::string atStart = expected.AtStart;
    for (auto at = atStart.find(", "); at != std::string::npos; at = atStart.find(", "))
        atStart.replace(at, 2, "<br/>");
    for (auto at = atStart.find('#'); at != std::string::npos; at = atStart.find('#', at + 1))
        atStart.replace(at, 1, "#35;");
    if (!atStart.empty()) {
        EXPECT_NE(notes.find(atStart), std::string::npos) << notes;
    }
    for (const std::string& change : expected.Changes) {
        const std::string field = change.substr(change.find(": ") + 2);
        EXPECT_NE(notes.find(field), std::string::npos) << field << " in\n" << notes;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryVisitorOnEveryHouse, VisitorFieldsTable,
                         testing::ValuesIn(AllFieldsCases()), FieldsCaseName);

// A visitor that holds data but does not say which: still traced, and told as undeclared.
// Its fields are looked for as its class declares them, as for the programs' own visitors
// (a learner's data added to one of them), so a reader that took "nothing declared" for
// "nothing held" would tell it as declared.
TEST_F(TTracedWalk, AVisitorThatHoldsFieldsItDoesNotDeclareIsToldAsUndeclared)
{
    TWindowCounter counter(Teal);
    WalkWith(House, counter);
    const std::vector<std::string> lines = Recorder.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "  TWindowCounter: fields not declared");
    std::vector<std::string> diagram;
    {
        TMermaidTrace mermaid([&](const std::string& line) { diagram.push_back(line); });
        for (const TTraceEvent& event : Recorder.Events)
            mermaid.Tell(event);
    }
    EXPECT_NE(std::find(diagram.begin(), diagram.end(),
                        "    Note over TWindowCounter: fields not declared"),
              diagram.end());
    EXPECT_EQ(std::count_if(Recorder.Events.begin(), Recorder.Events.end(),
                            [](const TTraceEvent& e) { return e.Kind == TKind::VisitorChange; }),
              0);
    const std::vector<THoleStopper*> elements = Elements(House);
    EXPECT_EQ(counter.Windows, std::count_if(elements.begin(), elements.end(), [](const auto* e) {
                  return dynamic_cast<const TWindow*>(e) != nullptr;
              }));
}

} // namespace
