// Fuzz target: the plug-in's resource file is read from any bytes. Reading
// must stay within its bounds, and what it accepts must hold them: counts,
// rectangles, ranges and icon pixels as the dialog manager relies on.
#include <cstdint>
#include <string>
#include <string_view>

#include "hostapp/dialogs/dialog_resource.h"

namespace {

bool RectWithinBounds(const HostRect& r) {
  return 0 <= r.left && r.left < r.right && r.right <= 4096 && 0 <= r.top && r.top < r.bottom &&
         r.bottom <= 4096;
}

bool ResourcesWithinBounds(const PluginResources& r) {
  if (r.dialogs.size() > 256 || r.strings.size() > 4096 || r.icons.size() > 256) return false;
  for (const DialogResource& dialog : r.dialogs) {
    if (dialog.items.size() > 256 || dialog.width < 1 || dialog.width > 4096 || dialog.height < 1 ||
        dialog.height > 4096 || r.FindDialog(dialog.id) != &dialog) {
      return false;
    }
    for (const DialogItemResource& item : dialog.items) {
      if (!RectWithinBounds(item.rect) || item.minimum > item.maximum || item.label.size() > 1024 ||
          item.kind == DialogItemKind::kHierarchyList) {
        return false;
      }
    }
  }
  for (const IconResource& icon : r.icons) {
    if (icon.width < 1 || icon.width > 256 || icon.height < 1 || icon.height > 256 ||
        icon.pixels.size() != std::size_t(icon.width) * std::size_t(icon.height) * 4 ||
        r.FindIcon(icon.id) != &icon) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PluginResources resources;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ReadPluginResources(text, &resources, &error)) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();  // one line, always
    return 0;
  }
  if (!ResourcesWithinBounds(resources)) __builtin_trap();
  return 0;
}
