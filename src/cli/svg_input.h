// SVG documents as the input of the render and apply commands: the document
// is opened in the host application, its shapes are selected (every object
// of the document, or the elements named by id) and the selection is
// converted exactly as the plug-in side converts a selection for an effect.
#pragma once

#include <string>
#include <vector>

class CCurveGroup;
class HostApplication;

// True when the file's first byte after white space (and a UTF-8 byte order
// mark) is '<': an XML document rather than a curve-group file.
bool LooksLikeSvg(const std::string& path);

// Opens the SVG file as `app`'s document and selects the objects of the
// elements with the given ids, or every object when `ids` is empty. False
// with a one-line message when the file cannot be read or is no SVG document
// the host can hold, or an id names no shape of the document.
bool OpenSvgSelection(HostApplication& app, const std::string& path,
                      const std::vector<std::string>& ids, std::string* error);

// Converts the current document's selection into an effect's shapes; the
// plug-in side's suites must be acquired. Null with a one-line message when
// nothing closed is selected or memory runs out.
CCurveGroup* ConvertSvgSelection(const std::string& path, bool deleteOriginals, std::string* error);

// Both steps for the render command, in a host application of its own.
CCurveGroup* ReadSvgShapes(const std::string& path, const std::vector<std::string>& ids,
                           std::string* error);
