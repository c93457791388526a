// Maximize asked of each fixed-size window, as Qt's own title bar asks it on Wayland: the
// window keeps its size and state, and the program runs on. Run offscreen by ctest, on
// weston and under a window manager by e2e/fixed_size.sh: a compositor that configures a
// window maximized and sees it keep its size ends the program with exit code 1.

#include "ModalHelpers.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/WalkWindow.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Long enough for the compositor or window manager to answer and for a configure it sent
// to be taken and drawn.
constexpr int AnswerTime = 400;
// A window manager on a loaded machine can take seconds to map a window first.
constexpr int ShowTime = 30000;

// What the title bar's maximize button does: it toggles the window's state through Qt.
void PressMaximize(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, ShowTime)) << "the window was never shown";
    QWindow* const handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(window.minimumSize(), window.maximumSize()) << "not a fixed-size window";
    const QSize before = window.size();
    handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
    QTest::qWait(AnswerTime);
    EXPECT_FALSE(handle->windowStates() & Qt::WindowMaximized) << "maximized";
    EXPECT_EQ(window.size(), before) << "resized";
    // Full screen is the other way a window could be made to leave its size.
    handle->setWindowStates(handle->windowStates() | Qt::WindowFullScreen);
    QTest::qWait(AnswerTime);
    EXPECT_FALSE(handle->windowStates() & Qt::WindowFullScreen) << "made full screen";
    EXPECT_EQ(window.size(), before) << "resized for full screen";
}

class FixedSizeWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        Application.Initialize();
        Form.SetCaption("Fixed");
        Form.SetClientSize(692, 453);
        Form.SetBorderStyle(TFormBorderStyle::bsSingle);
        Form.Show();
    }

    int Argc = 1;
    std::array<char, 13> ProgramName{"FixedSizeTst"};
    std::array<char*, 2> Argv{ProgramName.data(), nullptr};
    TApplication Application{Argc, Argv.data()};
    TForm& Form = Application.CreateForm<TForm>();
};

TEST_F(FixedSizeWindows, TheMainWindowStaysAsItIs)
{
    PressMaximize(*Form.Handle());
}

// The Walk window may be made larger, so it may be maximized too: taken and given back, with
// the program running on and the window as it was.
TEST_F(FixedSizeWindows, TheWalkWindowMaximizesAndComesBack)
{
    TWalkWindow walk(Form);
    walk.Show();
    QWidget& window = *walk.Handle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, ShowTime)) << "the window was never shown";
    ASSERT_NE(window.minimumSize(), window.maximumSize()) << "it can be made larger";
    const QSize before = window.size();
    QWindow* const handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    // Settled first, as a person's window is: asked to maximize while a frame of its first
    // size was still to come, Qt 6.4's Wayland client committed that frame after taking the
    // maximized size, and weston ended the connection (seen once on a loaded machine).
    QTest::qWait(AnswerTime);
    handle->setWindowStates(Qt::WindowMaximized);
    QTest::qWait(AnswerTime);
    handle->setWindowStates(Qt::WindowNoState);
    QTest::qWait(AnswerTime);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), before) << "not given back its size";
}

// Each box, maximized while it is open, then answered as a person would.
TEST_F(FixedSizeWindows, EveryBoxStaysAsItIs)
{
    const auto maximizeThen = [](TModalAnswers::TAnswer answer) {
        return [answer](QWidget& modal) {
            PressMaximize(modal);
            answer(modal);
        };
    };
    const TModalAnswers boxes({maximizeThen(ClickBoxButton(QStringLiteral("&Yes"))),
                               maximizeThen(ClickBoxButton(QStringLiteral("OK"))),
                               maximizeThen(ClickBoxButton(QStringLiteral("OK"))),
                               maximizeThen(CancelColour())});
    EXPECT_EQ(MessageDlg("Do you want to replace your wooden bits with plastic?",
                         TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0),
              TModalResult::mrYes);
    ShowMessage("told");
    Application.ShowException(std::runtime_error("refused"));
    TColorDialog colours(Form);
    EXPECT_FALSE(colours.Execute());
    EXPECT_EQ(boxes.Unused(), 0u);
    EXPECT_TRUE(boxes.Unexpected().empty());
}

} // namespace
