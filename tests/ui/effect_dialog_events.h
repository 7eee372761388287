// Pieces of dialog scripts the effect dialogs' tests share: mouse clicks at
// a point and the colour chooser's answer.
#pragma once

#include <string>

#include "host/dialog_suites.h"

inline std::string MouseAt(HostPointI p, const char* action) {
  return R"({"type": "mouse", "x": )" + std::to_string(p.x) + R"(, "y": )" + std::to_string(p.y) +
         R"(, "action": ")" + action + R"("})";
}

// A press and release at the point: a click on a swatch there.
inline std::string ClickAtPoint(HostPointI p) {
  return MouseAt(p, "down") + ", " + MouseAt(p, "up");
}

inline HostPointI CentreOf(const HostRect& r) {
  return HostPointI{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The colour chooser's answer: pick `rgb` ("#rrggbb"), or cancel it.
inline std::string ChooserAnswer(const std::string& rgb, bool ok = true) {
  return R"({"dialog": "Color", "events": [{"type": "text", "item": 3, "text": ")" + rgb +
         R"("}], "end": ")" + (ok ? "OK" : "Cancel") + R"("})";
}
