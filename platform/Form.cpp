#include "Form.h"

#include <algorithm>

// What a form does the same on every backend: the list of its controls.

void TForm::Insert(TControl& control)
{
    // Only the pointer is kept, so a control must be removed before it dies: Show and
    // ArrangeTabOrder follow these pointers.
    Controls.push_back(&control);
}

void TForm::Remove(TControl& control)
{
    std::erase(Controls, &control);
}
