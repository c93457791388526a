#pragma once

// What the web backend asks of its page (page/gableton.js): elements made, placed and
// worded, and the person's next action awaited while the program's stack is kept.

#include "Native.h"

#include <string>
#include <string_view>

namespace Page {

enum class TKind
{
    Window,
    Button,
    Picture,
    WalkPanel
};

int Make(TKind kind, int parent);
void Remove(int element);
void Place(int element, int left, int top, int width, int height);
void SetText(int element, std::string_view text);
void SetLabel(int element, std::string_view name);
void SetDescription(int element, std::string_view description);
void SetTabOrder(int element, int order);
void Focus(int element);
void Show(int element);
void Hide(int element);

// A live region's words, for a screen reader.
void Announce(std::string_view words);

// The element the person clicked next; while none is, the program waits and the page shows
// what it has drawn. Each element is bound to what holds it, for its clicks.
void Bind(int element, TNativeWindow& holder);
TNativeWindow& NextClick();

} // namespace Page
