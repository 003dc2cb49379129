#include "wayland_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>

#if defined(FORMS_ASKS_COMPOSITOR_FOR_FRAMES)
#include <wayland-client.h>
#endif

namespace {

bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

#if defined(FORMS_ASKS_COMPOSITOR_FOR_FRAMES)
// Asked on a connection of its own, so Qt's is left as Qt keeps it.
bool CompositorOffersFrames()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    static const wl_registry_listener listener = {
        [](void* offered, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(offered) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}
#endif

} // namespace

void LeaveWindowFramesToCompositor()
{
#if defined(FORMS_ASKS_COMPOSITOR_FOR_FRAMES)
    // Qt reads it once, when it makes the first window's frame.
    const char* const knob = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    if (OnWayland() && qEnvironmentVariableIsEmpty(knob) && CompositorOffersFrames())
        qputenv(knob, "1");
#endif
}

int EndRun(int code)
{
    if (!OnWayland())
        return code;
    std::fflush(nullptr);
    std::_Exit(code);
}
