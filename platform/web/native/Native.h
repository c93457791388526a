#pragma once

// The web backend's own types behind the platform's classes. The page's elements live in
// the browser; the program holds each by its number there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture in memory: rows of pixels top to bottom, each 0xAABBGGRR, the byte order of the
// browser's canvas.
struct TRaster
{
    TRaster(int width, int height, std::uint32_t fill);
    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
};

// An element of the page: a form's window, a control or the Walk panel.
struct TNativeWindow
{
    explicit TNativeWindow(int element);
    virtual ~TNativeWindow();
    TNativeWindow(const TNativeWindow&) = delete;
    TNativeWindow& operator=(const TNativeWindow&) = delete;
    const int Element;
    // What the page was told, as its elements are not read back.
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;
    std::string Description;
    bool Shown = false;
    // What a click on it does, if anything.
    std::function<void()> OnClick;
};

using TNativeButton = TNativeWindow;
struct TNativeColorDialog;
struct TNativeEventLoop; // a pause's wait for the person
struct TNativePainter;
using TNativeString = std::string;
