#include "Automation.h"
#include "Console.h"
#include "Running.h"

// The script's answers stand in for the person at every box while it plays.
class TAutomation::TWatcher
{
public:
    explicit TWatcher(TDialogAnswers answers) : Answers(std::move(answers)), Guard(Playing) {}
    TDialogAnswers Answers;
    TPlaying Playing{Answers, nullptr};
    TPlayingGuard Guard;
};

TAutomation::TAutomation(TDialogAnswers answers)
    : Watcher(std::make_unique<TWatcher>(std::move(answers)))
{
}

TAutomation::~TAutomation() = default;

void TAutomation::Press(const TButton& button)
{
    if (button.Handle()->OnClick)
        button.Handle()->OnClick();
    if (const std::exception_ptr failure = std::exchange(Watcher->Playing.Failure, nullptr))
        std::rethrow_exception(failure);
}

// A page writes no files: what it shows stays on the page.
void CheckWritable(const std::string& path)
{
    throw EWriteError(path, "a page writes no files");
}

void SaveScreenImage(const TControl&, const std::string& path)
{
    CheckWritable(path);
}

void SaveScreenImage(const TForm&, const std::string& path)
{
    CheckWritable(path);
}

void SaveScreenImage(const TWalkWindow&, const std::string& path)
{
    CheckWritable(path);
}
