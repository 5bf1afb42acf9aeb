// The class and icon of the program's windows, given to each window before
// it maps, so that a window manager, task bar or switcher sees them from the
// window's first moment.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace screen {

// From now on every top-level window of the process is given, just before
// it maps, the class NAME (as both its instance and its class name, as the
// program's desktop entry says: StartupWMClass) and the icon ICON
// (_NET_WM_ICON's cardinals; none when empty). The icon must live as long
// as the process.
void NameWindowsBeforeMapping(const std::string& name, std::span<const std::uint32_t> icon);

}  // namespace screen
