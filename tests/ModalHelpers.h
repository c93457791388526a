#pragma once

// Answering the modal boxes a button opens, the way a person at the window would. A press
// runs the box's own event loop before it returns, so the answers come from a timer that
// keeps looking for the active modal widget while that loop runs.

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QtPrinting.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Closes a box the way its Cancel or Escape would; a message box may refuse a plain close.
inline void Dismiss(QWidget& modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
}

// What a message box showed when it was answered.
struct TBoxSeen
{
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString DefaultButton;
};

inline TBoxSeen Look(const QMessageBox& box)
{
    TBoxSeen seen{box.windowTitle(), box.text(), box.icon(), {}, {}};
    for (const QAbstractButton* button : box.buttons())
        seen.Buttons << button->text();
    if (const QPushButton* byDefault = box.defaultButton())
        seen.DefaultButton = byDefault->text();
    return seen;
}

// Answers the modal boxes that open, in turn, one answer each. A box with no answer left
// is cancelled and counted, so a test fails where it would otherwise hang.
class TModalAnswers
{
public:
    using TAnswer = std::function<void(QWidget& modal)>;

    explicit TModalAnswers(std::vector<TAnswer> answers = {})
        : Pending(answers.begin(), answers.end())
    {
        QObject::connect(&Poll, &QTimer::timeout, [this] { AnswerActiveModal(); });
        Poll.start(5);
    }
    TModalAnswers(const TModalAnswers&) = delete;
    TModalAnswers& operator=(const TModalAnswers&) = delete;

    std::size_t Unused() const { return Pending.size(); }
    // The window titles of boxes that opened when no answer was left.
    const std::vector<QString>& Unexpected() const { return Surprises; }

private:
    void AnswerActiveModal()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (Pending.empty()) {
            Surprises.push_back(modal->windowTitle());
            Dismiss(*modal);
            return;
        }
        const TAnswer answer = std::move(Pending.front());
        Pending.pop_front();
        answer(*modal);
    }

    std::deque<TAnswer> Pending;
    std::vector<QString> Surprises;
    QTimer Poll;
};

// Answers for the colour dialog: a colour to confirm, or nothing to cancel. `shown`
// receives the colour the dialog opened on.
inline TModalAnswers::TAnswer AnswerColour(std::optional<QColor> chosen, QColor* shown)
{
    return [chosen, shown](QWidget& modal) {
        auto* dialog = qobject_cast<QColorDialog*>(&modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected the colour dialog, got "
                          << modal.windowTitle().toStdString();
            Dismiss(modal);
            return;
        }
        if (shown != nullptr)
            *shown = dialog->currentColor();
        if (!chosen) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(*chosen);
        dialog->accept();
    };
}

inline TModalAnswers::TAnswer ConfirmColour(QColor colour, QColor* shown = nullptr)
{
    return AnswerColour(colour, shown);
}

inline TModalAnswers::TAnswer CancelColour(QColor* shown = nullptr)
{
    return AnswerColour(std::nullopt, shown);
}

// Answers for a message box: a click on the button with this caption, or a key pressed
// where the box has its keyboard focus. `seen` receives what the box showed.

inline QMessageBox* AsMessageBox(QWidget& modal)
{
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box == nullptr) {
        ADD_FAILURE() << "expected a message box, got " << modal.windowTitle().toStdString();
        Dismiss(modal);
    }
    return box;
}

inline TModalAnswers::TAnswer ClickBoxButton(QString caption, TBoxSeen* seen = nullptr)
{
    return [caption = std::move(caption), seen](QWidget& modal) {
        QMessageBox* box = AsMessageBox(modal);
        if (box == nullptr)
            return;
        if (seen != nullptr)
            *seen = Look(*box);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the box has no button " << caption.toStdString();
        Dismiss(*box);
    };
}

inline TModalAnswers::TAnswer PressKeyInBox(Qt::Key key, TBoxSeen* seen = nullptr)
{
    return [key, seen](QWidget& modal) {
        QMessageBox* box = AsMessageBox(modal);
        if (box == nullptr)
            return;
        if (seen != nullptr)
            *seen = Look(*box);
        QWidget* const focused = box->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : box, key);
    };
}
