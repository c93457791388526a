// Asks an X window to close as a window manager's close button does (WM_DELETE_WINDOW),
// which xdotool cannot without a window manager. Usage: close_window WINDOW_ID

#include "XAtom.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW_ID\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection.get(), "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection.get(), "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has taken the request before the connection goes: an
    // Xvfb under load has been seen to drop the last request of a client that hung up at
    // once after sending it.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message));
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection.get(), sent), &std::free);
    if (error) {
        std::fprintf(stderr, "close_window: X error %d for window 0x%x\n", error->error_code,
                     window);
        return 1;
    }
    return 0;
}
