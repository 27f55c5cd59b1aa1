#pragma once
// The colours every screen is painted with: strong colours on the light sky, dark ink for text on
// white cards, a night veil behind cards that cover the run.
#include "engine/math/Color.h"
#include "src/scene/UiFactory.h"

namespace stilt::palette {

inline const engine::Color Ink = UiFactory::Hex("#1F2A44");
inline const engine::Color Body = UiFactory::Hex("#475467");
inline const engine::Color Go = UiFactory::Hex("#22C55E");
inline const engine::Color Link = UiFactory::Hex("#2563EB");
inline const engine::Color Berry = UiFactory::Hex("#7C3AED");
inline const engine::Color Sun = UiFactory::Hex("#FACC15");
inline const engine::Color Coral = UiFactory::Hex("#EF4444");
// The quiet grey of idle tabs, frames and switches.
inline const engine::Color Mist = UiFactory::Hex("#E4E7EC");
inline const engine::Color Night = engine::Color{0.06f, 0.09f, 0.16f, 0.72f};
inline const engine::Color Glass = engine::Color{0.12f, 0.16f, 0.27f, 0.45f};

} // namespace stilt::palette
