#pragma once

// What the exercises' acceptance tests use: the program's own window, pressed as a person
// presses it and its boxes read, houses whose elements are wooden or not as a table says, and
// the program itself run with a session. Only what the window and the command line show, so
// that any design of a solution passes.

#include "ModalHelpers.h"
#include "ProgramRun.h"

#include "house/uHouse.h"
#include "platform/Application.h"
#include "window/ufrmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace acceptance {

// The program these tests run in, by its name (Gableton2, Gableton1 or Gableton3).
inline const std::string Program = GABLETON_PROGRAM;

// Which elements are wooden: one letter an element, w for wood and p for plastic, windows 0
// to 3 then doors 0 and 1, as in "wwpp pw".
struct TWood
{
    std::string Windows;
    std::string Doors;
};

inline std::string Described(const TWood& wood)
{
    return "a house whose windows are \"" + wood.Windows + "\" and doors \"" + wood.Doors +
           "\" (w wood, p plastic)";
}

// Plastic is white, as double glazing leaves it; wood keeps its colour.
inline void MakeWooden(THouse& house, const TWood& wood)
{
    const auto set = [](THoleStopper& element, char letter) {
        if (letter == 'p') {
            element.Material = TMaterial::maPlastic;
            element.Colour = clWhite;
        } else {
            element.Material = TMaterial::maWood;
        }
    };
    for (std::size_t i = 0; i < house.WindowList.size() && i < wood.Windows.size(); ++i)
        set(*house.WindowList[i], wood.Windows[i]);
    for (std::size_t i = 0; i < house.DoorList.size() && i < wood.Doors.size(); ++i)
        set(*house.DoorList[i], wood.Doors[i]);
}

// The window's button with this caption, or nothing.
inline const TButtonRow* ButtonCaptioned(std::string_view caption)
{
    for (const TButtonRow& row : WindowButtons())
        if (row.Caption == caption)
            return &row;
    return nullptr;
}

// The boxes a press opened, in turn, as they showed when answered.
struct TPress
{
    bool Pressed = false; // false when the window has no such button
    std::vector<TBoxSeen> Boxes;
    std::vector<QString> Unexpected; // boxes that opened when no answer was left
};

// The program's main window, shown, with its house.
class ProgramWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
    }

    THouse& House() const { return *Form.ShownHouse(); }

    // Clicks the button with this caption and answers the boxes it opens by clicking their
    // buttons with these captions ("OK", "&Yes", "&No"), one box each.
    TPress Press(std::string_view caption, const std::vector<QString>& answers = {})
    {
        TPress press;
        const TButtonRow* row = ButtonCaptioned(caption);
        if (row == nullptr) {
            ADD_FAILURE() << Program << "'s window has no button \"" << caption << "\"";
            return press;
        }
        press.Pressed = true;
        std::vector<TBoxSeen> seen(answers.size());
        std::vector<TModalAnswers::TAnswer> answering;
        for (std::size_t i = 0; i < answers.size(); ++i)
            answering.push_back(ClickBoxButton(answers[i], &seen[i]));
        TModalAnswers boxes(answering);
        QTest::mouseClick((Form.*row->Button).Handle(), Qt::LeftButton);
        seen.resize(answers.size() - boxes.Unused());
        press.Boxes = seen;
        press.Unexpected = boxes.Unexpected();
        return press;
    }

    // Clicks the button with this caption and answers the boxes it opens with these answers,
    // one box each (ModalHelpers.h: ConfirmColour, ClickBoxButton...); true when it was there.
    bool PressAnswering(std::string_view caption, std::vector<TModalAnswers::TAnswer> answers)
    {
        const TButtonRow* row = ButtonCaptioned(caption);
        if (row == nullptr) {
            ADD_FAILURE() << Program << "'s window has no button \"" << caption << "\"";
            return false;
        }
        const std::size_t given = answers.size();
        TModalAnswers boxes(std::move(answers));
        QTest::mouseClick((Form.*row->Button).Handle(), Qt::LeftButton);
        EXPECT_EQ(boxes.Unused(), 0u) << "pressing \"" << caption << "\" opened fewer boxes than "
                                      << given;
        EXPECT_TRUE(boxes.Unexpected().empty())
            << "pressing \"" << caption << "\" opened more boxes than " << given;
        return true;
    }

    // What the drawing area holds, the house drawn at 25, 25.
    QImage Picture() const
    {
        const QImage* picture = Form.Image1.Picture();
        return picture != nullptr ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
    }

    int Argc = 1;
    std::array<char, 11> ProgramName{"Acceptance"};
    std::array<char*, 2> Argv{ProgramName.data(), nullptr};
    TApplication Application{Argc, Argv.data()};
    TfrmMain& Form = Start(Application);

private:
    static TfrmMain& Start(TApplication& application)
    {
        application.Initialize();
        return application.CreateForm<TfrmMain>();
    }
};

// The window again for each row of a table of houses; TCase has the row's Name, which
// names the test (NameOfCase), and what the row expects.
template <class TCase>
class OnEachHouse : public ProgramWindow, public testing::WithParamInterface<TCase>
{
};

template <class TCase> std::string NameOfCase(const testing::TestParamInfo<TCase>& info)
{
    return info.param.Name;
}

// The colour of one pixel, as "#rrggbb".
inline std::string ColourAt(const QImage& picture, int x, int y)
{
    return picture.pixelColor(x, y).name().toStdString();
}

struct TRun
{
    int ExitCode = -1;
    QStringList Output; // standard output, a line each
    QStringList Errors; // standard error, where --trace writes
};

// The program as a script starts it, with no display: its path is the test's first argument.
inline TRun RunProgram(const QStringList& arguments)
{
    const TProgramResult result = RunUnseen(QCoreApplication::arguments().value(1), arguments);
    return {result.Crashed ? -1 : result.ExitCode, result.Output.split('\n', Qt::SkipEmptyParts),
            result.Errors.split('\n', Qt::SkipEmptyParts)};
}

// The classes of the model (house/) and of the program's scheme folder that its class
// diagram, docs/diagrams/SCHEME.dot, does not draw: none, once the diagram shows what is new.
// Plain records (a struct, such as the place of a part in house/uParts.h) are not drawn.
inline std::vector<std::string> ClassesNotDrawn()
{
    const QString top = QStringLiteral(GABLETON_SOURCE_DIR);
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QRegularExpression defined(
        QStringLiteral("^class (T[A-Za-z]+)(?: final)?(?: : public T[A-Za-z]+)?$"),
        QRegularExpression::MultilineOption);
    const QString drawn = read(top + QStringLiteral("/docs/diagrams/" GABLETON_SCHEME ".dot"));
    std::vector<std::string> missing;
    for (const QString& folder : {QStringLiteral("house"), QStringLiteral(GABLETON_SCHEME)}) {
        const QDir dir(top + '/' + folder);
        for (const QString& header : dir.entryList({QStringLiteral("*.h")}, QDir::Files)) {
            auto classes = defined.globalMatch(read(dir.filePath(header)));
            while (classes.hasNext()) {
                const QString name = classes.next().captured(1);
                const QRegularExpression node(QStringLiteral("^ *%1 \\[label=").arg(name),
                                              QRegularExpression::MultilineOption);
                if (!node.match(drawn).hasMatch())
                    missing.push_back(name.toStdString() + " (" + folder.toStdString() + '/' +
                                      header.toStdString() + ')');
            }
        }
    }
    return missing;
}

} // namespace acceptance
