/*
 * Turns calls on numbered elements into changes of the page, and the person's clicks back into C++
 * objects. The functions in namespace Page pass numbers, and text with its length, to the
 * JavaScript above them, which finds the element in Module.page.elements or leaves the work to
 * Module.page. Bind gives the page the address of an element's holder, and NextClick suspends the
 * program until the page returns such an address.
 */
#include "Page.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, MakeElement, (int kind, int parent), { return Module.page.make(kind, parent); });
// The slot is set to null, not cut out, so the other elements keep their numbers; removing one
// twice does nothing.
EM_JS(void, RemoveElement, (int element), {
    const e = Module.page.elements[element];
    if (e) e.remove();
    Module.page.elements[element] = null;
});
// A window is sized by its client area. A canvas needs its own width and height too, as the style
// alone would only stretch its pixels; setting them also clears it.
EM_JS(void, PlaceElement, (int element, int left, int top, int width, int height), {
    const e = Module.page.elements[element].querySelector(".client") || Module.page.elements[element];
    Object.assign(e.style, {left: left + "px", top: top + "px", width: width + "px", height: height + "px"});
    if (e.tagName === "CANVAS") { e.width = width; e.height = height; }
});
// A window's text goes to its caption element, since textContent on the whole would delete the
// controls inside. The length is needed because a string_view need not end in a null.
EM_JS(void, SetElementText, (int element, const char* text, int length), {
    const e = Module.page.elements[element];
    const words = UTF8ToString(text, length);
    const caption = e.querySelector(".caption");
    if (caption) { caption.textContent = words; e.setAttribute("aria-label", words); }
    else e.textContent = words;
});
EM_JS(void, SetElementLabel, (int element, const char* text, int length), {
    Module.page.elements[element].setAttribute("aria-label", UTF8ToString(text, length));
});
EM_JS(void, SetElementDescription, (int element, const char* text, int length), {
    const e = Module.page.elements[element];
    const words = UTF8ToString(text, length);
    e.setAttribute("aria-description", words);
    e.title = words;
    e.textContent = words; // a canvas's fallback content, read where aria-description is not
});
EM_JS(void, SetElementTabOrder, (int element, int order), {
    Module.page.elements[element].dataset.tabOrder = order;
});
EM_JS(void, FocusElement, (int element), { Module.page.elements[element].focus(); });
// appendChild moves a child already there to the end, so appending in sorted order reorders them.
// The minus compares the values as numbers: 10 comes after 9, where as text it would come before.
EM_JS(void, ShowElement, (int element), {
    const e = Module.page.elements[element];
    // The page's order of the controls is their tab order, as the desktop's is.
    const client = e.querySelector(".client");
    if (client)
        [...client.children].filter(c => c.dataset.tabOrder !== undefined)
            .sort((a, b) => a.dataset.tabOrder - b.dataset.tabOrder)
            .forEach(c => client.appendChild(c));
    e.hidden = false;
});
EM_JS(void, HideElement, (int element), { Module.page.elements[element].hidden = true; });
EM_JS(void, AnnounceWords, (const char* text, int length), {
    const region = document.getElementById("announce");
    region.textContent = UTF8ToString(text, length);
});
// The page is given a bare address, so the holder must stay in place until its element is removed;
// TNativeWindow removes it in its destructor.
EM_JS(void, BindElement, (int element, TNativeWindow* holder), { Module.page.bind(element, holder); });
EM_ASYNC_JS(TNativeWindow*, AwaitClick, (), { return await Module.page.next(); });
// clang-format on

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

namespace Page {

// The page gets the kind as its position in TKind, from 0 for Window to 3 for WalkPanel, so
// reordering the enum would change what it is asked for.
int Make(TKind kind, int parent)
{
    return MakeElement(static_cast<int>(kind), parent);
}

void Remove(int element)
{
    RemoveElement(element);
}

void Place(int element, int left, int top, int width, int height)
{
    PlaceElement(element, left, top, width, height);
}

void SetText(int element, std::string_view text)
{
    SetElementText(element, text.data(), Length(text));
}

void SetLabel(int element, std::string_view name)
{
    SetElementLabel(element, name.data(), Length(name));
}

void SetDescription(int element, std::string_view description)
{
    SetElementDescription(element, description.data(), Length(description));
}

void SetTabOrder(int element, int order)
{
    SetElementTabOrder(element, order);
}

void Focus(int element)
{
    FocusElement(element);
}

void Show(int element)
{
    ShowElement(element);
}

void Hide(int element)
{
    HideElement(element);
}

void Announce(std::string_view words)
{
    AnnounceWords(words.data(), Length(words));
}

void Bind(int element, TNativeWindow& holder)
{
    BindElement(element, &holder);
}

TNativeWindow& NextClick()
{
    return *AwaitClick();
}

} // namespace Page
