// The platform's boxes as a person meets them: what the information box shows and how the
// automation that plays a person tells it apart from a question and an error.

#include "ModalHelpers.h"

#include "platform/Application.h"
#include "platform/Automation.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class Boxes : public testing::Test
{
protected:
    void SetUp() override
    {
        Application.Initialize();
        Form.Show();
    }

    int Argc = 1;
    std::array<char, 11> ProgramName{"DialogsTst"};
    std::array<char*, 2> Argv{ProgramName.data(), nullptr};
    TApplication Application{Argc, Argv.data()};
    TForm& Form = Application.CreateForm<TForm>();
    TButton Button{Form};
};

TEST_F(Boxes, ShowMessageIsAnInformationBoxUnderTheProgramsTitleWithOneOk)
{
    TBoxSeen seen;
    const TModalAnswers boxes({ClickBoxButton(QStringLiteral("OK"), &seen)});
    ShowMessage("The house has 6 wooden elements");
    EXPECT_EQ(boxes.Unused(), 0u) << "no box opened";
    EXPECT_TRUE(boxes.Unexpected().empty());
    EXPECT_EQ(seen.Icon, QMessageBox::Information);
    EXPECT_EQ(seen.Caption, QCoreApplication::applicationName());
    EXPECT_EQ(seen.Text, "The house has 6 wooden elements");
    EXPECT_EQ(seen.Buttons, QStringList{"OK"});
}

TEST_F(Boxes, EscapeClosesTheInformationBox)
{
    const TModalAnswers boxes({PressKeyInBox(Qt::Key_Escape)});
    ShowMessage("told");
    EXPECT_EQ(boxes.Unused(), 0u);
    EXPECT_TRUE(boxes.Unexpected().empty());
}

// Each kind of box reaches its own answer, so a session prints a message as a message and
// never as an error, and a question is never dismissed unanswered.
TEST_F(Boxes, AutomationTellsInformationQuestionsAndErrorsApart)
{
    std::vector<std::string> told;
    TDialogAnswers answers;
    answers.Confirm = [&](std::string_view question) {
        told.push_back("asked: " + std::string(question));
        return true;
    };
    answers.Error = [&](std::string_view, std::string_view text) {
        told.push_back("error: " + std::string(text));
    };
    answers.Inform = [&](std::string_view text) { told.push_back("told: " + std::string(text)); };
    TAutomation person(std::move(answers));

    TModalResult answer = TModalResult::mrNone;
    Button.OnClick = [&] {
        ShowMessage("first");
        answer = MessageDlg("second?", TMsgDlgType::mtConfirmation,
                            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0);
        Application.ShowException(std::runtime_error("third"));
    };
    person.Press(Button);
    EXPECT_EQ(told, (std::vector<std::string>{"told: first", "asked: second?", "error: third."}));
    EXPECT_EQ(answer, TModalResult::mrYes);
}

TEST_F(Boxes, AutomationWithoutAnInformAnswerStillDismissesTheBox)
{
    TAutomation person(TDialogAnswers{});
    bool returned = false;
    Button.OnClick = [&] {
        ShowMessage("nobody listens");
        returned = true;
    };
    person.Press(Button);
    EXPECT_TRUE(returned);
}

} // namespace
