// compositor_scale.cpp: a screen's scale, from its output's mode and its logical size.
#include "compositor_scale.h"

#include "wayland_platform.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <QScreen>
#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Qt's wl_output reports the output's whole scale only (2 at 150%); its
// xdg_output tells the logical size, which the mode's size is that scale of.
struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* logical = nullptr;
    int modeWidth = 0, modeHeight = 0;
    int logicalWidth = 0, logicalHeight = 0;
    QString name;

    ~Output()
    {
        if (logical)
            zxdg_output_v1_destroy(logical);
        wl_output_destroy(output);
    }

    std::optional<double> scale() const
    {
        // Turned a quarter, the logical size is the mode's turned too.
        const int logicalLongest = std::max(logicalWidth, logicalHeight);
        if (logicalLongest <= 0)
            return std::nullopt;
        return std::round(120.0 * std::max(modeWidth, modeHeight) / logicalLongest) / 120;
    }
};

struct Outputs {
    zxdg_output_manager_v1* manager = nullptr;
    bool fractionalScale = false;
    bool decorations = false;
    std::vector<std::unique_ptr<Output>> all;
};

void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        static_cast<Output*>(data)->modeWidth = width;
        static_cast<Output*>(data)->modeHeight = height;
    }
}
void outputDone(void*, wl_output*) {}
void outputScale(void*, wl_output*, int32_t) {}
void outputText(void*, wl_output*, const char*) {}
constexpr wl_output_listener outputListener{outputGeometry, outputMode, outputDone, outputScale, outputText, outputText};

void logicalPosition(void*, zxdg_output_v1*, int32_t, int32_t) {}
void logicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height)
{
    static_cast<Output*>(data)->logicalWidth = width;
    static_cast<Output*>(data)->logicalHeight = height;
}
void logicalDone(void*, zxdg_output_v1*) {}
void logicalName(void* data, zxdg_output_v1*, const char* name)
{
    static_cast<Output*>(data)->name = QString::fromUtf8(name);
}
void logicalDescription(void*, zxdg_output_v1*, const char*) {}
constexpr zxdg_output_v1_listener logicalListener{logicalPosition, logicalSize, logicalDone, logicalName,
                                                  logicalDescription};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    Outputs& outputs = *static_cast<Outputs*>(data);
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        wl_output_add_listener(output->output, &outputListener, output.get());
        outputs.all.push_back(std::move(output));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && version >= 2) {
        // From version 2 an xdg_output names its output, as Qt names the screen.
        outputs.manager = static_cast<zxdg_output_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, 2));
    } else if (std::strcmp(interface, "wp_fractional_scale_manager_v1") == 0) {
        outputs.fractionalScale = true;
    } else if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        outputs.decorations = true;
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener{global, globalRemove};

} // namespace

std::optional<CompositorScale> compositorScale(const QScreen& screen)
{
    if (!onWayland())
        return std::nullopt;
    // Asked on a connection of our own: outputs bound on Qt's would be
    // handed to Qt too, in the events of its windows' surfaces.
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    Outputs outputs;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &outputs);
    std::optional<CompositorScale> scale;
    if (wl_display_roundtrip(display) >= 0 && outputs.manager) {
        for (const auto& output : outputs.all) {
            output->logical = zxdg_output_manager_v1_get_xdg_output(outputs.manager, output->output);
            zxdg_output_v1_add_listener(output->logical, &logicalListener, output.get());
        }
        if (wl_display_roundtrip(display) >= 0) {
            const auto named = std::find_if(outputs.all.begin(), outputs.all.end(),
                                            [&](const auto& output) { return output->name == screen.name(); });
            const Output* output = named != outputs.all.end() ? named->get()
                                 : outputs.all.size() == 1  ? outputs.all.front().get()
                                                            : nullptr;
            if (const std::optional<double> outputScale = output ? output->scale() : std::nullopt)
                scale = CompositorScale{*outputScale, outputs.fractionalScale, outputs.decorations};
        }
    }
    outputs.all.clear();
    if (outputs.manager)
        zxdg_output_manager_v1_destroy(outputs.manager);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return scale;
}
