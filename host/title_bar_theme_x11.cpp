/*
 * Asks an X11 window manager for a dark or light title bar by setting a text property on the
 * native window. Both names are first turned into atoms, each at the cost of a round trip to the
 * server. Whenever a step cannot be done, the window is left as it was.
 */
#include "host/title_bar_theme.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace zara {

namespace {

// Gives XCB_ATOM_NONE when no reply comes; the null last argument discards the error details.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    // The reply is allocated by xcb with malloc and belongs to the caller.
    std::free(reply);
    return found;
}

} // namespace

void TitleBarTheme::apply(QWidget &window, bool dark)
{
    const QWindow *native = window.windowHandle();
    // The platform handle is tested before winId() is used, because winId() would create the
    // native window.
    if (!native || !native->handle())
        return;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return; // another platform (offscreen, Wayland): its own title bar stays
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t property = atom(connection, "_GTK_THEME_VARIANT");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    const char *variant = dark ? "dark" : "light";
    // The 8 is the unit size in bits, so the length counts bytes without the terminating zero: 4
    // for "dark", 5 for "light".
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(native->winId()), property,
                        utf8, 8, quint32(std::strlen(variant)), variant);
    // Requests wait in xcb's buffer until it is flushed.
    xcb_flush(connection);
}

} // namespace zara
