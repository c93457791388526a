#pragma once

#include "Form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDesktopWatcher;
class TSignals;

// Ends a handler on purpose, with no error box: what it was doing is given up, such as a
// walk abandoned while it waited for the person. Not a std::exception, so that nothing that
// reports failures takes it for one.
class EAbort
{
};

// The program's application object: start, message loop, and the error box for any
// failure that leaves an event handler.
class TApplication
{
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Opens the connection to the desktop. Without a display to open a window on, the
    // program says so in one line and ends with exit code 1, unless it may run unseen.
    // When the fonts the programs name have no stand-in, a warning line says so as soon
    // as anything is drawn.
    enum class TDisplay
    {
        Required,
        OffscreenWhenMissing
    };
    void Initialize(TDisplay display = TDisplay::Required);

    // Makes a form, runs its OnCreate; the first form made is the main form.
    template <class TFormClass, class... TArguments>
    TFormClass& CreateForm(TArguments&&... arguments)
    {
        auto form = std::make_unique<TFormClass>(*this, std::forward<TArguments>(arguments)...);
        TFormClass& made = *form;
        AddForm(std::move(form));
        return made;
    }

    // Shows the main form and handles events until it closes; then destroys the forms.
    // Gives the event loop's exit code, or ExitCode's when a signal ended the program.
    int Run();

    // SIGTERM, SIGINT and SIGHUP, once Initialize has run, end the program as Close does:
    // every event loop ends, so a walk that waits is abandoned and a box is given up, and
    // the program ends with 128 + the signal's number; a second one ends it at once. A signal
    // the program was started ignoring stays ignored. Whether one has come is looked at on
    // each call too, as code that runs no event loop, such as a session's steps, asks here.
    bool Ending();
    // The exit code given, or 128 + the number of the signal that ended the program.
    int ExitCode(int code);

    // A page stays with the person after its scripted session; a desktop program ends there.
    bool StaysAfterSession() const;

    TForm* MainForm() const;
    // The program's name, as no other title is set.
    std::string Title() const;

    // Runs one event handler. A failure that leaves it is shown in an error box, or given
    // to OnException when that is set, and the program goes on; no exception may cross
    // Qt's own code. A failure while showing it falls back to a line on standard error.
    void Dispatch(const std::function<void()>& handler) noexcept;
    void ShowException(const std::exception& failure);
    std::function<void(const std::exception& failure)> OnException;

    // The error box's text: a full stop added when the message does not end a sentence.
    static std::string ErrorText(std::string_view message);

    // Told of presses, choices, questions and error boxes as they happen (Watch.h), or null.
    TDesktopWatcher* Watcher = nullptr;

    // While a handler runs the event loop to wait for the person without a modal box (a walk
    // stopped between visits), no form's button takes a press, as under a modal box.
    class TWaiting
    {
    public:
        explicit TWaiting(TApplication& application) : Application(application)
        {
            ++Application.Waits;
        }
        ~TWaiting() { --Application.Waits; }
        TWaiting(const TWaiting&) = delete;
        TWaiting& operator=(const TWaiting&) = delete;

    private:
        TApplication& Application;
    };
    bool Waiting() const { return Waits > 0; }

private:
    void AddForm(std::unique_ptr<TForm> form);
    void ShowFailure(const std::exception& failure) noexcept;
    void DestroyForms() noexcept;

    struct TDesktop;
    void TakeSignal();
    int& ArgumentCount;
    char** Arguments;
    std::unique_ptr<TDesktop> Desktop;
    std::unique_ptr<TSignals> Signals; // made before the desktop, ended before it
    int EndedBy = 0;                   // the signal that ended the program, or 0
    std::vector<std::unique_ptr<TForm>> Forms;
    int Waits = 0;
};
