// quillfire tags: the tags an SVG document keeps (named looks with a layer
// and a merge flag) and the objects they are assigned to.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/look_input.h"
#include "cli/select_arg.h"
#include "cli/svg_input.h"
#include "effects/effect_list.h"
#include "effects/raster_settings.h"
#include "effects/tag_settings.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"
#include "io/look_json.h"

namespace {

const char kTagsUsage[] =
    "Usage: quillfire tags DOC.svg list\n"
    "       quillfire tags DOC.svg add NAME (--look FILE | --raster) [--layer N] [--merge]\n"
    "       quillfire tags DOC.svg assign NAME --select ID...\n"
    "       quillfire tags DOC.svg unassign --select ID...\n"
    "       quillfire tags DOC.svg delete NAME\n"
    "Every command but list writes the document: -o OUT.svg, or --in-place.\n"
    "\n"
    "A tag is a named look (an effect list) with a layer number and a merge\n"
    "flag, kept in the document; objects are assigned one tag each, and\n"
    "render-tags renders them by it.\n"
    "\n"
    "  list                 every tag with its layer, merge flag and look (JSON)\n"
    "  add NAME             stores a new tag; letters, digits and _ are kept in\n"
    "                       the name, every other character becomes _\n"
    "    --look FILE        its look: a JSON look or an effect-list file\n"
    "    --raster           a raster tag instead: its objects' own pixels\n"
    "    --layer N          its layer; lower layers are composited first (0)\n"
    "    --merge            neighbouring objects of the tag render as one shape\n"
    "  assign NAME          gives the objects of --select the tag (paths and\n"
    "                       text take path tags, images raster tags)\n"
    "  unassign             takes the tags off the objects of --select\n"
    "  delete NAME          removes the tag from the document\n"
    "  --select ID...       the elements with these ids (or ID,ID,...; a group\n"
    "                       stands for what it holds)\n"
    "  -o OUT.svg           writes the changed document there\n"
    "  --in-place           writes it over DOC.svg\n";

// The parsed command line. When --in-place is given, output is filled with the document path after
// parsing.
struct TagsOptions {
  std::string document;
  std::string action;
  std::string name;
  std::string lookPath;
  bool raster = false;
  long layer = 0;
  bool merge = false;
  std::vector<std::string> ids;
  std::string output;
  bool inPlace = false;
};

// Runtime failures exit with 1; argument errors exit with 2 in RunTagsCommand.
int TagsFail(const std::string& message) {
  std::fprintf(stderr, "quillfire tags: error: %s\n", message.c_str());
  return 1;
}

// errno is reset so that an out-of-range strtol result is caught. *end rejects trailing text such
// as "3x", and the empty check covers "", for which strtol stops at once.
bool ParseLayer(const std::string& text, long* layer) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || v < -1000000 || v > 1000000) return false;
  *layer = v;
  return true;
}

bool ParseTagsArgs(const std::vector<std::string>& args, TagsOptions* o, std::string* error) {
  if (args.size() < 2) {
    *error = "needs a document and an action";
    return false;
  }
  o->document = args[0];
  o->action = args[1];
  std::size_t i = 2;
  // For these actions the word after the action is the tag name. A word starting with "-" counts
  // as a missing name.
  const bool named = o->action == "add" || o->action == "assign" || o->action == "delete";
  if (named) {
    if (i >= args.size() || args[i].rfind("-", 0) == 0) {
      *error = o->action + " needs a tag name";
      return false;
    }
    o->name = args[i++];
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but is the last word falls through to the final branch. For
    // example, a trailing "-o" is reported as "unexpected argument '-o'".
    const bool hasValue = i + 1 < args.size();
    if (a == "--look" && hasValue) {
      o->lookPath = args[++i];
    } else if (a == "--layer" && hasValue) {
      if (!ParseLayer(args[++i], &o->layer)) {
        *error = "--layer: '" + args[i] + "' is not a whole number within +-1000000";
        return false;
      }
    } else if (a == "--raster") {
      o->raster = true;
    } else if (a == "--merge") {
      o->merge = true;
    } else if (a == "-o" && hasValue) {
      o->output = args[++i];
    } else if (a == "--in-place") {
      o->inPlace = true;
    } else if (a == "--select") {
      // TakeSelectIds leaves i on the last id word, and the loop's ++i moves past it. A repeated
      // --select appends to the same list.
      if (!TakeSelectIds(args, &i, &o->ids, error)) return false;
    } else {
      *error = "unexpected argument '" + a + "'";
      return false;
    }
  }
  const bool writes = o->action != "list";
  // The action is checked only after the option loop, so a bad option is reported before an
  // unknown action.
  if (o->action != "list" && o->action != "add" && o->action != "assign" &&
      o->action != "unassign" && o->action != "delete") {
    *error = "unknown action '" + o->action + "'";
    return false;
  }
  // True when both are missing (empty is true, !inPlace is true) or both are given (false ==
  // false). Exactly one output choice passes.
  if (writes && o->output.empty() == !o->inPlace) {
    *error = o->action + " needs either -o OUT.svg or --in-place";
    return false;
  }
  if (!writes && (!o->output.empty() || o->inPlace)) {
    *error = "list writes nothing";
    return false;
  }
  // Same either-or test: add needs exactly one of --look FILE and --raster.
  if (o->action == "add" && o->lookPath.empty() == !o->raster) {
    *error = "add needs either --look FILE or --raster";
    return false;
  }
  // A nonzero layer counts as given here, so "--layer 0" passes on any action.
  if (o->action != "add" && (!o->lookPath.empty() || o->raster || o->merge || o->layer)) {
    *error = "--look, --raster, --layer and --merge belong to add";
    return false;
  }
  const bool selects = o->action == "assign" || o->action == "unassign";
  // assign and unassign need ids, and the other actions must have none. Both mismatches fail here.
  if (selects != !o->ids.empty()) {
    *error = selects ? o->action + " needs --select ID..." : "--select belongs to assign and unassign";
    return false;
  }
  // For --in-place the document path becomes the output. list also gets it but never writes.
  if (o->output.empty()) o->output = o->document;
  return true;
}

// A raster tag is one whose effect list starts with a kRasterEffect; a tag with no effects is not.
bool IsRasterTag(const CTagSettings& tag) {
  return tag.effects && tag.effects->GetTypeID() == kRasterEffect;
}

int ListTags() {
  for (const std::string& name : ListTagNames()) {
    CEffectSettings* list = LoadTag(name.c_str());
    if (!list) {
      std::printf("%s: unreadable\n", name.c_str());
      continue;
    }
    // LoadTag's result is read as a CTagSettings and freed through DeleteEffectList after
    // printing. An unreadable tag prints a line and the listing goes on.
    const auto* tag = static_cast<const CTagSettings*>(list);
    std::printf("%s: layer %d, merge %d%s\n", name.c_str(), tag->layer, tag->merge,
                IsRasterTag(*tag) ? ", raster tag" : "");
    std::fputs(LookToJson(tag->effects, nullptr, 0).c_str(), stdout);
    DeleteEffectList(&list);
  }
  return 0;
}

bool AddTag(const TagsOptions& o, std::string* error) {
  // The length check comes before the copy, so snprintf never truncates. A name needs room for its
  // terminator, so at most kSettingsNameSize - 1 bytes fit.
  if (o.name.size() >= kSettingsNameSize) {
    *error = "a tag name has at most " + std::to_string(kSettingsNameSize - 1) + " bytes";
    return false;
  }
  CTagSettings tag;
  std::snprintf(tag.name, sizeof tag.name, "%s", o.name.c_str());
  if (!SanitizeTagName(tag.name)) {
    *error = "a tag name cannot be empty";
    return false;
  }
  // Uniqueness is checked on the sanitized name, so two names that differ only in replaced
  // characters clash.
  if (!TagNameFree(tag.name)) {
    *error = "Tag name must be unique: '" + std::string(tag.name) + "' is stored";
    return false;
  }
  // ParseLayer bounds the value to within 1000000 either way, which fits in 32 bits.
  tag.layer = static_cast<std::int32_t>(o.layer);
  tag.merge = o.merge ? 1 : 0;
  if (o.raster) {
    // A failed nothrow allocation leaves effects null, and the check below reports it as the
    // document not taking the tag.
    tag.effects = new (std::nothrow) CRasterSettings;
  } else {
    tag.effects = ReadLookFile(o.lookPath, error);
    // When the look cannot render, the list is freed and effects becomes null, so the next line
    // returns with the message CheckLookRenders wrote.
    if (tag.effects && !CheckLookRenders(tag.effects, error)) DeleteEffectList(&tag.effects);
    if (!tag.effects) return false;
  }
  if (!tag.effects || !StoreTag(tag)) {
    *error = "the document did not take the tag";
    return false;
  }
  return true;
}

// Objects that take path tags. A compound path is tagged as a whole (its
// parts, also selected with it, have no element of their own in the file).
constexpr std::initializer_list<std::int16_t> kPathKinds = {kPathArt, kCompoundPathArt, kTextArt};

// The selected objects of the kinds, as a set the caller disposes; null for none.
HostArtSet SelectedOfKinds(std::initializer_list<std::int16_t> kinds) {
  // One ArtSpec per kind, each naming kArtSelected, so the set gathers selected objects of any
  // listed kind.
  std::vector<ArtSpec> specs;
  for (std::int16_t k : kinds) specs.push_back(ArtSpec{k, kArtSelected, kArtSelected});
  HostArtSet set = nullptr;
  if (Suites().artSet->NewArtSet(&set) != kHostNoErr) return nullptr;
  std::int32_t count = 0;
  // A suite failure and an empty match both dispose the set and return null, so callers test only
  // for null.
  if (Suites().artSet->MatchingArtSet(specs.data(), static_cast<std::int16_t>(specs.size()), set) !=
          kHostNoErr ||
      Suites().artSet->CountArtSet(set, &count) != kHostNoErr || count == 0) {
    Suites().artSet->DisposeArtSet(&set);
    return nullptr;
  }
  return set;
}

bool AssignTag(const TagsOptions& o, std::string* error) {
  CEffectSettings* list = LoadTag(o.name.c_str());
  if (!list) {
    *error = "the document has no tag named '" + o.name + "'";
    return false;
  }
  // Only the raster flag is needed, so the loaded tag is freed at once.
  const bool raster = IsRasterTag(*static_cast<CTagSettings*>(list));
  DeleteEffectList(&list);
  HostArtSet paths = SelectedOfKinds(kPathKinds);
  HostArtSet rasters = SelectedOfKinds({kRasterArt});
  bool ok = false;
  // Mixed selections fail whatever the tag is. Otherwise the tag's kind must match: a raster tag
  // with only images selected is applied to rasters, and a path tag with only paths or text is
  // applied to paths.
  if (paths && rasters) *error = "Selection must be either all path objects or all raster objects";
  else if (!paths && !rasters) *error = "No path or image objects found";
  else if (raster && paths) *error = "Cannot add raster effect to path objects";
  else if (!raster && rasters) *error = "Cannot add effect to raster objects";
  else ok = true;
  if (ok) ApplyTagToSet(raster ? rasters : paths, o.name.c_str());
  // Both sets are disposed on every path, whether the assignment went through or not.
  if (paths) Suites().artSet->DisposeArtSet(&paths);
  if (rasters) Suites().artSet->DisposeArtSet(&rasters);
  return ok;
}

void UnassignTags() {
  // With nothing matching, this returns quietly, so unassign still succeeds and the document is
  // written unchanged.
  HostArtSet set = SelectedOfKinds({kPathArt, kCompoundPathArt, kTextArt, kRasterArt});
  if (!set) return;
  std::int32_t count = 0;
  // If counting fails, count stays 0 and no object is touched. An object whose index lookup fails
  // is skipped.
  Suites().artSet->CountArtSet(set, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr) ClearObjectTags(art);
  }
  Suites().artSet->DisposeArtSet(&set);
}

bool ChangeTags(const TagsOptions& o, std::string* error) {
  if (o.action == "add") return AddTag(o, error);
  if (o.action == "assign") return AssignTag(o, error);
  if (o.action == "unassign") {
    UnassignTags();
    return true;
  }
  // Only delete reaches this point, since parsing admits no other action and list returns earlier.
  // TagNameFree being true means no tag has the name.
  if (TagNameFree(o.name.c_str())) {
    *error = "the document has no tag named '" + o.name + "'";
    return false;
  }
  DeleteTagEntry(o.name.c_str());
  return true;
}

}  // namespace

int RunTagsCommand(const std::vector<std::string>& args) {
  // Help is recognized only as the first word, before any parsing.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kTagsUsage, stdout);
    return 0;
  }
  TagsOptions o;
  std::string error;
  // Arguments are checked before the document is opened, so a bad command line never reads the
  // file.
  if (!ParseTagsArgs(args, &o, &error)) {
    std::fprintf(stderr, "quillfire tags: %s (try 'quillfire tags --help')\n", error.c_str());
    return 2;
  }
  HostApplication app;
  // Opening also selects the --select ids, and that selection is how assign and unassign find
  // their objects.
  if (!OpenSvgSelection(app, o.document, o.ids, &error)) return TagsFail(error);
  SuiteScope scope(app.Basic());
  if (scope.Error() != kHostNoErr) return TagsFail("the host application's services are missing");
  // list returns before the write, so the document file is never rewritten for it.
  if (o.action == "list") return ListTags();
  if (!ChangeTags(o, &error)) return TagsFail(error);
  if (!WriteSvgFile(app.Document(), o.output.c_str(), &error)) return TagsFail(error);
  return 0;
}
