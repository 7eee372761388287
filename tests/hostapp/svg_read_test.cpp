/*
 * Reads SVG text into a host document through Open and checks the art that results: shape kinds
 * and anchor counts, coordinates flipped into the y-up document space, the choice made inside a
 * switch, viewBox fitting, the style cascade, visibility, text and embedded PNG rasters. Each case
 * builds a fresh HostApplication, reads one wrapped snippet, walks the art in AllArt order and
 * measures anchor bounds with GrowBounds. GrowBounds looks only at anchor points, so the expected
 * bounds of circles and ellipses are their extremes, where their four anchors lie.
 */
#include <cmath>

#include "hostapp/raster_pixels.h"
#include "svg_test_util.h"

namespace {

// Wraps a body in an SVG root in the SVG namespace. The default 100 by 100 size is what makes
// document y equal 100 minus SVG y in the cases below. Callers pass other root attributes to set a
// viewBox or an extra namespace.
std::string Svg(const std::string& body, const std::string& rootAttributes = "width=\"100\" height=\"100\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">" + body + "</svg>";
}

}  // namespace

TEST(SvgRead, ShapesBecomePathsInDocumentSpace) {
  // Document space is y-up with the viewport's bottom at 0: SVG y maps to 100 - y.
  struct Case {
    const char* body;
    std::int16_t kind;
    int parts;    // paths in a compound path
    int anchors;  // of the (first) path
    bool closed;
    // Expected anchor bounds in document space, in ArtBounds order xMin, xMax, yMin, yMax; for the
    // first rect, SVG y 20 to 60 becomes 100 - 60 = 40 to 100 - 20 = 80.
    ArtBounds bounds;
  } cases[] = {
      {"<rect x='10' y='20' width='30' height='40'/>", kPathArt, 0, 4, true, {10, 40, 40, 80}},
      {"<rect x='10' y='20' width='30' height='40' rx='5'/>", kPathArt, 0, 8, true, {10, 40, 40, 80}},
      {"<circle cx='50' cy='50' r='10'/>", kPathArt, 0, 4, true, {40, 60, 40, 60}},
      {"<ellipse cx='50' cy='50' rx='20' ry='10'/>", kPathArt, 0, 4, true, {30, 70, 40, 60}},
      {"<line x1='0' y1='0' x2='10' y2='10'/>", kPathArt, 0, 2, false, {0, 10, 90, 100}},
      // SVG fills an open subpath as if closed, so the host closes it; one
      // that is only stroked stays open unless it ends where it starts, and
      // a line is never filled.
      {"<polyline points='0,0 10,0 10,10'/>", kPathArt, 0, 3, true, {0, 10, 90, 100}},
      {"<polyline points='0,0 10,0 10,10' fill='none' stroke='red'/>", kPathArt, 0, 3, false, {0, 10, 90, 100}},
      {"<path d='M0 0 L10 0 L10 10'/>", kPathArt, 0, 3, true, {0, 10, 90, 100}},
      {"<path d='M0 0 L10 0 L10 10' style='fill:none;stroke:red'/>", kPathArt, 0, 3, false, {0, 10, 90, 100}},
      {"<path d='M0 0 L10 0 L10 10 L0 0' fill='none' stroke='red'/>", kPathArt, 0, 4, true, {0, 10, 90, 100}},
      {"<path d='M0 0 L10 0 L10 10 L0.00001 0' fill='none'/>", kPathArt, 0, 4, true, {0, 10, 90, 100}},
      {"<line x1='0' y1='0' x2='10' y2='10' fill='red'/>", kPathArt, 0, 2, false, {0, 10, 90, 100}},
      {"<polygon points='0 0 10 0 10 10 7'/>", kPathArt, 0, 3, true, {0, 10, 90, 100}},
      {"<path d='M0 0h50v50h-50z M10 10h10v10h-10z'/>", kCompoundPathArt, 2, 4, true, {0, 50, 50, 100}},
      {"<rect width='10' height='10' x='50%' y='10%'/>", kPathArt, 0, 4, true, {50, 60, 80, 90}},
      {"<g transform='translate(5 0) scale(2)'><rect width='10' height='10'/></g>", kPathArt, 0, 4, true,
       {5, 25, 80, 100}},
  };
  // Each case gets its own HostApplication, so no document from an earlier case adds art to this
  // one. Worked cases: the polygon's odd trailing 7 is dropped, leaving 3 anchors; x='50%' and
  // y='10%' of a 100 viewport give SVG 50 and 10, so y 10 to 20 becomes 80 to 90; translate(5 0)
  // scale(2) maps the 10 by 10 rect to x 5 to 25 and SVG y 0 to 20, which becomes 80 to 100.
  for (const Case& c : cases) {
    HostApplication app;
    HostDocument* doc = Open(app, Svg(c.body));
    HostArtObject* shape = nullptr;
    // Takes the first path or compound path in AllArt order. A compound path is measured as a
    // whole for bounds, but its anchor count and closing are checked on its first child only.
    for (HostArtObject* a : AllArt(doc))
      if (a->kind == kPathArt || a->kind == kCompoundPathArt) {
        shape = a;
        break;
      }
    ASSERT_NE(shape, nullptr) << c.body;
    EXPECT_EQ(shape->kind, c.kind) << c.body;
    const HostArtObject* path = shape;
    if (c.kind == kCompoundPathArt) {
      int parts = 0;
      // Counts subpaths by walking the sibling list from firstChild; the compound case has an
      // outer and an inner square, so 2.
      for (const HostArtObject* p = shape->firstChild; p; p = p->next) ++parts;
      EXPECT_EQ(parts, c.parts) << c.body;
      path = shape->firstChild;
    }
    EXPECT_EQ(int(path->segments.size()), c.anchors) << c.body;
    EXPECT_EQ(path->closed, c.closed) << c.body;
    ArtBounds b;
    // GrowBounds starts from the inverted ArtBounds defaults and recurses into children, so a
    // compound path's bounds cover every subpath.
    GrowBounds(b, shape);
    EXPECT_NEAR(b.xMin, c.bounds.xMin, 1e-3) << c.body;
    EXPECT_NEAR(b.xMax, c.bounds.xMax, 1e-3) << c.body;
    EXPECT_NEAR(b.yMin, c.bounds.yMin, 1e-3) << c.body;
    EXPECT_NEAR(b.yMax, c.bounds.yMax, 1e-3) << c.body;
  }
}

// Illustrator wraps its art in a switch whose first child is a foreign
// object for its own extension: a renderer draws the first child it may
// pick, and so does the host, and only that one.
TEST(SvgRead, ASwitchGivesTheFirstChildARendererPicks) {
  struct Case {
    const char* children;
    float xMin;  // of the one square read; -1 for none
  } cases[] = {
      {"<foreignObject requiredExtensions='http://ns.adobe.com/AdobeIllustrator/10.0/'/>"
       "<g><rect x='10' width='5' height='5'/></g><rect x='20' width='5' height='5'/>", 10},
      {"<rect x='10' width='5' height='5' requiredExtensions='urn:x'/><rect x='20' width='5' height='5'/>", 20},
      {"<rect x='10' width='5' height='5' systemLanguage='fr, de'/>"
       "<rect x='20' width='5' height='5' systemLanguage='de, en-GB'/><rect x='30' width='5' height='5'/>", 20},
      {"<foreignObject/>", -1},
  };
  // Traced cases: the foreignObject with an unsupported requiredExtensions is passed over, so the
  // group's rect at x 10 is read and the later rect at 20 is not; an unknown extension 'urn:x'
  // skips its rect; a systemLanguage of 'fr, de' is passed over while the list holding 'en-GB' is
  // taken, giving 20; a lone foreignObject gives nothing.
  for (const Case& c : cases) {
    HostApplication app;
    HostDocument* doc = Open(app, Svg(std::string("<switch>") + c.children + "</switch>"));
    std::vector<HostArtObject*> paths;
    for (HostArtObject* a : AllArt(doc))
      if (a->kind == kPathArt) paths.push_back(a);
    // Exactly one path is expected when a child qualifies and none otherwise, so a reader that
    // drew every child fails here.
    ASSERT_EQ(paths.size(), c.xMin < 0 ? 0u : 1u) << c.children;
    if (paths.empty()) continue;
    ArtBounds b;
    GrowBounds(b, paths[0]);
    EXPECT_FLOAT_EQ(b.xMin, c.xMin) << c.children;
  }
}

TEST(SvgRead, ViewBoxAndNothingForEmptyShapes) {
  HostApplication app;
  // The 100 by 100 viewBox in a 200 by 100 viewport scales by min(200/100, 100/100) = 1 and
  // centres the spare 100 units of width, which shifts x by 50.
  HostDocument* doc = Open(app, Svg("<rect width='10' height='10'/><rect width='0' height='5'/><circle r='-1'/>"
                                    "<defs><rect width='5' height='5'/></defs>",
                                    "width='200' height='100' viewBox='0 0 100 100'"));
  std::vector<HostArtObject*> art = AllArt(doc);
  ASSERT_EQ(art.size(), 1u) << "zero-sized shapes and definitions make no art";
  ArtBounds b;
  GrowBounds(b, art[0]);
  // Height fits (100 -> 100), centred horizontally: x from 50 to 60.
  EXPECT_NEAR(b.xMin, 50, 1e-4);
  EXPECT_NEAR(b.xMax, 60, 1e-4);
  // The viewport is 100 high, so SVG y 0 to 10 becomes document y 90 to 100.
  EXPECT_NEAR(b.yMax, 100, 1e-4);
  EXPECT_NEAR(b.yMin, 90, 1e-4);
}

TEST(SvgRead, StyleCascade) {
  // One sheet serves every case. The rule inside @media print must not apply, or plain rects would
  // turn yellow after the earlier blue rule. The !important on .strong lets it beat an inline
  // style.
  const char* sheet =
      "<style>/* comment */ rect { fill: #0000ff } .warm { fill: orange; stroke: black } "
      "#special { fill: lime } @media print { rect { fill: yellow } } g rect { fill: pink }"
      " .strong { fill: purple !important }</style>";
  struct Case {
    const char* element;
    bool fill;
    int r, g, b;
  } cases[] = {
      {"<rect width='1' height='1'/>", true, 0, 0, 255},                            // type selector
      {"<rect width='1' height='1' fill='red'/>", true, 0, 0, 255},                 // sheet beats attribute
      {"<circle r='1' fill='red'/>", true, 255, 0, 0},                              // presentation attribute
      {"<rect class='warm' width='1' height='1'/>", true, 255, 165, 0},             // class beats type
      {"<rect class='x warm' id='special' width='1' height='1'/>", true, 0, 255, 0}, // id beats class
      {"<rect class='warm' style='fill:#102030' width='1' height='1'/>", true, 16, 32, 48},
      {"<rect class='strong' style='fill:#102030' width='1' height='1'/>", true, 128, 0, 128},
      {"<circle r='1' style='fill:none'/>", false, 0, 0, 0},
      {"<g fill='teal'><circle r='1'/></g>", true, 0, 128, 128},                    // inherited
      {"<g style='color:#00ff00'><circle r='1' fill='currentColor'/></g>", true, 0, 255, 0},
      {"<circle r='1' fill='url(#nowhere) #ff0000'/>", true, 255, 0, 0},
  };
  // Expected colours trace the cascade: a rect with fill='red' stays blue because a sheet rule
  // outranks a presentation attribute; class warm gives orange 255, 165, 0; an inline style beats
  // the class with 0x10, 0x20, 0x30 = 16, 32, 48; currentColor takes the inherited color;
  // url(#nowhere) falls back to the colour written after it.
  for (const Case& c : cases) {
    HostApplication app;
    HostDocument* doc = Open(app, Svg(std::string(sheet) + c.element));
    HostArtObject* path = nullptr;
    // Keeps the last path found, which is the element under test, since it is written after the
    // sheet.
    for (HostArtObject* a : AllArt(doc))
      if (a->kind == kPathArt) path = a;
    ASSERT_NE(path, nullptr) << c.element;
    EXPECT_EQ(path->style.fillPaint, c.fill) << c.element;
    if (!c.fill) continue;
    EXPECT_EQ(path->style.fillColor.kind, kThreeColor);
    // Colour channels are stored as fractions from 0 to 1, so they are scaled by 255 before being
    // compared with byte values.
    EXPECT_NEAR(path->style.fillColor.c[0] * 255, c.r, 0.01) << c.element;
    EXPECT_NEAR(path->style.fillColor.c[1] * 255, c.g, 0.01) << c.element;
    EXPECT_NEAR(path->style.fillColor.c[2] * 255, c.b, 0.01) << c.element;
  }
}

TEST(SvgRead, FillRuleStrokeAndVisibility) {
  HostApplication app;
  // fill-rule is inherited from the group's style, and the stroke width of 2 under scale(3) is
  // expected as 6. The rect inside display='none' and the one with visibility='hidden' are still
  // read as path art, only marked hidden, which is why three paths are counted.
  HostDocument* doc = Open(app, Svg("<g transform='scale(3)' style='fill-rule:evenodd'>"
                                    "<path d='M0 0h9v9h-9z' stroke='red' stroke-width='2'/></g>"
                                    "<g display='none'><rect width='1' height='1'/></g>"
                                    "<rect width='1' height='1' visibility='hidden'/>"));
  std::vector<HostArtObject*> paths;
  for (HostArtObject* a : AllArt(doc))
    if (a->kind == kPathArt) paths.push_back(a);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_TRUE(paths[0]->style.evenOdd);
  EXPECT_TRUE(paths[0]->style.strokePaint);
  EXPECT_NEAR(paths[0]->style.strokeWidth, 6, 1e-4) << "stroke width in document units";
  EXPECT_FALSE(paths[0]->hidden);
  EXPECT_TRUE(paths[1]->hidden);
  EXPECT_TRUE(paths[2]->hidden);
}

TEST(SvgRead, TextObjects) {
  HostApplication app;
  // The tspan's characters join the text's and the title's are left out. Whitespace runs collapse,
  // the leading run is dropped, and &amp; is decoded. Only the first value of the x list '5 9'
  // becomes the position.
  HostDocument* doc = Open(app, Svg("<g transform='translate(10 0)'><text x='5 9' y='50' font-family=\"'DejaVu Sans', sans-serif\""
                                    " font-size='20' font-weight='bold'>\n  Big  <tspan font-style='italic'>&amp; Bold</tspan>"
                                    "<title>not text</title></text></g>"));
  HostArtObject* text = nullptr;
  for (HostArtObject* a : AllArt(doc))
    if (a->kind == kTextArt) text = a;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Big & Bold");
  EXPECT_EQ(text->font, "'DejaVu Sans', sans-serif");
  // font-weight bold is stored as the number 700.
  EXPECT_EQ(text->fontWeight, 700);
  EXPECT_FLOAT_EQ(text->fontSize, 20);
  // position stays in the text's user space; userToDocument carries the group's translate(10 0)
  // and the y flip.
  EXPECT_FLOAT_EQ(text->position.x, 5);
  EXPECT_FLOAT_EQ(text->position.y, 50);
  double x, y;
  // Maps (5, 50) to (15, 50): x gains the translation of 10, and y flips as 100 - 50, which is 50
  // again.
  Apply(text->userToDocument, 5, 50, &x, &y);
  EXPECT_DOUBLE_EQ(x, 15);
  EXPECT_DOUBLE_EQ(y, 50);
}

// A 2 x 1 PNG: a red and a half-transparent blue pixel.
const char* kTwoPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQg0AD3oDfnfpf5cAAAAASUVORK5CYII=";

TEST(SvgRead, EmbeddedPngsBecomeRasters) {
  HostApplication app;
  // preserveAspectRatio='none' lets the 2 by 1 picture stretch to the 4 by 2 box, 4/2 and 2/1, a
  // scale of 2 in each axis.
  std::string image = std::string("<image x='10' y='20' width='4' height='2' preserveAspectRatio='none' "
                                  "xlink:href='data:image/png;base64,") + kTwoPixelPng + "'/>";
  // stderr is captured around the read to show that the damaged data URL 'AAAA' yields no decoder
  // output. The local file URL and the web URL must make no art either.
  testing::internal::CaptureStderr();
  HostDocument* doc = Open(app, Svg(image + "<image href='file:///etc/passwd' width='5' height='5'/>"
                                    "<image href='http://example.invalid/x.png' width='5' height='5'/>"
                                    "<image href='data:image/png;base64,AAAA' width='5' height='5'/>",
                                    "width='100' height='100' xmlns:xlink='http://www.w3.org/1999/xlink'"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a damaged picture is no error of libpng's to print";
  std::vector<HostArtObject*> art = AllArt(doc);
  ASSERT_EQ(art.size(), 1u) << "only the embedded, readable PNG becomes art; the others are kept, never followed";
  HostArtObject* r = art[0];
  EXPECT_EQ(r->kind, kRasterArt);
  EXPECT_EQ(r->raster.bounds.right, 2);
  EXPECT_EQ(r->raster.bounds.bottom, 1);
  // The expected colour space is RGB plus an alpha channel, matching the half-transparent pixel.
  EXPECT_EQ(r->raster.colorSpace, kRGBColorSpace | kAlphaChannel);
  std::string error;
  // pixels is filled by EnsureRasterPixels, so the pixel checks come after it; 2 pixels of 4 bytes
  // each give 8.
  ASSERT_TRUE(EnsureRasterPixels(doc, r, &error)) << error;
  ASSERT_EQ(r->pixels.size(), 8u);
  EXPECT_EQ(r->pixels[0], 255);  // red
  EXPECT_EQ(r->pixels[3], 255);
  // Indexes 6 and 7 are the second pixel's blue and alpha, since each pixel takes 4 bytes.
  EXPECT_EQ(r->pixels[6], 255);  // blue
  EXPECT_EQ(r->pixels[7], 128);
  // Scaled 2 x 2, top-left corner at SVG (10, 20): document (10, 80).
  EXPECT_FLOAT_EQ(r->placement.a, 2);
  EXPECT_FLOAT_EQ(r->placement.d, 2);
  EXPECT_FLOAT_EQ(r->placement.tx, 10);
  EXPECT_FLOAT_EQ(r->placement.ty, 80);
}
