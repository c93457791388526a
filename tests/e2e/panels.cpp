// Stands in for a desktop's panels: a dock along the screen's top edge and one along its
// left edge, each reserving its strip (_NET_WM_STRUT_PARTIAL), so that a window manager
// leaves it out of the room it gives windows. Runs until it is ended.
// Usage: panels TOP_HEIGHT LEFT_WIDTH

#include "XAtom.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// left, right, top, bottom, then the start and end of each along its edge.
using TStrut = std::array<std::uint32_t, 12>;

void Dock(xcb_connection_t* connection, const xcb_screen_t& screen, std::int16_t x, std::int16_t y,
          std::uint16_t width, std::uint16_t height, const TStrut& strut)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t background = screen.black_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        Atom(connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        strut.size(), strut.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        Atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut.data());
    xcb_map_window(connection, window);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: panels TOP_HEIGHT LEFT_WIDTH\n");
        return 2;
    }
    const auto top = static_cast<std::uint16_t>(std::strtoul(argv[1], nullptr, 10));
    const auto left = static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 10));
    const TConnection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "panels: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::uint32_t width = screen.width_in_pixels, height = screen.height_in_pixels;
    Dock(connection.get(), screen, 0, 0, static_cast<std::uint16_t>(width), top,
         {0, 0, top, 0, 0, 0, 0, 0, 0, width - 1, 0, 0});
    Dock(connection.get(), screen, 0, static_cast<std::int16_t>(top), left,
         static_cast<std::uint16_t>(height - top),
         {left, 0, 0, 0, top, height - 1, 0, 0, 0, 0, 0, 0});
    xcb_flush(connection.get());
    while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
        xcb_wait_for_event(connection.get()), &std::free})
        ;
    return 0;
}
