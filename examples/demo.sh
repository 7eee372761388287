#!/usr/bin/env bash
# Shows what the engine computes so far. Usage: demo.sh BUILD_DIR OUT_DIR
# (`make demo` passes build/release and out/demo). Each section runs one
# example program and leaves its files in OUT_DIR.
set -euo pipefail
build=${1:?usage: demo.sh BUILD_DIR OUT_DIR}
out=${2:?usage: demo.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"

# ------------------------------------------------------------- gallery ---
# Every example shape through every effect that renders so far (a few
# settings each) and through the example looks, with the quillfire command.
# Writes $out/index.html, which shows each picture with the exact command
# that made it.
here=$(dirname "${BASH_SOURCE[0]}")
quillfire="$build/quillfire"

# Settings shown for each effect; an effect without an entry renders with
# its defaults. Offset makes no picture of its own: it shows in the looks.
# Words are ramp=POSITION:COLOR,... (passed as --ramp), --option=VALUE
# (passed as they are), or FIELD=VALUE (passed as --set).
# Extrude: two views (the dialog's default, and the vanishing point up and
# to the left with the light from there) at two depths, with and without edges.
extrude_variants=""
for view in "" "--vanishing-point=-1.5,-0.6 lightDirection=-1,1"; do
  for depth in 30 90; do
    for edges in 1 0; do
      extrude_variants+="${extrude_variants:+|}${view:+$view }extrudeDepth=$depth drawEdges=$edges"
    done
  done
done
declare -A variants=(
  [extrude]="$extrude_variants"
  [blur]="width=6|width=18|width=18 blendAlpha=0 objectColor=#1d4e89 fadeColor=#bfe3ff"
  [shadow]="width=6 softness=0.3"
  [outline]="placement=0 width=4|placement=1 width=4|placement=2 width=8 color=#205020"
  [offset]=""
  [marble]="ramp=0:#1b1b1b,0.5:#d8d2c4,1:#1b1b1b|ramp=0:#0b3d2e,0.35:#3fa37a,0.5:#e8f5ee,0.65:#3fa37a,1:#0b3d2e turbulence=1 speed=0.3|ramp=0:#000000,0.5:#ff0000,1:#000000 angle=0"
  [noise]="amount=0.5|amount=1 color=#3060c0"
  [contour-gradient]="ramp=0:#1d4e89,1:#bfe3ff|ramp=0:#000000,0.5:#ff6a00,1:#fff3b0"
  [lens-flare]="|referenceSize=48|angle=0.4 referenceSize=32"
)

html_escape() {
  local s=${1//&/&amp;}
  s=${s//</&lt;}
  s=${s//>/&gt;}
  printf '%s' "${s//\"/&quot;}"
}

gallery_items=()
failures=0

# render NAME ARGS...: runs quillfire render ARGS -o $out/NAME.png and files
# the picture and the command under the current section.
render() {
  local name=$1
  shift
  local cmd=("$quillfire" render "$@" -o "$out/$name.png" --seed 7)
  if "${cmd[@]}"; then
    gallery_items+=("$section"$'\t'"$name.png"$'\t'"${cmd[*]}")
  else
    echo "   failed: ${cmd[*]}" >&2
    failures=$((failures + 1))
  fi
}

shapes=("$here"/shapes/*.shapes)
echo "== Gallery: ${#shapes[@]} shapes through the effects and looks into $out"
for look in "$here"/looks/*.look; do
  section="Look: $(basename "$look" .look)"
  echo "   $section"
  for shape in "${shapes[@]}"; do
    render "look_$(basename "$look" .look)_$(basename "$shape" .shapes)" --look "$look" "$shape"
  done
done
for effect in $("$quillfire" effects); do
  [[ -v variants[$effect] && -z ${variants[$effect]} ]] && continue
  IFS='|' read -r -a settings <<< "${variants[$effect]:-}"
  [[ ${#settings[@]} -eq 0 ]] && settings=("")
  for setting in "${settings[@]}"; do
    section="Effect: $effect${setting:+ ($setting)}"
    echo "   $section"
    sets=()
    for s in $setting; do
      if [[ $s == ramp=* ]]; then sets+=(--ramp "${s#ramp=}");
      elif [[ $s == --* ]]; then sets+=("$s");
      else sets+=(--set "$s"); fi
    done
    tag=$(printf '%s' "$setting" | tr -c 'A-Za-z0-9=.\n' '_' | tr '=' '-')
    for shape in "${shapes[@]}"; do
      render "${effect}${tag:+_$tag}_$(basename "$shape" .shapes)" --effect "$effect" \
        "${sets[@]}" "$shape"
    done
  done
done
for preset in "$here"/looks/*.preset; do
  section="Composite preset: $(basename "$preset" .preset) (the look with its own background)"
  echo "   $section"
  for shape in "${shapes[@]}"; do
    render "preset_$(basename "$preset" .preset)_$(basename "$shape" .shapes)" \
      --composite "$preset" "$shape"
  done
done
# Lens flares over a rendered background: a flared look over the sky, and a
# flare drawn into the rendered background itself (flare_sky.look: stars and
# a primary flare with a string of halos of every kind) under the chrome look.
flare_scenes=("lens_flare.look|sky.look|30,20" "chrome.look|flare_sky.look|40,30")
for scene in "${flare_scenes[@]}"; do
  IFS='|' read -r look bg margin <<< "$scene"
  section="Lens flare over a rendered background: $look over rendered:$bg, boundary $margin"
  echo "   $section"
  for shape in "${shapes[@]}"; do
    render "flare_scene_${look%.look}_${bg%.look}_$(basename "$shape" .shapes)" \
      --look "$here/looks/$look" --background "rendered:$here/looks/$bg" --boundary "$margin" \
      "$shape"
  done
done
# The three kinds of background, each with a margin, under one look.
backgrounds=("#203040" transparent "rendered:$here/looks/sky.look")
for bg in "${backgrounds[@]}"; do
  section="Background: ${bg/#rendered:*/rendered (sky.look)} with boundary 20,10"
  echo "   $section"
  tag=$(printf '%s' "${bg/#rendered:*/rendered}" | tr -c 'A-Za-z0-9\n' '_')
  for shape in "${shapes[@]}"; do
    render "background_${tag}_$(basename "$shape" .shapes)" --look "$here/looks/neon.look" \
      --background "$bg" --boundary 20,10 "$shape"
  done
done

# Looks applied to the example SVG documents in place: the document before
# and after, shown as the documents themselves (the browser draws the SVG).
# apply_pair NAME DOCUMENT ARGS...: copies the document to before_NAME.svg
# and after_NAME.svg and runs quillfire apply ARGS on the after copy in place.
apply_pair() {
  local name=$1 document=$2
  shift 2
  cp "$document" "$out/before_$name.svg"
  cp "$document" "$out/after_$name.svg"
  local cmd=("$quillfire" apply "$out/after_$name.svg" -o "$out/after_$name.svg" "$@" --seed 7)
  if "${cmd[@]}"; then
    gallery_items+=("$section"$'\t'"before_$name.svg"$'\t'"the document as drawn: $(basename "$document")")
    gallery_items+=("$section"$'\t'"after_$name.svg"$'\t'"${cmd[*]}")
  else
    echo "   failed: ${cmd[*]}" >&2
    failures=$((failures + 1))
  fi
}
section="SVG documents: before and after quillfire apply"
echo "   $section"
apply_pair logo "$here/svg/logo.svg" --select ring,letter,star --look "$here/looks/soft_shadow.look" \
  --background '#f4f1ea'
apply_pair headline "$here/svg/headline.svg" --select title --look "$here/looks/neon.look" \
  --background '#10151c'
apply_pair nested_transforms "$here/svg/nested_transforms.svg" --select tilted --effect bevel
apply_pair styled_export "$here/svg/styled_export.svg" --select sun --effect blur --set width=12 \
  --set objectColor=#f4a259 --set fadeColor=#f2e8cf --background '#f2e8cf'
apply_pair offset "$here/svg/logo.svg" --select letter --effect offset --set distance=6

# A document tagged with the tags command (a plate on layer 1, two circles
# whose merging tag renders them as one shape and an image with a raster
# tag on layer 2, a star on layer 3), then rendered by tag: the document
# before (its tags are invisible) and after, with the commands.
section="Render by tag: a tagged document before and after quillfire render-tags"
echo "   $section"
tagged="$out/before_tagged.svg"
cp "$here/svg/badge.svg" "$tagged"
tag_commands=(
  "add plate --look $here/looks/sky.look --layer 1"
  "add bubble --look $here/looks/sticker.look --layer 2 --merge"
  "add spark --look $here/looks/chrome.look --layer 3"
  "add photo --raster --layer 2"
  "assign plate --select plate"
  "assign bubble --select left right"
  "assign spark --select spark"
  "assign photo --select photo"
)
tagging="tagged with:"
tagged_ok=1
for words in "${tag_commands[@]}"; do
  # shellcheck disable=SC2086 # the words of one tags command
  cmd=("$quillfire" tags "$tagged" $words --in-place)
  tagging+=" ${cmd[*]};"
  if ! "${cmd[@]}"; then
    echo "   failed: ${cmd[*]}" >&2
    failures=$((failures + 1))
    tagged_ok=0
  fi
done
cmd=("$quillfire" render-tags "$tagged" -o "$out/after_tagged.svg" --seed 7)
if [ "$tagged_ok" = 1 ] && "${cmd[@]}"; then
  gallery_items+=("$section"$'\t'"before_tagged.svg"$'\t'"$(basename "$here/svg/badge.svg") $tagging")
  gallery_items+=("$section"$'\t'"after_tagged.svg"$'\t'"${cmd[*]}")
else
  echo "   failed: ${cmd[*]}" >&2
  failures=$((failures + 1))
fi

{
  echo '<!doctype html><html><head><meta charset="utf-8"><title>Quillfire demo</title>'
  echo '<style>body{font-family:sans-serif;margin:2em;background:#f4f4f4}'
  echo 'figure{display:inline-block;vertical-align:top;margin:0 1em 1.5em 0;width:260px}'
  echo 'img{max-width:260px;max-height:260px;background:#fff;border:1px solid #ccc}'
  echo 'figcaption code{font-size:11px;word-break:break-all}</style></head><body>'
  echo '<h1>Quillfire demo gallery</h1>'
  echo "<p>Made by <code>examples/demo.sh</code>. Under each picture is the command that rendered it.</p>"
  current=""
  for item in "${gallery_items[@]}"; do
    IFS=$'\t' read -r item_section file cmd <<< "$item"
    if [[ $item_section != "$current" ]]; then
      echo "<h2>$(html_escape "$item_section")</h2>"
      current=$item_section
    fi
    echo "<figure><img src=\"$(html_escape "$file")\" alt=\"$(html_escape "$file")\">"
    echo "<figcaption><code>$(html_escape "$cmd")</code></figcaption></figure>"
  done
  echo '</body></html>'
} > "$out/index.html"
echo "   ${#gallery_items[@]} pictures, $failures failed; open $out/index.html"


echo "== Raster core: glyph fills and shaded contour ladders"
"$build/examples/raster_pictures" "$here/shapes" "$out"

echo "== 3D view: projected bounds of an extruded rectangle"
"$build/examples/view_bounds" "$out"

echo
echo "Files in $out:"
ls -1 "$out"
