/*
 * Allocates a tag without throwing and names it; a raster tag gets raster settings, a path tag
 * goes through the Tag dialog, and any failure deletes it.
 */
#include "ui/new_tag.h"

#include <new>

#include "effects/raster_settings.h"
#include "effects/tag_settings.h"
#include "host/tag_store.h"
#include "ui/tag_dialog.h"

CTagSettings* MakeNewTag(HostPluginRef plugin, bool raster) {
  auto* tag = new (std::nothrow) CTagSettings;
  if (!tag) return nullptr;
  MakeUniqueDefaultName(tag, raster ? 1 : 0);
  if (raster) {
    tag->effects = new (std::nothrow) CRasterSettings;
    if (tag->effects) return tag;
  } else if (EditTag(plugin, tag)) {
    return tag;
  }
  delete tag;
  return nullptr;
}
